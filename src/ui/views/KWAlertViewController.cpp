/*
 * Builds the alert's views in the constructor, gathers buttons and an image while the caller
 * configures it, and pins everything with constraints in one pass when the view loads. A tap
 * travels from the button through the delegate call to one dismissal routine, which runs the early
 * action, asks the presenter to dismiss and leaves the late action to the completion. Taps and the
 * background handler share one flag, so a dismissal under way is not started again. The vertical
 * centre constraint kept from layout is what the keyboard handlers move; until it exists they do
 * nothing.
 */
#include "ui/views/KWAlertViewController.h"

#include "platform/foundation/WeakSelf.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiNotifications.h"
#include "platform/ui/Window.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/views/KWTransformAnimator.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::AttributedString;
using platform::ui::ConstraintMaker;
using platform::ui::Font;
using platform::ui::TextAttributes;
using platform::ui::View;

namespace {

// The window the app's screens show in: the key window when it is a normal
// one (not an alert's or the status bar's), else the first normal window.
platform::ui::Window* appWindow() {
  using platform::ui::Window;
  Window* key = Window::keyWindow();
  if (key && key->windowLevel() == platform::ui::kWindowLevelNormal) return key;
  for (Window* window : Window::allWindows())
    if (window->windowLevel() == platform::ui::kWindowLevelNormal) return window;
  return nullptr;
}

// Sets a font and no colour; alertWithAttributedText gives the label the theme's text colour.
AttributedString textInFont(std::string_view text, const Font& font) {
  TextAttributes attributes;
  attributes.font = font;
  return AttributedString(text, attributes);
}

}  // namespace

// The views are made here, not in viewDidLoad, because the factories and callers add buttons and
// images before the view loads. A null content view becomes an empty one, so layoutAlert can use
// contentView_ unchecked.
KWAlertViewController::KWAlertViewController(ConstructionKey, std::shared_ptr<View> contentView) {
  animator_ = std::make_shared<KWTransformAnimator>();
  setTransformAnimator(animator_);
  const auto& popover = *kwAppThemeOf(this)->popover();
  viewContainer_ = std::make_shared<View>();
  viewContainer_->setBackgroundColor(popover.bgColor());
  viewContainer_->layer()->setCornerRadius(3);
  viewContainer_->setClipsToBounds(true);
  contentView_ = contentView ? std::move(contentView) : std::make_shared<View>();
  viewContainer_->addSubview(contentView_);
  buttonContainer_ = std::make_shared<View>();
  // The row's background shows through the one-pixel gaps that layoutAlert leaves between buttons,
  // so it is what draws the dividers.
  buttonContainer_->setBackgroundColor(popover.separatorColor());
  buttonContainer_->layer()->setBorderColor(popover.separatorColor());
  buttonContainer_->layer()->setBorderWidth(KWTheme::pixel());
  viewContainer_->addSubview(buttonContainer_);
  setModalPresentationStyle(platform::ui::ModalPresentationStyle::Custom);
  animator_->setTransformView(viewContainer_);
}

KWAlertViewController::~KWAlertViewController() = default;

// This work can't move into the constructor: it needs a shared pointer to the alert, which exists
// only once make_shared has returned.
std::shared_ptr<KWAlertViewController> KWAlertViewController::setUp(
    std::shared_ptr<KWAlertViewController> alert) {
  alert->setTransitioningDelegate(alert);
  std::weak_ptr<KWAlertViewController> weak = alert;
  auto& center = platform::NotificationCenter::defaultCenter();
  // The three callbacks hold the alert weakly. A strong capture would tie the alert's life to
  // registrations kept in its own lifetime_, and it would not be freed.
  alert->lifetime_.add(center.addObserverForName(platform::ui::kKeyboardWillShowNotification, nullptr,
                                                 [weak](const platform::Notification& n) {
                                                   if (auto self = weak.lock())
                                                     self->willShowKeyboardWithNotification(n);
                                                 }));
  alert->lifetime_.add(center.addObserverForName(platform::ui::kKeyboardWillHideNotification, nullptr,
                                                 [weak](const platform::Notification& n) {
                                                   if (auto self = weak.lock())
                                                     self->willHideKeyboardWithNotification(n);
                                                 }));
  alert->lifetime_.add(center.addObserverForName(platform::ui::kApplicationDidEnterBackgroundNotification,
                                                 nullptr, [weak](const platform::Notification&) {
                                                   if (auto self = weak.lock()) self->enterBackground();
                                                 }));
  return alert;
}

