#pragma once
// The app's own modal alert: a rounded box centred on a dimmed screen that
// shows a message (or any view of the caller's, or an image above it) over one
// row of equal buttons. Configure it completely, then present it (animated):
// the layout is built once, when the view loads. Every button tap dismisses
// the alert; a button's before-dismiss action runs at the tap, its action
// after the dismissal has completed (so it may present the next screen).
// The box moves up when the keyboard would cover it, and the alert closes
// itself, running no action, when the app enters the background.
//
// Create alerts with the static factories (they make shared objects and wire
// the alert as its own transitioning delegate).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewControllerTransitioning.h"
#include "rx/Subject.h"
#include "ui/views/KWAlertButton.h"
#include "ui/views/KWButtonTapSignals.h"
#include "ui/views/KWTransformTransitioningDelegate.h"

namespace platform {
class Notification;
}
namespace tolvan {

class KWTransformAnimator;

enum class AlertContentType { Message, Custom };

class KWAlertViewController : public platform::ui::ViewController,
                              public KWTransformTransitioningDelegate,
                              public KWAlertButtonDelegate {
 public:
  static constexpr double kOuterMargin = 38;
  static constexpr double kInnerMargin = 22;
  static constexpr double kButtonRowHeight = 44;
  static constexpr double kMinHeight = 150;
  static constexpr double kScreenGap = 50;
  static constexpr double kKeyboardGap = 20;
  static constexpr double kImageTop = 40;
  static constexpr double kMessageInset = 20;

  // Only the factories make alerts (they wire the alert as its own
  // transitioning delegate and its observers); the key keeps the
  // constructor, which make_shared needs public, out of other hands.
  class ConstructionKey {
    ConstructionKey() = default;
    friend class KWAlertViewController;
  };
  KWAlertViewController(ConstructionKey, std::shared_ptr<platform::ui::View> contentView);
  ~KWAlertViewController() override;
  std::string className() const override { return "KWAlertViewController"; }

  static std::shared_ptr<KWAlertViewController> alertWithCustomView(std::shared_ptr<platform::ui::View> view);
  static std::shared_ptr<KWAlertViewController> alertWithAttributedText(
      const platform::ui::AttributedString& text);
  static std::shared_ptr<KWAlertViewController> alertWithMessage(std::string_view message);
  static std::shared_ptr<KWAlertViewController> alertWithTitle(std::string_view title);
  static std::shared_ptr<KWAlertViewController> alertWithTitle(std::string_view title,
                                                               std::string_view message);
  static std::shared_ptr<KWAlertViewController> alertWithErrorMessage(std::string_view message);
  static std::shared_ptr<KWAlertViewController> alertWithMessage(std::string_view message,
                                                                 std::vector<KWAlertButtonInfo> buttons);
  // An empty content area (as one decoded from an archive).
  static std::shared_ptr<KWAlertViewController> alertWithEmptyContent();

  // The width custom content can use: the app window's width less 120 (the
  // key window when it is a normal one, else the first normal window), or
  // the main screen's less 120 without one.
  static double contentWidth();

  // --- Image ------------------------------------------------------------------
  void setImageWithImage(std::shared_ptr<platform::ui::Image> image);
  // The caution picture; nothing when the asset is missing.
  void setErrorImage();

  // --- Buttons (each at the right end of the row) -----------------------------
  void addButtonTitleWithTitle(std::string title, KWAlertAction onTap, KWAlertAction beforeDismiss = {});
  void addOkButtonOnTap(KWAlertAction onTap, KWAlertAction beforeDismiss = {});
  void addCancelButtonOnTap(KWAlertAction onTap);
  // One value when the button's action runs (after the dismissal), then
  // completion; completion alone when the alert goes away otherwise.
  rx::Signal<rx::Unit> addButtonTitle(std::string title);
  rx::Signal<rx::Unit> addOkButton();
  rx::Signal<rx::Unit> addCancelButton();

  // --- Dismissal --------------------------------------------------------------
  // Runs `beforeDismiss` now; when presented, dismisses (animated) and runs
  // `onTap` after the dismissal. Only the first call of a shown alert counts.
  void dismissOnTap(KWAlertAction onTap, KWAlertAction beforeDismiss);
  void didTapAlertButton(KWAlertButton& button) override;

  // --- State ------------------------------------------------------------------
  const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
  const std::shared_ptr<platform::ui::View>& viewContainer() const { return viewContainer_; }
  const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
  const std::shared_ptr<platform::ui::View>& buttonContainer() const { return buttonContainer_; }
  const std::vector<KWAlertButtonInfo>& buttonInfos() const { return buttonInfos_; }
  void setButtonInfos(std::vector<KWAlertButtonInfo> infos) { buttonInfos_ = std::move(infos); }
  const std::vector<std::shared_ptr<KWAlertButton>>& buttons() const { return buttons_; }
  const std::shared_ptr<KWTransformAnimator>& animator() const { return animator_; }
  AlertContentType contentType() const { return contentType_; }
  void setContentType(AlertContentType t) { contentType_ = t; }
  const std::shared_ptr<platform::ui::Label>& alertMessageLabel() const { return alertMessageLabel_; }

  // --- Platform -----------------------------------------------------------------
  void viewDidLoad() override;
  uint32_t supportedInterfaceOrientations() const override;
  platform::ui::StatusBarStyle preferredStatusBarStyle() const override;

  void willShowKeyboardWithNotification(const platform::Notification& notification);
  void willHideKeyboardWithNotification(const platform::Notification& notification);
  void enterBackground();

 protected:
  // Wires delegate and observers; the factories call it once.
  static std::shared_ptr<KWAlertViewController> setUp(std::shared_ptr<KWAlertViewController> alert);
  // For the factories of subclasses.
  static ConstructionKey constructionKey() { return ConstructionKey(); }

 private:
  rx::Signal<rx::Unit> signalButton(const std::function<void(KWAlertAction)>& add);
  void layoutAlert();
  void animateKeyboardLayout(double duration, int curve);

  std::shared_ptr<platform::ui::ImageView> imageView_;
  std::shared_ptr<platform::ui::View> viewContainer_;
  std::shared_ptr<platform::ui::View> contentView_;
  std::shared_ptr<platform::ui::View> buttonContainer_;
  std::vector<KWAlertButtonInfo> buttonInfos_;
  std::vector<std::shared_ptr<KWAlertButton>> buttons_;
  std::shared_ptr<KWTransformAnimator> animator_;
  AlertContentType contentType_ = AlertContentType::Custom;
  std::shared_ptr<platform::ui::Label> alertMessageLabel_;

  std::shared_ptr<platform::ui::LayoutConstraint> centerY_;
  bool dismissing_ = false;
  platform::Lifetime lifetime_;
  // Last, so that its signals complete first as the screen goes away.
  KWButtonTapSignals buttonTaps_;
};

}  // namespace tolvan
