#include "contacts/module/KWViewModelBinding.h"

#include "contacts/KWTagManager.h"
#include "hub/KWClientStream.h"
#include "store/KWTagVM.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/KWViewModelServices.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxTag.h"

namespace tolvan {

KWViewModelServices makeViewModelServices(const std::weak_ptr<KWClientStream>& weakHub,
                                          std::function<uint64_t()> currentUserID) {
  KWViewModelServices services;
  services.currentUserID = std::move(currentUserID);
  services.mainContext = [weakHub]() -> std::shared_ptr<platform::store::ObjectContext> {
    auto hub = weakHub.lock();
    return hub && hub->moxStorage() ? hub->moxStorage()->mainContext() : nullptr;
  };
  services.isUserBlocked = [weakHub](uint64_t userID) {
    auto hub = weakHub.lock();
    return hub && hub->manager<KWUserManager>() && hub->manager<KWUserManager>()->isUserBlocked(userID);
  };
  // Each reads the session's manager of its time: the managers are replaced
  // with every session, these services are not.
  services.userVMsForUserIDs = [weakHub](const std::vector<uint64_t>& ids) {
    auto hub = weakHub.lock();
    return hub && hub->manager<KWUserManager>() ? hub->manager<KWUserManager>()->userVMsForUserIDs(ids)
                                                : std::vector<std::shared_ptr<KWUserVM>>{};
  };
  services.tagVMArrWithMoxTagArr = [weakHub](const std::vector<MoxTag>& tags) {
    auto hub = weakHub.lock();
    if (hub && hub->manager<KWTagManager>()) return hub->manager<KWTagManager>()->tagVMArrWithMoxTagArr(tags);
    std::vector<std::shared_ptr<KWTagVM>> fresh;
    for (const auto& tag : tags) {
      if (!tag) continue;
      fresh.push_back(std::make_shared<KWTagVM>(tag));
      if (hub) fresh.back()->setServices(hub->ports().get<KWViewModelServices>());
    }
    return fresh;
  };
  services.taggedUserVMArrOfTag = [weakHub](uint64_t tagID) {
    auto hub = weakHub.lock();
    return hub && hub->manager<KWTagManager>() ? hub->manager<KWTagManager>()->taggedUserVMArrOfTag(tagID)
                                               : std::vector<std::shared_ptr<KWUserVM>>{};
  };
  return services;
}

}  // namespace tolvan
