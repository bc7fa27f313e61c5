#pragma once
// What the user navigation reads of the signed-in user and the user
// manager. The assembly installs the answers (KWUIManager::setUserSources);
// unset, there is no current user and no user can be fetched.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rx/Signal.h"

namespace tolvan {

class KWUserVM;

struct KWUIUserSources {
  // The signed-in user's view model (its quotas decide the set-password and
  // set-user-name steps), null without one.
  std::function<std::shared_ptr<KWUserVM>()> currentUserVM;
  // The user manager's fresh full information of the users.
  std::function<rx::Signal<std::vector<std::shared_ptr<KWUserVM>>>(const std::vector<uint64_t>& userIDs)>
      updatedFullInfoUserVMsForUserIDs;
  // The login manager's single-sign-on token (the game assistant waits for it).
  std::function<rx::Signal<std::string>()> ssoToken;
};

}  // namespace tolvan
