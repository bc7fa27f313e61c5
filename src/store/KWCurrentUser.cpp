#include "store/KWCurrentUser.h"

#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "store/KWUserManager.h"

namespace tolvan {

std::shared_ptr<KWUserVM> kw_currentUserVM(KWClientStream& hub) {
  if (hub.sessionType() != KWSessionTypeUser || !hub.managerUser()) return nullptr;
  return hub.managerUser()->userVMForUserID(hub.currentUserID());
}

}  // namespace tolvan
