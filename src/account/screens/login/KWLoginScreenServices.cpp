#include "account/screens/login/KWLoginScreenServices.h"

#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"

namespace tolvan {

std::shared_ptr<const KWLoginScreenServices> KWLoginScreenServices::of(
    const std::shared_ptr<KWClientStream>& hub) {
  if (hub) return hub->ports().get<KWLoginScreenServices>();
  static const auto none = std::make_shared<const KWLoginScreenServices>();
  return none;
}

}  // namespace tolvan
