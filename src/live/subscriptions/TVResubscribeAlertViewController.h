/*
 * Couples a themed modal controller with a small delegate interface for its two buttons.
 * initWithProfilePic is the way to create it, because the constructor alone leaves the taps, the
 * transition, the picture and the colours unset. The controller is its own transitioning delegate
 * and returns the same animator for showing and hiding.
 */
#pragma once
// The modal reminder that a channel subscription runs out soon or has run
// out: the channel's round picture standing half above a card with the
// channel's name, the message and a pill of two buttons, cancel and
// resubscribe. The alert only reports the taps; its host dismisses it.

#include <memory>
#include <string>

#include "platform/foundation/Lifetime.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ViewControllerTransitioning.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {

class KWTransformAnimator;
class TVResubscribeAlertViewController;

// Each call passes the alert that was tapped, so a host can dismiss it without having kept a
// reference.
class TVResubscribeAlertViewControllerDelegate {
 public:
  virtual ~TVResubscribeAlertViewControllerDelegate() = default;
  virtual void tvResubscribeAlertViewControllerDidTapSubscribe(TVResubscribeAlertViewController& alert) = 0;
  virtual void tvResubscribeAlertViewControllerDidTapCancel(TVResubscribeAlertViewController& alert) = 0;
};

class TVResubscribeAlertViewController : public KWViewController, public platform::ui::TransitioningDelegate {
 public:
  // Diameter of the picture without its ring; the ring adds kIconBorder on both sides.
  static constexpr double kIconSize = 87;
  static constexpr double kIconBorder = 3;
  static constexpr double kButtonHeight = 44;
  static constexpr double kAlertMargin = 38;
  // Used twice: as the bar's side inset within the card and as the space below the bar.
  static constexpr double kButtonMargin = 22;
  static constexpr double kTextMargin = 40;

  // Does not run setUp, which is private and reached through initWithProfilePic.
  TVResubscribeAlertViewController(const std::string& profilePic, std::string title,
                                   platform::ui::AttributedString content,
                                   std::weak_ptr<TVResubscribeAlertViewControllerDelegate> delegate);
  static std::shared_ptr<TVResubscribeAlertViewController> initWithProfilePic(
      const std::string& profilePic, std::string title, platform::ui::AttributedString content,
      std::weak_ptr<TVResubscribeAlertViewControllerDelegate> delegate);
  ~TVResubscribeAlertViewController() override;
  std::string className() const override { return "TVResubscribeAlertViewController"; }
  bool showNavigationBar() const override { return false; }

  // May be changed or cleared while the alert is showing, since a tap looks up the delegate at the
  // moment it fires.
  void setDelegate(std::weak_ptr<TVResubscribeAlertViewControllerDelegate> d) { delegate_ = std::move(d); }
  void didTapCancel();
  void didTapResubscribe();

  std::shared_ptr<platform::ui::AnimatedTransitioning> animationControllerForPresentedController(
      platform::ui::ViewController&, platform::ui::ViewController&, platform::ui::ViewController&) override;
  std::shared_ptr<platform::ui::AnimatedTransitioning> animationControllerForDismissedController(
      platform::ui::ViewController&) override;

  const std::shared_ptr<platform::ui::View>& alertView() const { return alertView_; }
  const std::shared_ptr<platform::ui::View>& alertBody() const { return alertBody_; }
  const std::shared_ptr<platform::ui::View>& iconBorder() const { return iconBorder_; }
  const std::shared_ptr<platform::ui::ImageView>& icon() const { return icon_; }
  platform::ui::Label& titleLabel() const { return *lblTitle_; }
  platform::ui::Label& contentLabel() const { return *lblContent_; }
  const std::shared_ptr<platform::ui::View>& buttonContainer() const { return btnContainer_; }
  const std::shared_ptr<platform::ui::Button>& resubscribeButton() const { return btnResubscribe_; }
  const std::shared_ptr<platform::ui::Button>& cancelButton() const { return btnCancel_; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void configureTheme() override;

 private:
  void setUp(const std::string& profilePic);

  std::shared_ptr<KWTransformAnimator> animator_;
  // alertView_ is the unclipped holder that gets centred and animated; alertBody_ is the rounded,
  // clipped card inside it, starting lower so that the picture can stand out above.
  std::shared_ptr<platform::ui::View> alertView_, alertBody_, iconBorder_;
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> lblTitle_, lblContent_;
  std::shared_ptr<platform::ui::View> btnContainer_;
  std::shared_ptr<platform::ui::Button> btnResubscribe_, btnCancel_;
  // Weak, so a host that holds the alert does not form an ownership cycle with it. Once the host
  // is gone, taps do nothing.
  std::weak_ptr<TVResubscribeAlertViewControllerDelegate> delegate_;
  // Collects the tap registrations. As the last member it is destroyed first, while the buttons
  // still exist.
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