// --- Creation ----------------------------------------------------------------

std::shared_ptr<KWAlertViewController> KWAlertViewController::alertWithCustomView(
    std::shared_ptr<View> view) {
  // contentType_ keeps its default, Custom, on this path; only the text factory changes it
  // afterwards.
  return setUp(std::make_shared<KWAlertViewController>(constructionKey(), std::move(view)));
}

std::shared_ptr<KWAlertViewController> KWAlertViewController::alertWithEmptyContent() {
  return alertWithCustomView(std::make_shared<View>());
}

std::shared_ptr<KWAlertViewController> KWAlertViewController::alertWithAttributedText(
    const AttributedString& text) {
  auto label = std::make_shared<platform::ui::Label>();
  label->setAttributedText(text);
  // Zero lifts the line limit, so long text makes the box grow until the height cap in layoutAlert
  // stops it.
  label->setNumberOfLines(0);
  label->setLineBreakMode(platform::ui::LineBreakMode::WordWrap);
  label->setTextAlignment(platform::ui::TextAlignment::Center);
  label->setTextColor(kwAppThemeOf(label.get())->popover()->primaryTextColor());
  // The label needs a wrapping width to work out its height: 255 in a 375-point window. It is read
  // once, when the alert is created, and isn't updated if the window's width changes later.
  label->setPreferredMaxLayoutWidth(contentWidth());
  auto wrapper = std::make_shared<View>();
  wrapper->addSubview(label);
  // The wrapper carries the space above and below the text, so layoutAlert can pin any content
  // view flush to its neighbours and custom views get no such padding.
  label->makeConstraints([&](ConstraintMaker& make) {
    make.edges().equalTo(wrapper).insets({kMessageInset, 0, kMessageInset, 0});
  });
  auto alert = alertWithCustomView(wrapper);
  alert->contentType_ = AlertContentType::Message;
  alert->alertMessageLabel_ = label;
  return alert;
}

std::shared_ptr<KWAlertViewController> KWAlertViewController::alertWithMessage(std::string_view message) {
  return alertWithAttributedText(textInFont(message, Font::systemFont(14)));
}

std::shared_ptr<KWAlertViewController> KWAlertViewController::alertWithTitle(std::string_view title) {
  return alertWithAttributedText(textInFont(title, Font::boldSystemFont(17)));
}

std::shared_ptr<KWAlertViewController> KWAlertViewController::alertWithTitle(std::string_view title,
                                                                             std::string_view message) {
  auto text = textInFont(title, Font::boldSystemFont(17));
  // Two line breaks leave one blank line between title and message.
  text.append(AttributedString("\n\n"));
  text.append(textInFont(message, Font::systemFont(14)));
  return alertWithAttributedText(text);
}

std::shared_ptr<KWAlertViewController> KWAlertViewController::alertWithErrorMessage(
    std::string_view message) {
  auto alert = alertWithMessage(message);
  alert->setErrorImage();
  return alert;
}

std::shared_ptr<KWAlertViewController> KWAlertViewController::alertWithMessage(
    std::string_view message, std::vector<KWAlertButtonInfo> buttons) {
  // With a button list the message is set in the bold 17-point font of a title, not the 14-point
  // one of the plain message factory.
  auto alert = alertWithAttributedText(textInFont(message, Font::boldSystemFont(17)));
  // The list is only stored here. viewDidLoad makes the buttons, so setButtonInfos can still
  // replace it until then.
  alert->buttonInfos_ = std::move(buttons);
  return alert;
}

double KWAlertViewController::contentWidth() {
  platform::ui::Window* window = appWindow();
  // Without an app window the alert still shows on the main screen, in a
  // box as wide as that screen allows: the text wraps at the box's width
  // (a fixed 300 would be wider than the box on a 375-point phone).
  const double width = window ? window->frame().width() : platform::ui::Screen::main().bounds().width();
  // Both margins count on both sides: 2 * 22 + 2 * 38 = 120, so a 375-point window leaves 255.
  // This must agree with the margins in layoutAlert, or text would wrap at a width other than the
  // box's.
  return width - 2 * kInnerMargin - 2 * kOuterMargin;
}

