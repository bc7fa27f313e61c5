#include "store/KWCurrentUser.h"

#include "app/core/KWClientStream.h"
#include "app/core/KWSession.h"
#include "store/KWUserManager.h"

namespace tolvan {

std::shared_ptr<KWUserVM> kw_currentUserVM(KWClientStream& hub) {
  if (hub.sessionType() != KWSessionTypeUser || !hub.managerUser()) return nullptr;
  return hub.managerUser()->userVMForUserID(hub.currentUserID());
}

}  // namespace tolvan
