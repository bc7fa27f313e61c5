/*
 * Checks for a user session and a user manager first, then has the manager look up the hub's
 * current user id.
 */
#include "store/KWCurrentUser.h"

#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "store/KWUserManager.h"

namespace tolvan {

std::shared_ptr<KWUserVM> kw_currentUserVM(KWClientStream& hub) {
  if (hub.sessionType() != KWSessionTypeUser || !hub.manager<KWUserManager>()) return nullptr;
  return hub.manager<KWUserManager>()->userVMForUserID(hub.currentUserID());
}

}  // namespace tolvan
