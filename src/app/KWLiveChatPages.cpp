#include "app/KWLiveChatPages.h"

#include "app/core/KWClientStream.h"
#include "app/ui/KWUIManager.h"
#include "input/KWEmoticonManager.h"
#include "live/KWTVManager.h"
#include "live/chat/screens/KWTVStreamChatPagesController.h"
#include "store/KWUserVM.h"

namespace tolvan {

void installLiveChatPages(const std::weak_ptr<KWClientStream>& weakHub) {
  KWTVStreamChatPages::installFactory(
      [weakHub](uint64_t channelID,
                std::shared_ptr<KWTVManager> manager) -> std::shared_ptr<KWTVStreamChatPages> {
        KWTVChatScreenHooks hooks;
        hooks.presentLogin = [weakHub](uint64_t) {
          auto hub = weakHub.lock();
          if (hub && hub->managerUI())
            hub->managerUI()
                ->presentLoginViewControllerForGuest()
                .subscribe([](const rx::Unit&) {}, [](const platform::Error&) {})
                .detach();
        };
        hooks.currentUsername = [weakHub]() -> std::string {
          auto hub = weakHub.lock();
          auto user = hub ? hub->currentUserVM() : nullptr;
          return user ? user->displayName() : std::string();
        };
        hooks.emoticonManager = [weakHub]() -> std::shared_ptr<KWEmoticonManager> {
          auto hub = weakHub.lock();
          return hub ? hub->managerEmoticon() : nullptr;
        };
        return KWTVStreamChatPagesController::create(channelID, std::move(manager), std::move(hooks));
      });
}

}  // namespace tolvan
