#pragma once
// What the view models of users, tags and discussions read from the hub and
// from their managers at call time: a port of the hub, an abstract class the
// contacts module implements on the hub held weakly
// (contacts/module/KWViewModelBinding), provided before the hub's first
// store. The manager that makes a view model hands it its hub's
// (kwViewModelServices). A view model made without them (one a test makes,
// or one of a hub with no store yet) reads kwViewModelServicesOrNone's,
// which know no user, no store and nobody blocked.

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::store {
class ObjectContext;
}

namespace tolvan {

class KWTagVM;
class KWUserVM;
class MoxTag;

class KWViewModelServices {
 public:
  virtual ~KWViewModelServices() = default;
  virtual uint64_t currentUserID() const = 0;
  // The main context of the user's store (main loop).
  virtual std::shared_ptr<platform::store::ObjectContext> mainContext() const = 0;
  // The account holder has blocked the buddy chat with this user.
  virtual bool isUserBlocked(uint64_t userID) const = 0;
  // The user manager's shared view models of the stored users among these ids.
  virtual std::vector<std::shared_ptr<KWUserVM>> userVMsForUserIDs(
      const std::vector<uint64_t>& userIDs) const = 0;
  // The tag manager's view models (kwTagVMsOf's fresh ones without it).
  virtual std::vector<std::shared_ptr<KWTagVM>> tagVMArrWithMoxTagArr(
      const std::vector<MoxTag>& tags) const = 0;
  virtual std::vector<std::shared_ptr<KWUserVM>> taggedUserVMArrOfTag(uint64_t tagID) const = 0;
};

class KWManager;

// The services of the manager's hub, or null while the hub provides none.
std::shared_ptr<const KWViewModelServices> kwViewModelServices(const KWManager& manager);

// The view model's services, or the ones of no hub: no user, no store,
// nobody blocked, a fresh view model per tag.
const KWViewModelServices& kwViewModelServicesOrNone(
    const std::shared_ptr<const KWViewModelServices>& services);

}  // namespace tolvan
