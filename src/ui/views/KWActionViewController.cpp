/*
 * Collects the choices and the title of an action sheet, lays them out once, and closes the sheet
 * before a chosen handler runs. Adding a choice goes through addItem(), which stores an item with
 * its button; viewDidLoad() then moves the stored buttons into the view tree and layoutSheet()
 * constrains them. Choices added after that are stored but get no superview here. Taps on choices,
 * taps outside and entering the background meet in dismissThenRun(), where dismissing_ lets one of
 * them through.
 */
#include "ui/views/KWActionViewController.h"

#include "platform/foundation/WeakSelf.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/UiNotifications.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/views/KWFromBottomAnimator.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::ConstraintMaker;
using platform::ui::View;

namespace {
// The sheet's own theme: that of the window it is shown in.
platform::ui::Color actionViewTextColor(const platform::ui::ViewController* sheet) {
  return kwAppThemeOf(sheet)->popover()->primaryTextColor();
}
}  // namespace

// The animator exists from construction on, so its timing can be set before the sheet is
// presented. The view it moves is handed over later, in viewDidLoad().
KWActionViewController::KWActionViewController(ConstructionKey)
    : animator_(std::make_shared<KWFromBottomAnimator>()) {
  setTransformAnimator(animator_);
  setModalPresentationStyle(platform::ui::ModalPresentationStyle::Custom);
}

KWActionViewController::~KWActionViewController() = default;

// The delegate and the observer both need shared ownership of the sheet, which does not exist
// until make_shared returns, so they are wired here and not in the constructor.
std::shared_ptr<KWActionViewController> KWActionViewController::create() {
  auto sheet = std::make_shared<KWActionViewController>(ConstructionKey());
  sheet->setTransitioningDelegate(sheet);
  std::weak_ptr<KWActionViewController> weak = sheet;
  // The observer holds the sheet weakly: lifetime_ belongs to the sheet, and a strong capture
  // would let the registration keep its own owner alive.
  sheet->lifetime_.add(platform::NotificationCenter::defaultCenter().addObserverForName(
      platform::ui::kApplicationDidEnterBackgroundNotification, nullptr,
      [weak](const platform::Notification&) {
        if (auto self = weak.lock()) self->enterBackground();
      }));
  return sheet;
}

// --- Configuration -------------------------------------------------------------------

void KWActionViewController::setActionTitleWithTitle(const std::string& title) {
  if (title.empty()) return;
  // With a label in place only the text changes; colours, font and container stay as first built.
  if (titleLabel_) {
    titleLabel_->setText(title);
    return;
  }
  const auto& popover = *kwAppThemeOf(this)->popover();
  // The container and the label are made together. layoutSheet() tests the container alone and
  // then uses the label, so neither may be set without the other.
  titleLabelContainer_ = std::make_shared<View>();
  titleLabelContainer_->setBackgroundColor(popover.bgColor());
  titleLabel_ = std::make_shared<platform::ui::Label>();
  titleLabel_->setText(title);
  titleLabel_->setBackgroundColor(platform::ui::Color::clear());
  titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  titleLabel_->setNumberOfLines(0);
  titleLabel_->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
  titleLabel_->setTextColor(popover.primaryTextColor());
  titleLabel_->setFont(platform::ui::Font::systemFont(13));
  titleLabelContainer_->addSubview(titleLabel_);
}

// Builds the item and its button as a pair. For non-cancel choices buttonItems_ and buttons_ grow
// in step, so the same index in both means the same choice, in the order of the calls.
std::shared_ptr<KWActionSheetItem> KWActionViewController::addItem(KWActionSheetItemType type,
                                                                   std::string title,
                                                                   const platform::ui::Color& color,
                                                                   Handler onTap) {
  auto item = std::make_shared<KWActionSheetItem>();
  item->itemType = type;
  item->title = std::move(title);
  item->titleColor = color;
  item->onTapAction = std::move(onTap);
  // The sheet owns its buttons, so they get a weak delegate; an owning one would form a cycle.
  std::weak_ptr<KWActionSheetButtonDelegate> delegate = platform::weakSelf(this);
  auto button = KWActionSheetButton::make(item, delegate);
  // The cancel choice has a slot of its own and may be added at any point. Adding cancel, A,
  // another cancel and B leaves A and B in buttons_ and the second cancel in cancelButton_.
  if (type == KWActionSheetItemType::Cancel) {
    cancelButtonItem_ = item;
    cancelButton_ = button;
  } else {
    buttonItems_.push_back(item);
    buttons_.push_back(button);
  }
  return item;
}

void KWActionViewController::addButtonWithTitle(std::string title, Handler onTap) {
  addItem(KWActionSheetItemType::Normal, std::move(title), actionViewTextColor(this), std::move(onTap));
}

