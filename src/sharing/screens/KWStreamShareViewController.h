#pragma once
// The sheet that shares a live channel's link from its stream: the app's
// chats, Facebook or a copy of the link. Held upright it is a panel at the
// bottom edge (KWStreamShareAlertView) over a 35 % dimming; held sideways a
// landscape overlay (KWStreamShareOverlayView) turned over the upright
// screen at 75 %. Turning the device switches between them (faces up or down
// change nothing). A choice dismisses the sheet, then shares the channel's
// link with the share manager on behalf of the live app; after a chat share
// the invite-sent card offers "ky_back_to_channel", which returns to the
// screen that was on top when the sheet opened, or "ky_stay_in_chat". A copy
// shows "ky_link_copied" in the view the delegate names. A cancel in the
// panel or a tap on the dimmed screen just dismisses the sheet.

#include <cstdint>
#include <memory>
#include <string>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/ViewControllerTransitioning.h"
#include "sharing/screens/KWStreamShareAnimator.h"
#include "ui/screens/KWViewController.h"
#include "ui/views/KWTransformTransitioning.h"

namespace platform::ui {
class TapGestureRecognizer;
}

namespace tolvan {

class KWStreamShareAlertView;
class KWStreamShareOverlayView;
class KWStreamShareViewControllerDelegate;

class KWStreamShareViewController : public KWViewController,
                                    public KWTransformTransitioning<KWStreamShareAnimator> {
 public:
  static constexpr double kSwitchDuration = 0.5;

  static std::shared_ptr<KWStreamShareViewController> create(KWScreenContext context,
                                                             int64_t startingOrientation, uint64_t channelID);
  KWStreamShareViewController(KWScreenContext context, int64_t startingOrientation, uint64_t channelID);
  ~KWStreamShareViewController() override;
  std::string className() const override { return "KWStreamShareViewController"; }

  int64_t orientation() const { return orientation_; }
  // 1 panel (upright), 0 overlay (sideways).
  uint32_t shareMode() const { return shareMode_; }
  uint64_t channelID() const { return channelID_; }
  void setDelegate(std::weak_ptr<KWStreamShareViewControllerDelegate> d) { delegate_ = std::move(d); }
  void setVcToReturnTo(std::weak_ptr<platform::ui::ViewController> vc) { vcToReturnTo_ = std::move(vc); }
  const std::shared_ptr<KWStreamShareAlertView>& alertView() const { return alertView_; }
  const std::shared_ptr<KWStreamShareOverlayView>& overlayView() const { return overlayView_; }

  void setOrientation(int64_t orientation);
  void orientationDidChange(int64_t deviceOrientation);
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void layoutAlert();
  void hideAlertForAnimation();
  void layoutOverlay();
  void didTapDismiss();

 private:
  KWScreenContext context_;
  void didChoose(int32_t platform);
  void overlayAlpha();

  int64_t orientation_ = 0;
  uint32_t shareMode_ = 0;
  uint64_t channelID_;
  std::weak_ptr<KWStreamShareViewControllerDelegate> delegate_;
  std::weak_ptr<platform::ui::ViewController> vcToReturnTo_;
  std::shared_ptr<KWStreamShareAlertView> alertView_;
  std::shared_ptr<KWStreamShareOverlayView> overlayView_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> dismissTap_;
  platform::Subscription orientationObserver_;
  platform::Subscription choices_;
};

}  // namespace tolvan
