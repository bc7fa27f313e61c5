/*
 * Draws a navigation bar out of plain views and keeps its right-hand side consistent while
 * controls are added in varying order. create() builds the bar, registers it for theme changes,
 * colours it and then subscribes to red-dot updates, steps that need the shared owner a
 * constructor doesn't have yet. Buttons are made on first use, and their taps go through weak
 * references to callbacks stored in the bar or to the chat service. The plain and bordered
 * right-hand buttons share one callback. Adding either through the addRightBar methods also lays
 * out an added chat button again.
 */
#include "ui/screens/KWThemedNavigationBar.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "ui/KWScreenLooks.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWCustomBadge.h"
#include "ui/views/KWNavigationBarCustomButton.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::Color;
using platform::ui::ConstraintMaker;
using platform::ui::ControlEventTouchUpInside;
using platform::ui::ControlStateHighlighted;
using platform::ui::ControlStateNormal;

namespace {
double statusBarHeightNow() {
  return platform::ui::Application::shared().isStatusBarHidden()
             ? 0
             : platform::ui::Screen::main().statusBarHeight();
}

// Wraps a method of the bar as a button action. The bar owns the button and the button holds the
// action, so a strong reference here would form a cycle. Locking at the tap keeps the bar alive
// until the method returns, and a tap after its destruction does nothing.
template <class Self>
std::function<void(platform::ui::Control&)> weakAction(Self* self, void (Self::*method)()) {
  return [weak = platform::weakSelf(self), method](platform::ui::Control&) {
    if (auto strong = weak.lock()) ((*strong).*method)();
  };
}

// The bar's icons are drawn smaller than a finger: each takes touches over
// at least 44 × 44 points around it.
void setBarButtonTouchSize(platform::ui::Control& button) {
  button.setMinimumTouchSize(
      {platform::ui::Control::kMinimumTouchSide, platform::ui::Control::kMinimumTouchSide});
}

}  // namespace

// Null colours are replaced by the theme's before the body runs, so colors_ is never null in the
// methods below.
KWThemedNavigationBar::KWThemedNavigationBar(KWThemedNavigationBarServices services,
                                             std::shared_ptr<KWThemedNavigationBarColors> colors)
    : View(platform::ui::Rect{}),
      services_(std::move(services)),
      colors_(colors ? std::move(colors) : defaultColors(*kwAppThemeOf(this))) {
  statusBarOverlay_ = std::make_shared<View>();
  addSubview(statusBarOverlay_);
  contentView_ = std::make_shared<View>();
  addSubview(contentView_);
  titleLabel_ = std::make_shared<platform::ui::Label>();
  titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  contentView_->addSubview(titleLabel_);
  bottomSeperator_ = std::make_shared<View>();
  addSubview(bottomSeperator_);
  configureConstraints();
}

KWThemedNavigationBar::~KWThemedNavigationBar() {
  redDotSubscription_.dispose();
}

std::shared_ptr<KWThemedNavigationBar> KWThemedNavigationBar::create(
    std::shared_ptr<KWThemedNavigationBarColors> colors) {
  return create(KWThemedNavigationBarServices{}, std::move(colors));
}

std::shared_ptr<KWThemedNavigationBar> KWThemedNavigationBar::create(
    KWThemedNavigationBarServices services, std::shared_ptr<KWThemedNavigationBarColors> colors) {
  auto bar = std::make_shared<KWThemedNavigationBar>(std::move(services), std::move(colors));
  kwRegisterThemeable(bar.get(), bar);
  bar->configureTheme();
  bar->setUpSignals();
  return bar;
}

// Copies the colours out of the theme, so the set doesn't change by itself on a switch;
// configureTheme() builds a new one whenever isDefault() is true.
std::shared_ptr<KWThemedNavigationBarColors> KWThemedNavigationBar::defaultColors(const KWAppTheme& theme) {
  auto colors = std::make_shared<KWThemedNavigationBarColorsDefault>();
  const auto& common = *theme.common();
  colors->bgColor = common.bgColor();
  colors->titleColor = common.primaryTextColor();
  colors->backButtonColor = common.colorIconTint();
  return colors;
}

