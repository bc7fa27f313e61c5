#pragma once
// The app's own action sheet: an optional title and a card of choices, with
// the cancel choice apart below it, rising from the bottom over a dimmed
// screen (the from-bottom transition). Configure it completely, then present
// it (animated): the view is built once, from the configuration at that
// moment. Every tap on a choice, and a tap outside the choices (which counts
// as the cancel choice), dismisses the sheet and then runs the handler, so the
// handler may present the next screen. Entering the background closes the
// sheet and runs no handler.
//
// Create sheets with create() (it wires the sheet as its own transitioning delegate).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Lifetime.h"
#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewControllerTransitioning.h"
#include "rx/Subject.h"
#include "ui/views/KWActionSheetButton.h"
#include "ui/views/KWButtonTapSignals.h"
#include "ui/views/KWTransformTransitioningDelegate.h"

namespace tolvan {

class KWFromBottomAnimator;

class KWActionViewController : public platform::ui::ViewController,
                               public KWTransformTransitioningDelegate,
                               public KWActionSheetButtonDelegate {
 public:
  using Handler = std::function<void()>;
  static constexpr double kMargin = 10;
  static constexpr double kCornerRadius = 10;

  static std::shared_ptr<KWActionViewController> create();
  // Only create() makes sheets (it wires the transitioning delegate and the
  // observers); the key keeps the constructor out of other hands.
  class ConstructionKey {
    ConstructionKey() = default;
    friend class KWActionViewController;
  };
  explicit KWActionViewController(ConstructionKey);
  ~KWActionViewController() override;
  std::string className() const override { return "KWActionViewController"; }

  // An empty title is ignored; a title set after the view has loaded shows
  // only when a title was shown before.
  void setActionTitleWithTitle(const std::string& title);
  void addButtonWithTitle(std::string title, Handler onTap);
  void addButtonWithTitle(std::string title, std::optional<platform::ui::Color> titleColor, Handler onTap);
  void addDestructiveWithTitle(std::string title, Handler onTap);
  // Each replaces an earlier cancel choice.
  void addCancel();
  void addCancelWithTitle(std::string title, Handler onTap = {});

  // One value after the dismissal, then completion; completion alone when
  // the sheet goes away otherwise.
  rx::Signal<rx::Unit> addButtonTitle(std::string title);
  rx::Signal<rx::Unit> didTapCancelTitle(std::string title);
  rx::Signal<rx::Unit> addOkButton();
  rx::Signal<rx::Unit> addCancelButton();

  void didTapActionSheetButton(KWActionSheetButton& button) override;
  void tapOutside();
  void enterBackground();

  const std::shared_ptr<platform::ui::View>& viewContainer() const { return viewContainer_; }
  const std::shared_ptr<platform::ui::View>& buttonContainer() const { return buttonContainer_; }
  const std::vector<std::shared_ptr<KWActionSheetItem>>& buttonItems() const { return buttonItems_; }
  const std::vector<std::shared_ptr<KWActionSheetButton>>& buttons() const { return buttons_; }
  const std::shared_ptr<KWActionSheetItem>& cancelButtonItem() const { return cancelButtonItem_; }
  const std::shared_ptr<KWActionSheetButton>& cancelButton() const { return cancelButton_; }
  const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::ui::View>& titleLabelContainer() const { return titleLabelContainer_; }
  const std::shared_ptr<KWFromBottomAnimator>& animator() const { return animator_; }

  void viewDidLoad() override;
  uint32_t supportedInterfaceOrientations() const override;
  platform::ui::StatusBarStyle preferredStatusBarStyle() const override;

 private:
  std::shared_ptr<KWActionSheetItem> addItem(KWActionSheetItemType type, std::string title,
                                             const platform::ui::Color& color, Handler onTap);
  rx::Signal<rx::Unit> signalButton(const std::function<void(Handler)>& add);
  void dismissThenRun(Handler action);
  void layoutSheet();

  std::shared_ptr<platform::ui::View> viewContainer_;
  std::shared_ptr<platform::ui::View> buttonContainer_;
  std::vector<std::shared_ptr<KWActionSheetItem>> buttonItems_;
  std::vector<std::shared_ptr<KWActionSheetButton>> buttons_;
  std::shared_ptr<KWActionSheetItem> cancelButtonItem_;
  std::shared_ptr<KWActionSheetButton> cancelButton_;
  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<platform::ui::View> titleLabelContainer_;
  std::shared_ptr<KWFromBottomAnimator> animator_;

  bool dismissing_ = false;
  platform::Lifetime lifetime_;
  // Last, so that its signals complete first as the screen goes away.
  KWButtonTapSignals buttonTaps_;
};

}  // namespace tolvan
