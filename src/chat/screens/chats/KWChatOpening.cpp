/*
 * Takes picked users to an open chat: the loading HUD goes up first, then the create request
 * either navigates to the chat or replaces the HUD with an error.
 */
#include "chat/screens/chats/KWChatOpening.h"

#include <memory>

#include "chat/KWChatVM.h"
#include "chat/screens/chats/KWChatListChats.h"
#include "chat/screens/chats/KWChatListNavigation.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/ViewController.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

platform::Subscription kwOpenChatOfPickedUsers(const KWScreenContext& context,
                                               platform::ui::ViewController& picker,
                                               const std::set<uint64_t>& userIDs) {
  // Weak, because the request may outlive the picker. A chat that arrives after that still opens,
  // just without any HUD work.
  std::weak_ptr<platform::ui::ViewController> weakPicker = picker.shared_from_this();
  // The phrase is looked up now, so the callback needs no context later.
  auto failed = [weakPicker, text = kwPhraseOf(context, "ky_hud_fail_to_create_chat")] {
    if (auto p = weakPicker.lock()) {
      hudHideInView(*p);
      hudShowErrorInView(*p, text);
    }
  };
  hudShowLoadingInView(picker);
  auto create = context.port<KWChatListChats>();
  if (!create) {
    failed();
    return {};
  }
  return create->getOrCreateChatVMWithUserIDSet(userIDs).subscribe(
      [weakPicker, failed,
       open = context.port<KWChatListNavigation>()](const std::shared_ptr<KWChatVM>& chat) {
        // A null chat is treated like an error.
        if (!chat) {
          failed();
          return;
        }
        if (auto p = weakPicker.lock()) hudHideInView(*p);
        if (open) open->navigateToNonSystemChat(chat);
      },
      [failed](const platform::Error&) { failed(); });
}

}  // namespace tolvan