double KWThemedNavigationBar::requiredHeight() {
  return requiredHeightWithoutStatusBar() + statusBarHeightNow();
}

void KWThemedNavigationBar::configureConstraints() {
  // Read once, at construction: nothing here resizes the overlay afterwards. A reported height of
  // 0 still gives an overlay of 20 points, and contentView_ gets what is left of the bar's height
  // below it.
  const double statusBar = statusBarHeightNow();
  const double overlayHeight = statusBar > 0 ? statusBar : 20;
  statusBarOverlay_->makeConstraints([&](ConstraintMaker& make) {
    make.leading().trailing().top().equalTo(this);
    make.height().equalTo(overlayHeight);
  });
  contentView_->makeConstraints([&](ConstraintMaker& make) {
    make.leading().trailing().equalTo(this);
    make.top().equalTo(anchors(statusBarOverlay_).bottom());
    make.bottom().equalTo(this);
  });
  titleLabel_->makeConstraints(
      [&](ConstraintMaker& make) { make.centerX().centerY().equalTo(contentView_); });
  bottomSeperator_->makeConstraints([&](ConstraintMaker& make) {
    make.leading().trailing().bottom().equalTo(this);
    make.height().equalTo(KWTheme::pixel());
  });
}

void KWThemedNavigationBar::setUpSignals() {
  const auto& services = services_;
  if (!services.didUpdateRedDot) return;
  auto weak = platform::weakSelf(this);
  redDotSubscription_ = services.didUpdateRedDot({kChatRedDotID}).subscribeNext([weak](const rx::Unit&) {
    if (auto bar = weak.lock()) {
      // The dot is made on demand and updateRedDot() dereferences it, so updates before then are
      // skipped. Nothing is lost, as chatRedDot() asks for the current state when it makes the
      // dot.
      if (bar->chatRedDot_) bar->updateRedDot();
    }
  });
}

// Needs chatRedDot_ to exist. The badge serves as an on/off dot: a count of 1 shows it, and 0 is
// used when there is nothing to show or no service to ask.
void KWThemedNavigationBar::updateRedDot() {
  const auto& services = services_;
  const bool show = services.shouldShowRedDot && services.shouldShowRedDot(kChatRedDotID);
  chatRedDot_->setBadgeCount(show ? 1 : 0);
}

void KWThemedNavigationBar::setTitle(const std::string& title) {
  title_ = title;
  titleLabel_->setText(title);
}

// Each call makes a new button and takes the old one off the bar, so repeated calls leave one
// button and one callback, the latest.
void KWThemedNavigationBar::addBackButton(Action tapOnBack) {
  if (backBtn_) backBtn_->removeFromSuperview();
  backBtn_ = KWLayoutableButton::backButton();
  backBtn_->setAccessibilityIdentifier(kBackButtonID);
  setBarButtonTouchSize(*backBtn_);
  backBtn_->setTintColor(kwAppThemeOf(this)->common()->colorIconTint());
  backBtn_->addTarget(platform::weakSelf(this), ControlEventTouchUpInside,
                      weakAction(this, &KWThemedNavigationBar::didTapBackButton));
  backBtn_->setContentCompressionResistancePriority(1000, platform::ui::LayoutAxis::Horizontal);
  contentView_->addSubview(backBtn_);
  backBtn_->makeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(contentView_).offset(5);
    make.bottom().equalTo(contentView_).offset(-5);
    make.leading().equalTo(contentView_).offset(5);
    make.trailing().lessThanOrEqualTo(anchors(titleLabel_).leading()).offset(-5);
    make.width().equalTo(36);
  });
  tapOnBack_ = std::move(tapOnBack);
}

void KWThemedNavigationBar::removeBackBtn() {
  if (backBtn_) backBtn_->removeFromSuperview();
}

