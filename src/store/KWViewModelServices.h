#pragma once
// What the view models of users, tags and discussions read from the hub and
// from their managers at call time. The hub installs them when a user session
// is set up; until then (and in tests that install nothing) each answers
// empty: no user, no store, nobody blocked.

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

  // Main loop only.
  static const KWViewModelServices& current();
  static void install(KWViewModelServices services);
};

}  // namespace tolvan