void KWActionViewController::addButtonWithTitle(std::string title,
                                                std::optional<platform::ui::Color> titleColor,
                                                Handler onTap) {
  // value_or evaluates its argument either way, so the theme is looked up even when a colour is
  // given.
  addItem(KWActionSheetItemType::Normal, std::move(title), titleColor.value_or(actionViewTextColor(this)),
          std::move(onTap));
}

void KWActionViewController::addDestructiveWithTitle(std::string title, Handler onTap) {
  // The item type is what sets this choice apart here; its text colour is the same as a normal
  // choice's default.
  addItem(KWActionSheetItemType::Destructive, std::move(title), actionViewTextColor(this), std::move(onTap));
}

void KWActionViewController::addCancel() {
  std::string title = kwPhraseOf(this, "ky_bt_cancel");
  // An empty phrase would leave the button without text.
  if (title.empty()) title = "Cancel";
  addCancelWithTitle(std::move(title));
}

void KWActionViewController::addCancelWithTitle(std::string title, Handler onTap) {
  addItem(KWActionSheetItemType::Cancel, std::move(title), actionViewTextColor(this), std::move(onTap));
}

rx::Signal<rx::Unit> KWActionViewController::signalButton(const std::function<void(Handler)>& add) {
  return buttonTaps_.signalButton(add);
}

rx::Signal<rx::Unit> KWActionViewController::addButtonTitle(std::string title) {
  // The lambda borrows title by reference and moves from it, so it is good for one call, made
  // before this function returns.
  return signalButton([&](Handler h) { addButtonWithTitle(std::move(title), std::move(h)); });
}

// The handler lands in the cancel item, so a tap outside the choices sends this signal's value
// too, by way of tapOutside().
rx::Signal<rx::Unit> KWActionViewController::didTapCancelTitle(std::string title) {
  return signalButton([&](Handler h) { addCancelWithTitle(std::move(title), std::move(h)); });
}

rx::Signal<rx::Unit> KWActionViewController::addOkButton() {
  return addButtonTitle(kwPhraseOf(this, "ky_bt_ok"));
}

rx::Signal<rx::Unit> KWActionViewController::addCancelButton() {
  return didTapCancelTitle(kwPhraseOf(this, "ky_bt_cancel"));
}

// --- Taps ------------------------------------------------------------------------------

void KWActionViewController::didTapActionSheetButton(KWActionSheetButton& button) {
  const auto& item = button.actionSheetItem();
  // A button without an item still closes the sheet, with an empty handler.
  dismissThenRun(item ? item->onTapAction : Handler{});
}

void KWActionViewController::tapOutside() {
  dismissThenRun(cancelButtonItem_ ? cancelButtonItem_->onTapAction : Handler{});
}

// Dismisses through the presenting controller and runs the action from the completion. A sheet
// that is not presented returns early, and its action is dropped rather than run.
void KWActionViewController::dismissThenRun(Handler action) {
  // One choice per sheet: taps that arrive while it leaves run nothing.
  if (dismissing_ || isBeingDismissed()) return;
  ViewController* presenting = presentingViewController();
  if (!presenting) return;
  // Set before the dismissal starts, so that a call arriving during it is turned away at the top.
  dismissing_ = true;
  // The completion owns the sheet until it has run, so the sheet's members, buttonTaps_ among
  // them, outlive the action even if the caller has let go.
  auto keep = shared();
  presenting->dismissViewController(true, [keep, action = std::move(action)] {
    if (action) action();
  });
  // When the dismissal did not start, the sheet is still presented and not leaving; clearing the
  // flag lets a later tap try again. After one that did start, the flag stays set.
  if (!isBeingDismissed() && presentingViewController()) dismissing_ = false;
}

void KWActionViewController::enterBackground() {
  dismissThenRun({});
}

// --- Platform ----------------------------------------------------------------------------

uint32_t KWActionViewController::supportedInterfaceOrientations() const {
  return presenterInterfaceOrientations(*this);
}

platform::ui::StatusBarStyle KWActionViewController::preferredStatusBarStyle() const {
  return presenterStatusBarStyle(*this);
}