// --- Image and buttons -----------------------------------------------------------

void KWAlertViewController::setImageWithImage(std::shared_ptr<platform::ui::Image> image) {
  // A second call swaps the picture in the same view instead of stacking another. The size
  // constraint comes from the image present when the view loads, so set the final image before
  // presenting.
  if (imageView_) {
    imageView_->setImage(std::move(image));
    return;
  }
  imageView_ = std::make_shared<platform::ui::ImageView>(std::move(image));
  imageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  viewContainer_->addSubview(imageView_);
}

void KWAlertViewController::setErrorImage() {
  if (auto image = platform::ui::ImageAssets::shared().named("topup_nav_ic_cautious"))
    setImageWithImage(image);
}

void KWAlertViewController::addButtonTitleWithTitle(std::string title, KWAlertAction onTap,
                                                    KWAlertAction beforeDismiss) {
  // The alert owns its buttons through buttons_, so a strong link back would keep both alive for
  // good.
  std::weak_ptr<KWAlertButtonDelegate> delegate = platform::weakSelf(this);
  auto button = KWAlertButton::make({std::move(title), std::move(onTap), std::move(beforeDismiss)}, delegate);
  // The order here is the order on screen, from the leading end. Once this list has an entry,
  // viewDidLoad ignores the stored infos and adds no default OK button.
  buttons_.push_back(button);
  buttonContainer_->addSubview(button);
}

void KWAlertViewController::addOkButtonOnTap(KWAlertAction onTap, KWAlertAction beforeDismiss) {
  addButtonTitleWithTitle(kwPhraseOf(this, "ky_bt_ok"), std::move(onTap), std::move(beforeDismiss));
}

void KWAlertViewController::addCancelButtonOnTap(KWAlertAction onTap) {
  addButtonTitleWithTitle(kwPhraseOf(this, "ky_bt_cancel"), std::move(onTap));
}

// The lambdas passed in below capture by reference and move their title out, so `add` must run
// once and before this returns.
rx::Signal<rx::Unit> KWAlertViewController::signalButton(const std::function<void(KWAlertAction)>& add) {
  return buttonTaps_.signalButton(add);
}

rx::Signal<rx::Unit> KWAlertViewController::addButtonTitle(std::string title) {
  return signalButton([&](KWAlertAction a) { addButtonTitleWithTitle(std::move(title), std::move(a)); });
}

rx::Signal<rx::Unit> KWAlertViewController::addOkButton() {
  return signalButton([&](KWAlertAction a) { addOkButtonOnTap(std::move(a)); });
}

rx::Signal<rx::Unit> KWAlertViewController::addCancelButton() {
  return signalButton([&](KWAlertAction a) { addCancelButtonOnTap(std::move(a)); });
}

// --- Dismissal ---------------------------------------------------------------------

void KWAlertViewController::didTapAlertButton(KWAlertButton& button) {
  // A button without an item still dismisses the alert, with two empty actions. The actions are
  // copied out of the item, so the dismissal doesn't depend on the button's own copy.
  const auto& item = button.alertButtonItem();
  dismissOnTap(item ? item->onTapAction : KWAlertAction{},
               item ? item->beforeDismissAction : KWAlertAction{});
}

void KWAlertViewController::dismissOnTap(KWAlertAction onTap, KWAlertAction beforeDismiss) {
  // A second tap while the alert is already leaving would run a second
  // action; each alert answers one tap.
  if (dismissing_ || isBeingDismissed()) return;
  // This comes before the check for a presenter, so an alert that isn't presented runs this action
  // and drops onTap.
  if (beforeDismiss) beforeDismiss();
  ViewController* presenting = presentingViewController();
  if (!presenting) return;
  dismissing_ = true;
  // The completion owns the alert until onTap has run. Otherwise the presenter's release could
  // destroy it first, and buttonTaps_ would complete its signals before the tap's value was sent.
  auto keep = shared();
  presenting->dismissViewController(true, [keep, onTap = std::move(onTap)] {
    if (onTap) onTap();
  });
  // The platform drops a dismissal asked for during another transition; the
  // alert then stays usable.
  if (!isBeingDismissed() && presentingViewController()) dismissing_ = false;
}

