/*
 * Builds the callbacks through which the QR-code manager reaches other managers, each looking them
 * up through the hub at the moment of the call. The lambdas hold the hub weakly, so stored hooks
 * don't keep it alive and may outlast it. A failed lookup is answered through the returned signal,
 * so a caller has to expect one that is empty or ends in an error.
 */
#include "media/module/KWQRCodeBinding.h"

#include "chat/KWChatVM.h"
#include "chat/screens/KWChatRoutes.h"
#include "contacts/KWDiscussionManager.h"
#include "hub/KWClientStream.h"
#include "ports/KWProfileRoutes.h"
#include "shell/KWUIManager.h"
#include "store/KWDiscussionVM.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

KWQRCodeManager::Hooks makeQRCodeHooks(const std::weak_ptr<KWClientStream>& hub) {
  KWQRCodeManager::Hooks hooks;
  hooks.navigateToUserProfile = [hub](uint64_t userID) -> rx::Signal<rx::Unit> {
    auto h = hub.lock();
    // With the hub or its UI manager gone the signal completes without a value, unlike the two
    // hooks below, which fail with an error.
    return h && h->manager<KWUIManager>()
               ? h->manager<KWUIManager>()->navigate(kKWUserProfileRoute, {.userID = userID})
               : rx::Signal<rx::Unit>::empty();
  };
  hooks.navigateToDiscussionChat = [hub](uint64_t discussionID) -> rx::Signal<rx::Unit> {
    auto h = hub.lock();
    if (!h || !h->manager<KWUIManager>() || !h->manager<KWDiscussionManager>())
      return rx::Signal<rx::Unit>::error(KWErrorUtility::wrongParamError());
    // Only a discussion the user is in opens; a stranger's code is unknown here.
    auto discussion = h->manager<KWDiscussionManager>()->discussionVMWithDiscussionID(discussionID);
    if (!discussion || !discussion->isCurrentUserMember())
      return rx::Signal<rx::Unit>::error(KWErrorUtility::wrongParamError());
    return h->manager<KWUIManager>()->navigate(
        kKWChatRoute, {.chatID = discussionID, .chatType = KWChatVM::kTypeDiscussion});
  };
  hooks.updatedDiscussionVM = [hub](uint64_t discussionID) -> rx::Signal<std::shared_ptr<KWDiscussionVM>> {
    auto h = hub.lock();
    if (!h || !h->manager<KWDiscussionManager>())
      return rx::Signal<std::shared_ptr<KWDiscussionVM>>::error(KWErrorUtility::nilResultError());
    return h->manager<KWDiscussionManager>()->updatedDiscussionVM(discussionID);
  };
  return hooks;
}

}  // namespace tolvan
