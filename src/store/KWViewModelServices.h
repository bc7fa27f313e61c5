#pragma once
// What the view models of users, tags and discussions read from the hub and
// from their managers at call time: a port of the hub, which the hub provides
// with its first store. The manager that makes a view model hands it its
// hub's (kwViewModelServices); a view model without them (one a test makes,
// or one of a hub with no store yet) answers empty: no user, no store, nobody
// blocked.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::store {
class ObjectContext;
}

namespace tolvan {

class KWTagVM;
class KWUserVM;
class MoxTag;

struct KWViewModelServices {
  std::function<uint64_t()> currentUserID;
  // The main context of the user's store (main loop).
  std::function<std::shared_ptr<platform::store::ObjectContext>()> mainContext;
  // The account holder has blocked the buddy chat with this user.
  std::function<bool(uint64_t userID)> isUserBlocked;
  // The user manager's shared view models of the stored users among these ids.
  std::function<std::vector<std::shared_ptr<KWUserVM>>(const std::vector<uint64_t>& userIDs)>
      userVMsForUserIDs;
  // The tag manager's view models (a fresh one per tag when not set).
  std::function<std::vector<std::shared_ptr<KWTagVM>>(const std::vector<MoxTag>& tags)> tagVMArrWithMoxTagArr;
  std::function<std::vector<std::shared_ptr<KWUserVM>>(uint64_t tagID)> taggedUserVMArrOfTag;
};

class KWManager;

// The services of the manager's hub, or null while the hub provides none.
std::shared_ptr<const KWViewModelServices> kwViewModelServices(const KWManager& manager);

// The view model's services, or ones that answer empty.
const KWViewModelServices& kwViewModelServicesOrNone(
    const std::shared_ptr<const KWViewModelServices>& services);

}  // namespace tolvan
