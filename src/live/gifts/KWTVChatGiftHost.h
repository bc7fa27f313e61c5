#pragma once
// The gift half of the portrait live chat: the portrait gift keyboard over the
// chat's lower part (made once per chat, its height the scaled 260 points of
// the design, shortened on small screens and never taller than the chat
// leaves room for) whose sends close it again, and the room's gift banners
// over the chat. The chat reaches it through its services (made where the
// app assembles the chat pages); the host is the keyboard's delegate.

#include <cstdint>
#include <functional>
#include <memory>

#include "live/gifts/GiftKeyboardViewController.h"
#include "live/gifts/GiftSendingPack.h"
#include "platform/ui/Geometry.h"

namespace tolvan {

class GiftBannerViewController;
class KWTVManager;

class KWTVChatGiftHost : public GiftKeyboardDelegate, public std::enable_shared_from_this<KWTVChatGiftHost> {
 public:
  explicit KWTVChatGiftHost(std::weak_ptr<KWTVManager> manager);

  // g = the design-667 scaling of 260; on a screen under 568 points high,
  // g - (g - 50) / 3.
  static double giftKeyboardHeight(platform::ui::Size screenSize);
  // (0, H - h, W, h) with h = g, but at most H - the scaled 100.
  static platform::ui::Rect giftKeyboardFrame(platform::ui::Rect chatBounds, platform::ui::Size screenSize);

  // Slides the keyboard for `channelID` (the chat's channel as it stands:
  // a channel opened by its alias has its id only once it came) up over
  // `chatView`; `dismiss` is the chat's own dismiss step (editing ends, the
  // keyboard closes), run after a send.
  void showKeyboard(platform::ui::View& chatView, uint64_t channelID, std::function<void()> dismiss);
  void hideKeyboard();
  bool isKeyboardUp() const { return keyboardUp_; }

  void showBanners(platform::ui::View& chatView, const GiftSendingPacks& packs);
  // The packs still waiting when the banners were showing; empty otherwise.
  GiftSendingPacks stopBanners();

  // GiftKeyboardDelegate
  void didSendGift() override;
  std::shared_ptr<platform::ui::View> viewToShowToast() override;
  int64_t hudAlignment() override { return 0; }

  const std::shared_ptr<GiftKeyboardViewController>& keyboard() const { return keyboard_; }
  const std::shared_ptr<GiftBannerViewController>& banners() const { return banners_; }

 private:
  uint64_t channelID_ = 0;
  std::weak_ptr<KWTVManager> manager_;
  std::weak_ptr<platform::ui::View> chatView_;
  std::function<void()> dismiss_;
  std::shared_ptr<GiftKeyboardViewController> keyboard_;
  std::shared_ptr<GiftBannerViewController> banners_;
  bool keyboardUp_ = false;
};

}  // namespace tolvan