// When a tap's dismissal is already under way it is left to finish, and that button's action still
// runs. Otherwise the dismissal started here carries no completion, so no button action follows.
void KWAlertViewController::enterBackground() {
  if (dismissing_ || isBeingDismissed()) return;
  ViewController* presenting = presentingViewController();
  if (!presenting) return;
  dismissing_ = true;
  presenting->dismissViewController(true);
  // Same recovery as in dismissOnTap: if the request was dropped, the flag is cleared so that
  // later taps count.
  if (!isBeingDismissed() && presentingViewController()) dismissing_ = false;
}

// --- Platform ------------------------------------------------------------------------

uint32_t KWAlertViewController::supportedInterfaceOrientations() const {
  return presenterInterfaceOrientations(*this);
}

platform::ui::StatusBarStyle KWAlertViewController::preferredStatusBarStyle() const {
  return presenterStatusBarStyle(*this);
}

void KWAlertViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  view()->setBackgroundColor(platform::ui::Color::white(0, 0.35));
  view()->addSubview(viewContainer_);
  // Buttons added directly win over infos, and infos over the default. The last case adds an OK
  // button with no action, so the alert can always be closed by a tap.
  if (buttons_.empty()) {
    if (buttonInfos_.empty()) {
      addOkButtonOnTap({});
    } else {
      for (const auto& info : buttonInfos_) addButtonTitleWithTitle(info.title, info.handler);
    }
  }
  // Layout goes last: it ties the box to the root view, which must already contain it, and walks
  // the finished button list.
  layoutAlert();
}

void KWAlertViewController::layoutAlert() {
  View* root = view().get();
  // The side margins fix the width: 375 - 2 * 38 = 299. The height follows the content, between
  // 150 and the root's height less 50, which is 617 on a 667-point screen.
  viewContainer_->updateConstraints([&](ConstraintMaker& make) {
    make.leading().equalTo(anchors(root).leading()).offset(kOuterMargin);
    make.trailing().equalTo(anchors(root).trailing()).offset(-kOuterMargin);
    make.centerX().equalTo(anchors(root).centerX());
    make.height().lessThanOrEqualTo(anchors(root).height()).offset(-kScreenGap);
    make.height().greaterThanOrEqualTo(kMinHeight);
  });
  // The centre constraint is made in a call of its own so that the returned list holds it alone
  // and front() is certain to be the one the keyboard handlers move.
  auto made = viewContainer_->updateConstraints(
      [&](ConstraintMaker& make) { make.centerY().equalTo(anchors(root).centerY()).offset(0); });
  centerY_ = made.empty() ? nullptr : made.front();

  View* box = viewContainer_.get();
  if (imageView_) {
    imageView_->remakeConstraints([&](ConstraintMaker& make) {
      make.top().equalTo(anchors(box).top()).offset(kImageTop);
      make.centerX().equalTo(anchors(box).centerX());
      if (auto image = imageView_->image()) make.size().equalTo(image->size());
    });
  }
  // Box top, image if there is one, content, button row and bottom margin form one vertical chain,
  // and that chain gives the box its height. Empty content without an image needs only 44 + 22 =
  // 66, so the minimum of 150 takes over and the content view stretches to 84.
  contentView_->updateConstraints([&](ConstraintMaker& make) {
    if (imageView_)
      make.top().equalTo(anchors(imageView_).bottom());
    else
      make.top().equalTo(anchors(box).top());
    make.centerX().equalTo(anchors(box).centerX());
    // The low-priority edges draw the content out to the margins, but narrower content may keep
    // its own width and sit centred. The high-priority limits below keep wide content from
    // crossing the margins.
    make.leading().equalTo(anchors(box).leading()).offset(kInnerMargin).priorityLow();
    make.trailing().equalTo(anchors(box).trailing()).offset(-kInnerMargin).priorityLow();
    make.leading().greaterThanOrEqualTo(anchors(box).leading()).offset(kInnerMargin).priorityHigh();
    make.trailing().lessThanOrEqualTo(anchors(box).trailing()).offset(-kInnerMargin).priorityHigh();
    make.bottom().equalTo(anchors(buttonContainer_).top());
  });
  // Half the row's height, 22, makes the ends semicircles; clipping then cuts the outer buttons to
  // that shape.
  buttonContainer_->layer()->setCornerRadius(kButtonRowHeight / 2);
  buttonContainer_->setClipsToBounds(true);
  buttonContainer_->remakeConstraints([&](ConstraintMaker& make) {
    make.leading().equalTo(anchors(box).leading()).offset(kInnerMargin);
    make.trailing().equalTo(anchors(box).trailing()).offset(-kInnerMargin);
    make.bottom().equalTo(anchors(box).bottom()).offset(-kInnerMargin);
    make.height().equalTo(kButtonRowHeight);
  });
  View* row = buttonContainer_.get();
  // Each button starts one pixel after the one before and copies its width, and the last is pinned
  // to the row's end, so the space divides evenly. Three buttons in a 255-point row get (255 - 2 *
  // pixel) / 3 each; a single button is pinned at both ends and fills the row.
  for (size_t i = 0; i < buttons_.size(); ++i) {
    View* previous = i > 0 ? buttons_[i - 1].get() : nullptr;
    const bool last = i + 1 == buttons_.size();
    buttons_[i]->remakeConstraints([&](ConstraintMaker& make) {
      make.top().equalTo(anchors(row).top());
      make.bottom().equalTo(anchors(row).bottom());
      if (previous) {
        make.leading().equalTo(anchors(previous).trailing()).offset(KWTheme::pixel());
        make.width().equalTo(anchors(previous).width());
      } else {
        make.leading().equalTo(anchors(row).leading());
      }
      if (last) make.trailing().equalTo(anchors(row).trailing());
    });
  }
}