// Calling this makes the button and adds it to the bar without constraints, so use hasRightBtn()
// to learn whether it exists. Its position comes from layOutRightButtonForTitle() or
// addRightBarIcon().
const std::shared_ptr<platform::ui::Button>& KWThemedNavigationBar::rightBtn() {
  if (!rightBtn_) {
    rightBtn_ = platform::ui::Button::make(platform::ui::ButtonType::Custom);
    setBarButtonTouchSize(*rightBtn_);
    rightBtn_->setBackgroundColor(Color::clear());
    rightBtn_->setTitleColor(colors_->titleColor.value_or(kwAppThemeOf(this)->common()->primaryTextColor()),
                             ControlStateNormal);
    rightBtn_->titleLabel()->setFont(KWTheme::fontOfSize(14));
    rightBtn_->addTarget(platform::weakSelf(this), ControlEventTouchUpInside,
                         weakAction(this, &KWThemedNavigationBar::tappedRightBtn));
    addSubview(rightBtn_);
  }
  return rightBtn_;
}

// Shares tappedRightBtn() with the plain button, so whichever is shown runs tapRightBtn_. It is
// coloured here because it may be made long after configureTheme() last ran.
const std::shared_ptr<KWNavigationBarCustomButton>& KWThemedNavigationBar::rightBorderedBtn() {
  if (!rightBorderedBtn_) {
    rightBorderedBtn_ = std::make_shared<KWNavigationBarCustomButton>();
    setBarButtonTouchSize(*rightBorderedBtn_);
    rightBorderedBtn_->addTarget(platform::weakSelf(this), ControlEventTouchUpInside,
                                 weakAction(this, &KWThemedNavigationBar::tappedRightBtn));
    addSubview(rightBorderedBtn_);
    configureRightBorderedButtonTheme();
  }
  return rightBorderedBtn_;
}

const std::shared_ptr<KWLayoutableButton>& KWThemedNavigationBar::chatBtn() {
  if (!chatBtn_) {
    chatBtn_ = std::make_shared<KWLayoutableButton>();
    setBarButtonTouchSize(*chatBtn_);
    auto image = platform::ui::ImageAssets::shared().named("homepage_nav_ic_chat");
    // A template image is drawn in the tint colour, which lets configureTheme() recolour the icon.
    if (image) image = image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
    chatBtn_->setImage(image, ControlStateNormal);
    chatBtn_->setAccessibilityIdentifier(kChatButtonID);
    chatBtn_->addTarget(platform::weakSelf(this), ControlEventTouchUpInside,
                        weakAction(this, &KWThemedNavigationBar::didTapChatBtn));
    addSubview(chatBtn_);
    auto dot = chatRedDot();
    chatBtn_->addSubview(dot);
    dot->makeConstraints([&](ConstraintMaker& make) {
      make.top().trailing().equalTo(chatBtn_);
      make.width().height().equalTo(10);
    });
  }
  return chatBtn_;
}

const std::shared_ptr<KWCustomBadge>& KWThemedNavigationBar::chatRedDot() {
  if (!chatRedDot_) {
    chatRedDot_ = KWCustomBadge::create({}, 2);
    updateRedDot();
  }
  return chatRedDot_;
}

// Serves the plain and the bordered button. Remaking drops earlier constraints, such as the fixed
// 36 × 36 of an icon, so the button can size to its title. On a 375-point bar its right edge lands
// at 375 - 12 = 363.
void KWThemedNavigationBar::layOutRightButtonForTitle(View& button) {
  // Notes that the plain button has a position, so that layOutChatBtnIfAdded() doesn't lay it out
  // a second time.
  if (&button == rightBtn_.get()) rightBtnLaidOut_ = true;
  // A title too long for the bar (a page's own, or its address while it
  // loads) is shortened, not the control: "Close" must stay whole to be found.
  button.setContentCompressionResistancePriority(1000, platform::ui::LayoutAxis::Horizontal);
  button.remakeConstraints([&](ConstraintMaker& make) {
    make.centerY().equalTo(anchors(contentView_).centerY());
    make.trailing().equalTo(anchors(contentView_).trailing()).offset(-12);
    make.leading().greaterThanOrEqualTo(anchors(titleLabel_).trailing()).offset(5);
  });
}

