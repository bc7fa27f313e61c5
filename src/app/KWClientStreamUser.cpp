// The hub's user-session steps that need the messenger store: the current
// user's record and view model, and following the store's user changes.
#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/store/ObjectContext.h"
#include "settings/KWSettingsManager.h"
#include "store/KWStoreObserver.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "store/KWViewModelServices.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxUser.h"

namespace tolvan {

// The record is dropped here: the call is made for the lookup itself, and it does nothing when
// there is no user manager.
void KWClientStream::readCurrentMoxUser() {
  if (manager<KWUserManager>()) (void)manager<KWUserManager>()->currentMoxUser();
}

// The view model is kept between calls and tied to a user id: after a switch from user 7 to user 9
// the kept id no longer matches, so a new one is made. With no user (id 0) the kept one is
// dropped, so it cannot show up in a later session.
std::shared_ptr<KWUserVM> KWClientStream::currentUserVM() {
  const uint64_t userID = currentUserID();
  if (userID == 0) {
    currentUserVM_.reset();
    return nullptr;
  }
  if (!currentUserVM_ || currentUserVM_->userId != userID) {
    // An empty record leaves the kept pointer null, so the next call reads the store again instead
    // of remembering the miss.
    MoxUser user = manager<KWUserManager>() ? manager<KWUserManager>()->currentMoxUser() : MoxUser();
    currentUserVM_ = user ? std::make_shared<KWUserVM>(user) : nullptr;
    if (currentUserVM_) currentUserVM_->setServices(ports_->find<KWViewModelServices>());
  }
  return currentUserVM_;
}

nlohmann::json KWClientStream::userSpecificSettings() const {
  return manager<KWSettingsManager>() ? manager<KWSettingsManager>()->dictionary() : nlohmann::json::object();
}

std::shared_ptr<platform::store::ObjectContext> KWClientStream::moxMainContext() const {
  return moxStorage_ ? moxStorage_->mainContext() : nullptr;
}

std::shared_ptr<platform::store::ObjectContext> KWClientStream::moxPrivateContext() const {
  return moxStorage_ ? moxStorage_->privateContext() : nullptr;
}

// Needs an open store; without one no subscription is made.
void KWClientStream::observeMoxUsers() {
  if (!moxStorage_) return;
  std::weak_ptr<KWClientStream> weakHub = platform::weakSelf(this);
  // The hub holds this subscription, so the callback takes the hub weakly; a strong pointer would
  // form a cycle.
  moxUserSubscription_ =
      moxStorage_->observer().notifUser().subscribeNext([weakHub](const KWIDChangeSet& changes) {
        auto hub = weakHub.lock();
        if (!hub || !hub->moxStorage_) return;
        // The user manager gets the whole change set, before the checks below narrow it to the
        // signed-in user.
        if (hub->manager<KWUserManager>()) hub->manager<KWUserManager>()->processUserChanges(changes);
        auto updated = changes.find(KWStoreChangeKind::Updated);
        if (updated == changes.end()) return;
        auto record = updated->second.find(hub->currentUserID());
        // With user 7 signed in, a set that updates only users 8 and 9 ends here and sends no
        // signal.
        if (record == updated->second.end() || !record->second) return;
        auto vm = hub->currentUserVM();
        // The view model is brought up to date before the signal, so listeners that read it see
        // the new values.
        if (vm) vm->updateWithUser(MoxUser(record->second));
        hub->didUpdateCurrentUser_.sendNext(rx::Unit());
      });
}

}  // namespace tolvan