// --- Keyboard ------------------------------------------------------------------------

void KWAlertViewController::animateKeyboardLayout(double duration, int curve) {
  // The caller has already changed the constraint; laying out inside the animation block is what
  // turns that change into movement.
  auto root = view();
  // The keyboard's own curve (beyond the four plain ones) eases in and out,
  // as every animation does with such a curve.
  View::animate(
      duration, [root] { root->layoutIfNeeded(); }, {}, 0, curve);
}

void KWAlertViewController::willShowKeyboardWithNotification(const platform::Notification& notification) {
  auto info = platform::ui::KeyboardInfo::from(notification.userInfo());
  if (!info || !isViewLoaded() || !centerY_) return;
  auto* key = platform::ui::Application::shared().keyWindow();
  if (!key) return;
  auto root = view();
  // The end frame is converted from the key window into the root view's coordinates, the ones the
  // box's frame uses, so the two can be compared.
  const auto keyboard = root->convertRectFrom(info->endFrame, key);
  // Pending layout is settled first, since a stale frame would give a wrong bottom edge below.
  root->layoutIfNeeded();
  const double limit = viewContainer_->frame().maxY() + kKeyboardGap;
  if (keyboard.minY() >= limit) return;
  const double shift = limit - keyboard.minY();
  // The shift is added to the current constant because the frame already includes earlier moves.
  // With the box's bottom at 400 and the keyboard's top at 300, the limit is 420 and the box rises
  // 120. A repeat of the same notification finds the bottom at 280 and the limit at 300, and moves
  // nothing.
  centerY_->setConstant(centerY_->constant() - shift);
  animateKeyboardLayout(info->duration, info->curve);
}

void KWAlertViewController::willHideKeyboardWithNotification(const platform::Notification& notification) {
  auto info = platform::ui::KeyboardInfo::from(notification.userInfo());
  if (!isViewLoaded() || !centerY_) return;
  // Setting zero, instead of adding the shift back, undoes any number of earlier moves at once. It
  // happens even when the notification can't be read, then with a duration of zero.
  centerY_->setConstant(0);
  animateKeyboardLayout(info ? info->duration : 0, info ? info->curve : 0);
}

}  // namespace tolvan