// The bar has one right-hand control: a plain button (title or icon) or the
// bordered one. Each replaces the other, so they never lie on top of each
// other, and the chat button follows whichever is shown.
void KWThemedNavigationBar::addRightBarTitle(const std::string& title, Action onClick) {
  if (rightBorderedBtn_) rightBorderedBtn_->removeFromSuperview();
  auto& button = rightBtn();
  // A button swapped out earlier still exists but has no superview, so it goes back into the bar
  // before constraints tie it to contentView_.
  if (!button->superview()) addSubview(button);
  button->setTitle(title, ControlStateNormal);
  layOutRightButtonForTitle(*button);
  tapRightBtn_ = std::move(onClick);
  layOutChatBtnIfAdded();
}

void KWThemedNavigationBar::addRightBarBorderedButton(const std::string& title, Action onClick) {
  if (rightBtn_) rightBtn_->removeFromSuperview();
  auto& button = rightBorderedBtn();
  if (!button->superview()) addSubview(button);
  button->setTitle(title, ControlStateNormal);
  layOutRightButtonForTitle(*button);
  tapRightBtn_ = std::move(onClick);
  layOutChatBtnIfAdded();
}

void KWThemedNavigationBar::addRightBarIcon(std::shared_ptr<platform::ui::Image> image, Action onClick) {
  if (rightBorderedBtn_) rightBorderedBtn_->removeFromSuperview();
  auto& button = rightBtn();
  if (!button->superview()) addSubview(button);
  button->setImage(std::move(image), ControlStateNormal);
  // Keeps layOutChatBtnIfAdded() from replacing this icon layout with the title layout. On a
  // 375-point bar below a 20-point status bar the icon stands at x = 375 - 5 - 36 = 334, y = 20 +
  // (44 - 36) / 2 = 24.
  rightBtnLaidOut_ = true;
  button->remakeConstraints([&](ConstraintMaker& make) {
    make.centerY().equalTo(anchors(contentView_).centerY());
    make.trailing().equalTo(anchors(contentView_).trailing()).offset(-5);
    make.leading().greaterThanOrEqualTo(anchors(titleLabel_).trailing()).offset(5);
    make.width().height().equalTo(36);
  });
  tapRightBtn_ = std::move(onClick);
  layOutChatBtnIfAdded();
}

void KWThemedNavigationBar::addTitleImage(std::shared_ptr<platform::ui::Image> image) {
  if (!titleImageView_) {
    titleImageView_ = std::make_shared<platform::ui::ImageView>();
    titleImageView_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
    contentView_->addSubview(titleImageView_);
    titleImageView_->makeConstraints([&](ConstraintMaker& make) {
      make.centerX().equalTo(contentView_);
      make.width().lessThanOrEqualTo(200);
      make.top().bottom().equalTo(contentView_);
    });
  }
  titleImageView_->setImage(std::move(image));
  // Clears the text so that it doesn't lie over the picture, which is centred in the same place;
  // title() returns an empty string afterwards.
  setTitle("");
}

// The accessor alone makes the button without placing it; the flag records that a screen asked for
// it, and later changes on the right then move it. configureTheme() runs last because the tint is
// set there and not when the button is made.
void KWThemedNavigationBar::addChatBtn() {
  chatBtn();
  chatBtnAdded_ = true;
  layOutChatBtnIfAdded();
  configureTheme();
}

// The chat button stands 5 points left of the right-hand control that shows
// (a plain one is made when none does), and the title keeps clear of it.
void KWThemedNavigationBar::layOutChatBtnIfAdded() {
  if (!chatBtnAdded_ || !chatBtn_) return;
  std::shared_ptr<View> right;
  // A superview, not mere existence, tells which control shows, since the one replaced is kept for
  // reuse.
  if (rightBorderedBtn_ && rightBorderedBtn_->superview()) {
    right = rightBorderedBtn_;
  } else {
    auto& plain = rightBtn();
    if (!plain->superview()) addSubview(plain);
    // An empty plain button still stands at the right edge, so the chat
    // button beside it stays on the bar.
    if (!rightBtnLaidOut_) layOutRightButtonForTitle(*plain);
    right = plain;
  }
  // Remade each time because the neighbour may have changed. Next to an icon whose left edge is at
  // 334, the chat button ends at 329 and starts at 293.
  chatBtn_->remakeConstraints([&](ConstraintMaker& make) {
    make.centerY().equalTo(anchors(contentView_).centerY());
    make.trailing().equalTo(anchors(right).leading()).offset(-5);
    make.leading().greaterThanOrEqualTo(anchors(titleLabel_).trailing()).offset(5);
    make.width().height().equalTo(36);
  });
}

