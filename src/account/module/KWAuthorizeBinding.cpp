/*
 * Links the authorisation manager and the root UI manager in both directions. The hooks carry
 * requests, clearing and root resets to the UI manager, and the cancel handler carries the user's
 * cancel back, to be answered to the app as an authorisation error. Both look up the other side at
 * each call and do nothing if it is gone.
 */
#include "account/module/KWAuthorizeBinding.h"

#include "hub/KWClientStream.h"
#include "net/KWAuthorizeParams.h"
#include "platform/foundation/WeakSelf.h"
#include "shell/KWUIManager.h"

namespace tolvan {

namespace {

std::shared_ptr<KWUIManager> uiOf(const std::weak_ptr<KWClientStream>& hub) {
  auto h = hub.lock();
  return h ? h->manager<KWUIManager>() : nullptr;
}

}  // namespace

KWAuthorizeManager::Hooks makeAuthorizeHooks(std::weak_ptr<KWClientStream> hub) {
  KWAuthorizeManager::Hooks hooks;
  hooks.queueAuthorizationItem = [hub](std::shared_ptr<const KWAuthorizeParams> params) {
    if (auto ui = uiOf(hub)) ui->queueAuthorizationItem(std::move(params));
  };
  hooks.clearAuthorization = [hub] {
    if (auto ui = uiOf(hub)) ui->clearAuthorization();
  };
  hooks.resetRootViewController = [hub] {
    if (auto ui = uiOf(hub)) ui->resetRootViewController();
  };
  // The game catalogue keeps no open ids yet: nothing is saved.
  return hooks;
}

void installAuthorizationCancel(KWClientStream& hub) {
  auto ui = hub.manager<KWUIManager>();
  if (!ui) return;
  std::weak_ptr<KWClientStream> weak = platform::weakSelf(&hub);
  // Holds the hub and not the current KWAuthorizeManager, which belongs to one session: a cancel
  // after a change of session must reach the new one.
  ui->setAuthorizationUserCancelHandler([weak](const KWAuthorizeParams& params) {
    auto h = weak.lock();
    if (h && h->manager<KWAuthorizeManager>())
      h->manager<KWAuthorizeManager>()->redirectToAppWithAuthError(params);
  });
}

}  // namespace tolvan
