#include "app/KWLiveChatPages.h"

#include <algorithm>

#include "app/KWLiveKeyboardHooks.h"
#include "app/KWSubscriptionHooks.h"
#include "hub/KWClientStream.h"
#include "input/KWEmoticonManager.h"
#include "live/KWTVManager.h"
#include "live/channel/KWTVChannelPageServices.h"
#include "live/channel/screens/KWTVStreamChatPIPProvider.h"
#include "live/chat/KWTVChatGiftPack.h"
#include "live/chat/screens/KWTVChatViewController.h"
#include "live/gifts/GiftBannerViewController.h"
#include "live/gifts/GiftKeyboardViewController.h"
#include "live/gifts/GiftSendingPack.h"
#include "shell/KWUIManager.h"
#include "store/KWUserVM.h"

namespace tolvan {

namespace {
// The portrait gift keyboard's height: the grid's two rows, its tool bar and the page dots.
constexpr double kGiftKeyboardPortraitHeight = 290;
}  // namespace

void installLiveChatPages(const std::weak_ptr<KWClientStream>& weakHub) {
  KWTVStreamChatPIPProvider::installChatHooksMaker(
      [weakHub](uint64_t channelID, std::shared_ptr<KWTVManager> manager) -> KWTVChatScreenHooks {
        KWTVChatScreenHooks hooks;
        // The guest login; the channel opens again once a user has logged in.
        hooks.presentLogin = [](uint64_t channel) {
          if (const auto& login = KWTVChannelPageServices::shared().loginThenOpenLiveChannel) login(channel);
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
        hooks.stickers = makeStickerKeyboardServices(weakHub);
        // The gift screens in the chat: the portrait gift keyboard over its
        // lower part and the room's gift banners over its upper part.
        struct GiftScreens {
          std::shared_ptr<GiftKeyboardViewController> keyboard;
          std::shared_ptr<GiftBannerViewController> banners;
        };
        auto gifts = std::make_shared<GiftScreens>();
        std::weak_ptr<KWTVManager> weakManager = manager;
        hooks.showGiftKeyboard = [gifts, channelID, weakManager](KWTVChatViewController& chat) {
          auto manager = weakManager.lock();
          if (!manager || !chat.isViewLoaded()) return;
          if (!gifts->keyboard)
            gifts->keyboard = GiftKeyboardViewController::initWithMode(
                static_cast<int64_t>(GiftKeyboardOrientationMode::portrait), channelID, manager,
                GiftKeyboardServices::fromInstalled());
          const auto b = chat.view()->bounds();
          const double h = std::min(b.height(), kGiftKeyboardPortraitHeight);
          gifts->keyboard->updateSafeInsetWithInsets(chat.view()->safeAreaInsets());
          gifts->keyboard->animateShowWithSuperview(*chat.view(), {0, b.height() - h, b.width(), h});
        };
        hooks.showGiftBanners = [gifts](KWTVChatViewController& chat,
                                        const std::vector<KWTVChatGiftPack>& packs) {
          if (packs.empty() || !chat.isViewLoaded()) return;
          GiftSendingPacks sending;
          for (const auto& pack : packs)
            sending.push_back(GiftSendingPack::initWithGift(pack.gift, pack.username, pack.amount));
          if (!gifts->banners) gifts->banners = GiftBannerViewController::initWithLeftInset(0);
          const auto b = chat.view()->bounds();
          gifts->banners->showInParentWithView(*chat.view(),
                                               {0, 0, b.width(), std::min(b.height() * 0.5, 140.0)});
          gifts->banners->enqueueAnimationsWithGiftPacks(sending);
        };
        hooks.stopGiftBanners = [gifts](KWTVChatViewController&) {
          std::vector<KWTVChatGiftPack> packs;
          if (!gifts->banners || !gifts->banners->view()->window()) return packs;
          for (const auto& pack : gifts->banners->stopBannersAndClean())
            if (pack) packs.push_back({pack->gift(), pack->fromUser(), pack->quantity()});
          return packs;
        };
        installChatSubscriptionHooks(hooks, weakManager, weakHub);
        return hooks;
      });
}

}  // namespace tolvan
