/*
 * Answers the view models' questions by finding the hub's store or managers anew on each call and
 * keeping no result, so a change of session needs no update here. A missing hub or manager becomes
 * a neutral answer: null, false or an empty list. Tag view models are the exception, with a
 * fallback that still builds them.
 */
#include "contacts/module/KWViewModelBinding.h"

#include "contacts/KWTagManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWHubPort.h"
#include "store/KWTagVM.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxTag.h"

namespace tolvan {

uint64_t KWViewModelBinding::currentUserID() const {
  // Calling an empty std::function would throw, so a missing reader gives 0.
  return currentUserID_ ? currentUserID_() : 0;
}

std::shared_ptr<platform::store::ObjectContext> KWViewModelBinding::mainContext() const {
  auto hub = hub_.lock();
  return hub && hub->moxStorage() ? hub->moxStorage()->mainContext() : nullptr;
}

bool KWViewModelBinding::isUserBlocked(uint64_t userID) const {
  auto users = kwHubManager<KWUserManager>(hub_);
  return users && users->isUserBlocked(userID);
}

std::vector<std::shared_ptr<KWUserVM>> KWViewModelBinding::userVMsForUserIDs(
    const std::vector<uint64_t>& userIDs) const {
  auto users = kwHubManager<KWUserManager>(hub_);
  return users ? users->userVMsForUserIDs(userIDs) : std::vector<std::shared_ptr<KWUserVM>>{};
}

std::vector<std::shared_ptr<KWTagVM>> KWViewModelBinding::tagVMArrWithMoxTagArr(
    const std::vector<MoxTag>& tags) const {
  // Locked once and held to the end, so the manager lookup and the fallback's port lookup see the
  // same hub.
  auto hub = hub_.lock();
  if (auto manager = hub ? hub->manager<KWTagManager>() : nullptr)
    return manager->tagVMArrWithMoxTagArr(tags);
  return kwTagVMsOf(tags, hub ? hub->ports().find<KWViewModelServices>() : nullptr);
}

std::vector<std::shared_ptr<KWUserVM>> KWViewModelBinding::taggedUserVMArrOfTag(uint64_t tagID) const {
  auto tags = kwHubManager<KWTagManager>(hub_);
  return tags ? tags->taggedUserVMArrOfTag(tagID) : std::vector<std::shared_ptr<KWUserVM>>{};
}

}  // namespace tolvan