void KWThemedNavigationBar::didTapBackButton() {
  if (tapOnBack_) tapOnBack_();
}

void KWThemedNavigationBar::tappedRightBtn() {
  if (tapRightBtn_) tapRightBtn_();
}

void KWThemedNavigationBar::didTapChatBtn() {
  const auto& services = services_;
  if (services.navigateToChat) kw_subscribeEmpty(services.navigateToChat());
}

// The callback holds the controller weakly, as it is stored in a bar that normally sits inside
// that controller's view. It pops only when another screen lies beneath: with a stack of one the
// tap does nothing.
void KWThemedNavigationBar::setUpBackWithViewController(platform::ui::ViewController& controller) {
  std::weak_ptr<platform::ui::ViewController> weak = platform::weakSelf(&controller);
  addBackButton([weak] {
    auto screen = weak.lock();
    if (!screen) return;
    auto* navigation = screen->navigationController();
    if (navigation && navigation->viewControllers().size() > 1) navigation->popViewController(true);
  });
}

// Height and title are read once, at this call. A title the controller gets later has to be passed
// on with setTitle().
void KWThemedNavigationBar::setUpContraintsWithViewController(platform::ui::ViewController& controller) {
  auto view = controller.view();
  const double height = requiredHeight();
  makeConstraints([&](ConstraintMaker& make) {
    make.top().leading().trailing().equalTo(view);
    make.height().equalTo(height);
  });
  setTitle(controller.title());
}

void KWThemedNavigationBar::setUpConstraintsAndBackWithViewController(
    platform::ui::ViewController& controller) {
  setUpBackWithViewController(controller);
  setUpContraintsWithViewController(controller);
}

// Does nothing until the bordered button has been made. The normal title colour comes from the
// theme, while the pressed colours are the same in every theme.
void KWThemedNavigationBar::configureRightBorderedButtonTheme() {
  if (!rightBorderedBtn_) return;
  const auto& common = *kwAppThemeOf(this)->common();
  rightBorderedBtn_->setTitleColor(common.primaryTextColor(), ControlStateNormal);
  rightBorderedBtn_->setTitleColor(Color::whiteColor(), ControlStateHighlighted);
  rightBorderedBtn_->setBackgroundColorForState(Color::clear(), ControlStateNormal);
  rightBorderedBtn_->setBackgroundColorForState(Color::fromRGBHex(0xfa4f4f), ControlStateHighlighted);
}

void KWThemedNavigationBar::configureTheme() {
  const auto theme = kwAppThemeOf(this);
  const auto& common = *theme->common();
  bottomSeperator_->setBackgroundColor(common.separatorColor());
  // Has to come before the colours are used below, because a default set still holds those of the
  // former theme. A fixed set stays as it is. Where it lacks a colour, the background becomes
  // clear, the plain button takes the theme's text colour, and the title label keeps the colour it
  // had.
  if (colors_->isDefault()) colors_ = defaultColors(*theme);
  setBackgroundColor(colors_->bgColor.value_or(Color::clear()));
  if (rightBtn_) {
    rightBtn_->setTitleColor(colors_->titleColor.value_or(common.primaryTextColor()), ControlStateNormal);
  } else if (rightBorderedBtn_) {
    configureRightBorderedButtonTheme();
  }
  if (chatBtn_ && colors_->backButtonColor) chatBtn_->setTintColor(colors_->backButtonColor);
  if (colors_->titleColor) titleLabel_->setTextColor(*colors_->titleColor);
  const auto attributes = KWTheme::navigationBarTitleTextAttributes();
  if (attributes.font) titleLabel_->setFont(*attributes.font);
}

}  // namespace tolvan
