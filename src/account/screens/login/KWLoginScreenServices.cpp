/*
 * Looks up the login screens' services on the given hub by their port type.
 */
#include "account/screens/login/KWLoginScreenServices.h"

#include "hub/KWHubPort.h"

namespace tolvan {

std::shared_ptr<const KWLoginScreenServices> KWLoginScreenServices::of(
    const std::shared_ptr<KWClientStream>& hub) {
  return kwHubPort<KWLoginScreenServices>(hub);
}

}  // namespace tolvan
