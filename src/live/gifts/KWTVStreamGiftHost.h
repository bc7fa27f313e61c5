#pragma once
// The gift half of the full-screen stream: the landscape gift keyboard
// (made once, shown over the bottom 40 % of the stream with the safe-area
// insets, closed after a send), the free-gift coin badge with its status
// requests and claim, and the banner area over the lower left of the stream
// that plays the room's gift packs while the stream is seen in landscape
// (it follows the live manager's room messages itself; in portrait the chat
// shows them) and those the chat hands over on a turn. The stream screen owns
// one and forwards its gift button, touches, overlay changes, orientation and
// channel to it.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "live/KWTVChannel.h"
#include "live/KWTVChatModels.h"
#include "live/gifts/GiftKeyboardViewController.h"
#include "live/gifts/GiftSendingPack.h"
#include "platform/foundation/Lifetime.h"

namespace tolvan {

class FreeGiftClaimView;
class GiftBannerViewController;
class KWTVManager;

class KWTVStreamGiftHost : public GiftKeyboardDelegate,
                           public std::enable_shared_from_this<KWTVStreamGiftHost> {
 public:
  static constexpr double kKeyboardShare = 0.4;
  static constexpr double kBadgeSize = 45;

  KWTVStreamGiftHost(std::shared_ptr<KWTVManager> manager, std::weak_ptr<platform::ui::View> streamView);
  ~KWTVStreamGiftHost() override;

  void setChannel(const KWTVChannel& channel);
  // 1 and 2 portrait, 3 and 4 landscape. Turning to portrait slides the
  // keyboard out and drops it; in landscape the banners follow the room.
  void setOrientation(int64_t orientation);
  int64_t orientation() const { return orientation_; }
  void showKeyboard();
  void hideKeyboard();
  bool isKeyboardVisible() const;
  // A point in the stream view: whether a touch there belongs to the keyboard.
  bool keyboardHandlesTouch(platform::ui::Point point);
  void overlayDidChange(bool shown);
  void layout();
  // The share button's frame and the overlay's frame, both in the stream
  // view's coordinates: the badge sits at the share button's right edge,
  // centred on the overlay's middle. The stream screen hands them in before
  // every layout; until then the stream view's right edge stands in.
  void setClaimAnchor(const platform::ui::Rect& shareButtonFrame, const platform::ui::Rect& overlayFrame);
  // x = the share button's right edge - 45, y = the overlay's middle - 22, 45 x 45.
  static platform::ui::Rect claimBadgeFrame(const platform::ui::Rect& shareButtonFrame,
                                            const platform::ui::Rect& overlayFrame);
  // Puts the badge, the banners and the keyboard back above the stream's views.
  void raiseAboveStream();

  // The chat's gift packs for the banners.
  void enqueueGiftPacks(const GiftSendingPacks& packs);
  GiftSendingPacks stopGiftBanners();

  // GiftKeyboardDelegate
  void didSendGift() override { hideKeyboard(); }
  std::shared_ptr<platform::ui::View> viewToShowToast() override { return streamView_.lock(); }
  int64_t hudAlignment() override { return 0; }

  const std::shared_ptr<GiftKeyboardViewController>& keyboard() const { return keyboard_; }
  const std::shared_ptr<FreeGiftClaimView>& claimView() const { return claimView_; }
  const std::shared_ptr<GiftBannerViewController>& bannerArea() const { return bannerArea_; }
  // x 0, lower edge on the keyboard's top while it is up (else the stream's
  // bottom), height the smaller of that edge and a third of the stream's
  // height, width 30 % of the stream's.
  platform::ui::Rect bannerFrame() const;

 private:
  void requestStatus();
  void claim();
  bool isGuest() const;
  void presentLogin();
  void followRoom();
  void roomDidAddLines(const KWTVChatLines& lines);
  bool bannerVisible() const;

  // Weakly: the manager is its hub's; a stream screen outliving the hub asks nothing.
  std::weak_ptr<KWTVManager> manager_;
  std::weak_ptr<platform::ui::View> streamView_;
  std::optional<KWTVChannel> channel_;
  std::shared_ptr<GiftKeyboardViewController> keyboard_;
  std::shared_ptr<FreeGiftClaimView> claimView_;
  std::shared_ptr<GiftBannerViewController> bannerArea_;
  bool overlayShown_ = true;
  std::optional<std::pair<platform::ui::Rect, platform::ui::Rect>> claimAnchor_;
  int64_t orientation_ = 1;
  bool followingRoom_ = false;
  bool claiming_ = false;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
