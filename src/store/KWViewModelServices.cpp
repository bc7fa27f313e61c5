#include "store/KWViewModelServices.h"

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "store/KWTagVM.h"

namespace tolvan {
namespace {

class KWNoViewModelServices final : public KWViewModelServices {
 public:
  uint64_t currentUserID() const override { return 0; }
  std::shared_ptr<platform::store::ObjectContext> mainContext() const override { return nullptr; }
  bool isUserBlocked(uint64_t) const override { return false; }
  std::vector<std::shared_ptr<KWUserVM>> userVMsForUserIDs(const std::vector<uint64_t>&) const override {
    return {};
  }
  std::vector<std::shared_ptr<KWTagVM>> tagVMArrWithMoxTagArr(
      const std::vector<MoxTag>& tags) const override {
    return kwTagVMsOf(tags, nullptr);
  }
  std::vector<std::shared_ptr<KWUserVM>> taggedUserVMArrOfTag(uint64_t) const override { return {}; }
};

}  // namespace

std::shared_ptr<const KWViewModelServices> kwViewModelServices(const KWManager& manager) {
  auto hub = manager.lockHub();
  // Null both when the hub has gone and when it provides no such port.
  return hub ? hub->ports().find<KWViewModelServices>() : nullptr;
}

const KWViewModelServices& kwViewModelServicesOrNone(
    const std::shared_ptr<const KWViewModelServices>& services) {
  // One stateless object serves every caller. Otherwise the reference points into the caller's
  // services and is valid only while something holds them.
  static const KWNoViewModelServices none;
  return services ? *services : none;
}

}  // namespace tolvan