// The order matters: subviews join the tree before layoutSheet() relates them to each other, and
// the container is laid out before a transition moves it.
void KWActionViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  auto root = view();
  root->setBackgroundColor(platform::ui::Color::white(0, 0.35));
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  auto weak = platform::weakSelf(this);
  // The sheet owns the view, the view its recognizer and the recognizer this action, so the
  // capture is weak to keep the ring open.
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->tapOutside();
  });
  root->addGestureRecognizer(tap);
  viewContainer_ = std::make_shared<View>();
  viewContainer_->setBackgroundColor(platform::ui::Color::clear());
  root->addSubview(viewContainer_);
  buttonContainer_ = std::make_shared<View>();
  buttonContainer_->layer()->setCornerRadius(kCornerRadius);
  // Clipping rounds the outer choices along with the card and cuts off the half point by which
  // layoutSheet() lets them stick out.
  buttonContainer_->setClipsToBounds(true);
  viewContainer_->addSubview(buttonContainer_);
  if (titleLabelContainer_) buttonContainer_->addSubview(titleLabelContainer_);
  for (const auto& b : buttons_) buttonContainer_->addSubview(b);
  // Cancel sits beside the card, not in it, so the card's clipping leaves it alone while it still
  // moves with the container.
  if (cancelButton_) viewContainer_->addSubview(cancelButton_);
  layoutSheet();
  animator_->setTransformView(viewContainer_);
  if (cancelButton_) {
    cancelButton_->layer()->setCornerRadius(kCornerRadius);
    cancelButton_->setClipsToBounds(true);
  }
  // Lays out now, so that the container has its real height when the transition starts.
  root->layoutIfNeeded();
}

// The container is pinned at the sides and bottom but has no height of its own. Its height follows
// from the chain inside: container top, card, cancel button if there is one, container bottom.
void KWActionViewController::layoutSheet() {
  View* root = view().get();
  View* sheet = viewContainer_.get();
  View* card = buttonContainer_.get();
  // Wrapping titles need the width they will get.
  const double textWidth = root->bounds().width() - 2 * kMargin + 1 - 20;
  viewContainer_->remakeConstraints(
      [&](ConstraintMaker& make) { make.leading().trailing().bottom().equalTo(root); });
  buttonContainer_->remakeConstraints([&](ConstraintMaker& make) {
    make.leading().equalTo(anchors(sheet).leading()).offset(kMargin);
    make.trailing().equalTo(anchors(sheet).trailing()).offset(-kMargin);
    make.top().equalTo(anchors(sheet).top());
    // Without a cancel button the card itself must close the chain to the container's bottom; with
    // one, the cancel button does.
    if (!cancelButton_) make.bottom().equalTo(anchors(sheet).bottom()).offset(-kMargin);
  });
  if (cancelButton_) {
    // On a 375-point screen textWidth is 375 - 20 + 1 - 20 = 336. Choices are one point wider than
    // the card and cancel is not, so cancel gets 335.
    cancelButton_->titleLabel()->setPreferredMaxLayoutWidth(textWidth - 1);
    cancelButton_->remakeConstraints([&](ConstraintMaker& make) {
      make.leading().equalTo(anchors(sheet).leading()).offset(kMargin);
      make.trailing().equalTo(anchors(sheet).trailing()).offset(-kMargin);
      make.bottom().equalTo(anchors(sheet).bottom()).offset(-kMargin);
      make.top().equalTo(anchors(card).bottom()).offset(kMargin);
    });
  }
  if (titleLabelContainer_) {
    titleLabelContainer_->remakeConstraints(
        [&](ConstraintMaker& make) { make.top().leading().trailing().equalTo(card); });
    // The width matches the label's side insets: 375 - 20 for the card's margins - 20 for 10
    // points on each side = 335.
    titleLabel_->setPreferredMaxLayoutWidth(root->bounds().width() - 2 * kMargin - 20);
    titleLabel_->remakeConstraints([&](ConstraintMaker& make) {
      make.edges().equalTo(titleLabelContainer_).insets({15, 10, 15, 10});
    });
  }
  for (size_t i = 0; i < buttons_.size(); ++i) {
    auto& button = buttons_[i];
    button->titleLabel()->setPreferredMaxLayoutWidth(textWidth);
    button->remakeConstraints([&](ConstraintMaker& make) {
      // One point wider and half a point to the left gives an overhang of half a point on both
      // sides.
      make.width().equalTo(anchors(card).width()).offset(1);
      make.leading().equalTo(anchors(card).leading()).offset(-0.5);
      if (i > 0)
        make.top().equalTo(anchors(buttons_[i - 1]).bottom()).offset(-0.5);
      else if (titleLabelContainer_)
        make.top().equalTo(anchors(titleLabelContainer_).bottom()).offset(-0.5);
      else
        make.top().equalTo(anchors(card).top()).offset(-0.5);
      // The last choice fixes the card's height. Three choices of 50 points run from -0.5 to 49.5,
      // 49 to 99 and 98.5 to 148.5, so the card is 148 high.
      if (i + 1 == buttons_.size()) make.bottom().equalTo(anchors(card).bottom()).offset(0.5);
    });
  }
  // A card with a title and no choices closes below the title.
  if (buttons_.empty() && titleLabelContainer_) {
    // Updating adds the bottom to the constraints made above; remaking would drop the top and
    // sides.
    titleLabelContainer_->updateConstraints([&](ConstraintMaker& make) { make.bottom().equalTo(card); });
  }
}

}  // namespace tolvan
