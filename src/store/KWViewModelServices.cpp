#include "store/KWViewModelServices.h"

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"

namespace tolvan {

std::shared_ptr<const KWViewModelServices> kwViewModelServices(const KWManager& manager) {
  auto hub = manager.lockHub();
  if (!hub || !hub->ports().has<KWViewModelServices>()) return nullptr;
  return hub->ports().get<KWViewModelServices>();
}

const KWViewModelServices& kwViewModelServicesOrNone(
    const std::shared_ptr<const KWViewModelServices>& services) {
  static const KWViewModelServices none;
  return services ? *services : none;
}

}  // namespace tolvan
