/*
 * Builds and lays out a strip of attachment buttons, a word counter, a separator and a send
 * button, and passes taps to a weakly held delegate. `create` constructs the bar, connects the
 * send action, applies the config and registers for themes, in that order. A new count, limit,
 * config or inset is stored and then marks the layout as stale; `layoutSubviews` places the parts
 * around `contentMidY`. While the tutorial window exists, the same pass also moves its marks and
 * bubble over the buttons.
 */
#include "ui/views/KWContentCreateBottomBar.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <limits>

#include "platform/ui/Application.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/views/KWPopoverTriangleView.h"
#include "ui/views/KWScale.h"

namespace tolvan {

using platform::ui::Rect;

namespace {
// Passed as the available size when measuring, so that a label reports what its text needs.
constexpr double kUnbounded = std::numeric_limits<double>::max();
}

// Leaves `config_` null. Theming and the counter text both read it, so `setConfig` has to run
// before either of them.
KWContentCreateBottomBar::KWContentCreateBottomBar() : View(Rect{}) {
  topDivider_ = std::make_shared<View>();
  addSubview(topDivider_);
  lblWordCount_ = std::make_shared<platform::ui::Label>();
  lblWordCount_->setTextAlignment(platform::ui::TextAlignment::Right);
  lblWordCount_->setBackgroundColor(platform::ui::Color::clear());
  addSubview(lblWordCount_);
  separator_ = std::make_shared<View>();
  addSubview(separator_);
  sendBtn_ = std::make_shared<KWLayoutableButton>();
  sendBtn_->setBackgroundColor(platform::ui::Color::clear());
  sendBtn_->titleLabel()->setFont(KWTheme::fontOfSize(14));
  sendBtn_->setTitle(kwPhraseOf(this, "ky_bt_send"), platform::ui::ControlStateNormal);
  // The button starts at y = 0 and has the bar's full height, so the bar's `contentMidY` is also
  // valid in the button's own coordinates.
  sendBtn_->setLayoutBlock([this](KWLayoutableButton& button) {
    const auto& label = button.titleLabel();
    const auto fit = label->sizeThatFits({kUnbounded, kUnbounded});
    label->setFrame(
        {(button.bounds().width() - fit.width) / 2, contentMidY() - fit.height / 2, fit.width, fit.height});
  });
  // Sending stays off until the editor calls `updateSendEnabled(true)`.
  sendBtn_->setEnabled(false);
  addSubview(sendBtn_);
}

std::shared_ptr<KWContentCreateBottomBar> KWContentCreateBottomBar::create(
    std::shared_ptr<KWContentCreateBottomBarConfig> config,
    std::weak_ptr<KWContentCreateBottomBarDelegate> delegate) {
  auto bar = std::make_shared<KWContentCreateBottomBar>();
  bar->delegate_ = std::move(delegate);
  // The send action holds the bar weakly, since the bar owns the button that holds the action; a
  // strong pointer would form a cycle and keep both alive.
  std::weak_ptr<KWContentCreateBottomBar> weak = bar;
  bar->lifetime_.add(
      bar->sendBtn_->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->tappedSend();
      }));
  bar->setConfig(std::move(config));
  kwRegisterThemeable(bar.get(), bar);
  bar->configureTheme();
  return bar;
}

double KWContentCreateBottomBar::paddingSize() {
  return KWScale::screenType() == 0 ? 10 : 14;
}

void KWContentCreateBottomBar::setConfig(std::shared_ptr<KWContentCreateBottomBarConfig> config) {
  // A null config becomes a default one with no elements, so `config_` is non-null from here on.
  config_ = config ? std::move(config) : std::make_shared<KWContentCreateBottomBarConfig>();
  for (const auto& button : elements_) button->removeFromSuperview();
  elements_.clear();
  // Replacing the Lifetime destroys the one that held the previous buttons' actions.
  elementLifetime_ = std::make_unique<platform::Lifetime>();
  for (int64_t type : config_->elements) {
    auto button = std::make_shared<KWLayoutableButton>();
    button->setImage(KWContentCreateBottomBarConfig::imageForElementType(type),
                     platform::ui::ControlStateNormal);
    button->setLayoutImageView([this](KWLayoutableButton& b) {
      return Rect{b.bounds().width() / 2 - kIconSide / 2, contentMidY() - kIconSide / 2, kIconSide,
                  kIconSide};
    });
    // `setEnabled` finds a button by this tag.
    button->setTag(type);
    // The bar owns the buttons, so the action may reach it without a weak reference.
    elementLifetime_->add(button->addAction(platform::ui::ControlEventTouchUpInside,
                                            [this, type](platform::ui::Control&) { tappedElement(type); }));
    addSubview(button);
    elements_.push_back(std::move(button));
  }
  // A visible tutorial gets marks for the new buttons, one per button.
  if (tutorialView_) addTutorialMarks();
  lblWordCount_->setFont(config_->fontWordCount());
  // The new buttons have no tint yet, and the counter's colours come from the new config, so
  // theming runs again here.
  configureTheme();
  setNeedsLayout();
}

// Reads the colours afresh from the current theme and config. The counter carries its colours
// inside its attributed text, so it has to be rebuilt rather than recoloured.
void KWContentCreateBottomBar::configureTheme() {
  const auto theme = kwAppThemeOf(this);
  topDivider_->setBackgroundColor(theme->common()->separatorColor());
  for (const auto& button : elements_) button->setTintColor(theme->common()->colorIconTint());
  setBackgroundColor(config_->colorBackground(*theme));
  separator_->setBackgroundColor(config_->colorSeparator(*theme));
  sendBtn_->setTitleColor(config_->colorSendEnabled(*theme), platform::ui::ControlStateNormal);
  sendBtn_->setTitleColor(config_->colorSendDisabled(*theme), platform::ui::ControlStateDisabled);
  updateWordCountLbl();
}

void KWContentCreateBottomBar::updateWordCount(uint64_t count) {
  wordCount_ = count;
  updateWordCountLbl();
}

void KWContentCreateBottomBar::updateWordLimit(uint64_t limit) {
  wordLimit_ = limit;
  updateWordCountLbl();
}

// Stores both values before the one rebuild, so no text is made from a new count and an old limit.
void KWContentCreateBottomBar::updateWordCount(uint64_t count, uint64_t limit) {
  wordCount_ = count;
  wordLimit_ = limit;
  updateWordCountLbl();
}

void KWContentCreateBottomBar::updateWordCountLbl() {
  // The largest 64-bit value has 20 digits; with the slash and the terminator that makes 22
  // characters, which fits.
  char count[24];
  char limit[24];
  std::snprintf(count, sizeof count, "%" PRIu64, wordCount_);
  std::snprintf(limit, sizeof limit, "/%" PRIu64, wordLimit_);
  const auto theme = kwAppThemeOf(this);
  platform::ui::TextAttributes countAttrs;
  countAttrs.foregroundColor = config_->colorWordCount(*theme);
  platform::ui::TextAttributes limitAttrs;
  limitAttrs.foregroundColor = config_->colorWordLimit(*theme);
  // Count and limit are separate runs so that each keeps its own colour; the slash belongs to the
  // limit's run.
  platform::ui::AttributedString text(count, countAttrs);
  text.append(platform::ui::AttributedString(limit, limitAttrs));
  lblWordCount_->setAttributedText(std::move(text));
  setNeedsLayout();
}

void KWContentCreateBottomBar::updateSendEnabled(bool enabled) {
  sendBtn_->setEnabled(enabled);
}

void KWContentCreateBottomBar::setEnabled(bool enabled, int64_t elementType) {
  // With duplicate types the search stops at the leftmost button, because `elements_` is in
  // display order.
  auto it = std::find_if(elements_.begin(), elements_.end(),
                         [&](const auto& b) { return b->tag() == elementType; });
  if (it != elements_.end()) (*it)->setEnabled(enabled);
}

void KWContentCreateBottomBar::tappedElement(int64_t type) {
  // The delegate is locked for the length of the call; if it is already gone, the tap is dropped.
  if (auto d = delegate_.lock()) d->contentCreateBottomBarDidTapElement(*this, type);
}

void KWContentCreateBottomBar::tappedSend() {
  if (auto d = delegate_.lock()) d->contentCreateBottomBarDidTapSend(*this);
}

void KWContentCreateBottomBar::setBottomInset(double inset) {
  bottomInset_ = inset;
  // The buttons centre on the bar's content height, which their own frames don't show.
  for (const auto& button : elements_) button->setNeedsLayout();
  sendBtn_->setNeedsLayout();
  setNeedsLayout();
}

void KWContentCreateBottomBar::setHideTopDivider(bool hide) {
  hideTopDivider_ = hide;
  topDivider_->setHidden(hide);
}

// For a bar 80 high with an inset of 34 this gives (80 - 34) / 2 = 23. The button layout blocks
// call it too, so icons, send title, separator and counter share one line.
double KWContentCreateBottomBar::contentMidY() const {
  return (bounds().height() - bottomInset_) / 2;
}

// Works from left to right, with `x` as the right edge of the last element button. With a padding
// of 14 each button is 2 * 14 + 23 = 51 wide, so two buttons end at 102 and the counter starts
// there. The send button and the separator are placed from the right edge before the counter,
// which takes the room left between them.
void KWContentCreateBottomBar::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().width();
  const double h = bounds().height();
  const double p = paddingSize();
  const double mid = contentMidY();
  topDivider_->setFrame({0, 0, w, KWTheme::pixel()});
  double x = 0;
  double marksTop = 0;
  for (size_t i = 0; i < elements_.size(); ++i) {
    const auto& button = elements_[i];
    button->setFrame({x, 0, 2 * p + kIconSide, h});
    x = button->frame().maxX();
    if (tutorialWindow_ && i < tutorialElements_.size()) {
      // The marks live in another window, so the button's frame is converted to that window's
      // coordinates first.
      const Rect inWindow = convertRect(button->frame(), tutorialWindow_.get());
      const Rect mark{inWindow.midX() - kIconSide / 2, inWindow.midY() - kIconSide / 2, kIconSide, kIconSide};
      tutorialElements_[i]->setFrame(mark);
      tutorialElementBlink_[i]->setFrame({mark.maxX(), mark.minY() - 5, 10, 10});
      // The buttons share one top and height, so each mark yields the same value.
      marksTop = mark.minY();
    }
  }
  sendBtn_->setFrame({w - kSendWidth, 0, kSendWidth, h});
  separator_->setFrame({sendBtn_->frame().minX() - 1, mid - kSeparatorHeight / 2, 1, kSeparatorHeight});
  const double lh = lblWordCount_->sizeThatFits({kUnbounded, kUnbounded}).height;
  // A bar too narrow for its buttons gets an empty counter, not a negative width.
  lblWordCount_->setFrame({x, mid - lh / 2, std::max(0.0, separator_->frame().minX() - x - p), lh});
  // Runs after the loop because the bubble is positioned from the marks' top edge.
  if (tutorialWindow_) layoutTutorialBubble(marksTop);
}

// Measures the text first, then sizes the bubble around it. The label, bubble, emoticon and
// triangle must already exist.
void KWContentCreateBottomBar::layoutTutorialBubble(double marksTop) {
  const double p = paddingSize();
  const double bubbleWidth = std::max(0.0, bounds().width() - 2 * p);
  const double textWidth = std::max(0.0, bubbleWidth - 24);
  const auto fit = lblTutorial_->sizeThatFits({textWidth, kUnbounded});
  // Limiting the text to one line gives the height to compare with the wrapped height; equal
  // heights mean that the text didn't wrap.
  const double oneLine = lblTutorial_->textRectForBounds({0, 0, textWidth, kUnbounded}, 1).height();
  const double w = std::min(textWidth, fit.width);
  // The emoji takes 30 points plus a gap of 12. In a bubble 347 wide the text may use 323, so the
  // emoji appears only for a single line of at most 281; a wider text gets the whole width.
  const bool emoji = fit.height == oneLine && textWidth >= w + 30 + 12;
  const double side = emoji ? 30 : 0;
  // The label starts at 20, so its middle is at 20 + half its height; subtracting 15 centres a
  // 30-point emoji on it.
  tutorialEmoticon_->setFrame({12, fit.height / 2 + 20 - 15, side, side});
  lblTutorial_->setFrame({emoji ? tutorialEmoticon_->frame().maxX() + 12 : 12, 20, w, fit.height});
  const double textBottom = lblTutorial_->frame().maxY();
  // The bubble's bottom lies 18 above the marks: 6 for the triangle and a gap of 12.
  tutorialBubble_->setFrame({p, marksTop - (textBottom + 20) - 12 - 6, bubbleWidth, textBottom + 20});
  tutorialTriangle_->setFrame({tutorialBubble_->frame().minX() + 24, tutorialBubble_->frame().maxY(), 10, 6});
}

// Needs `tutorialView_`. Adds one mark and one blink per config element, in button order, because
// the layout uses a button's index for both lists. A type without a tutorial image still gets a
// mark, which keeps the indexes matched.
void KWContentCreateBottomBar::addTutorialMarks() {
  for (const auto& v : tutorialElements_) v->removeFromSuperview();
  for (const auto& v : tutorialElementBlink_) v->removeFromSuperview();
  tutorialElements_.clear();
  tutorialElementBlink_.clear();
  for (int64_t type : config_->elements) {
    auto mark = std::make_shared<platform::ui::ImageView>(
        KWContentCreateBottomBarConfig::tutorialImageForElementType(type));
    tutorialView_->addSubview(mark);
    tutorialElements_.push_back(std::move(mark));
    auto blink = std::make_shared<platform::ui::ImageView>(
        platform::ui::ImageAssets::shared().named("homepage_nav_img_guide_yellowline"));
    tutorialView_->addSubview(blink);
    tutorialElementBlink_.push_back(std::move(blink));
  }
}

// Creates the window, the dimmed view, the marks and the bubble's parts, and only then asks for a
// layout. `layoutSubviews` treats a non-null `tutorialWindow_` as a sign that all these parts
// exist, so no layout may run in between.
void KWContentCreateBottomBar::addTutorialView() {
  if (tutorialWindow_) return;  // one overlay at a time
  auto* key = platform::ui::Application::shared().keyWindow();
  // The overlay takes the key window's bounds, or the screen's size when no window is key.
  const Rect screen = key ? key->bounds() : Rect{0, 0, KWScale::screenWidth(), KWScale::screenHeight()};
  tutorialWindow_ = std::make_shared<platform::ui::Window>(screen);
  tutorialWindow_->setWindowLevel(platform::ui::kWindowLevelStatusBar);
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  // The recognizer belongs to a window that the bar owns, so a strong pointer here would be a
  // cycle.
  auto weak = platform::weakSelf(this);
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->completeTutorial();
  });
  tutorialWindow_->addGestureRecognizer(tap);
  tutorialView_ = std::make_shared<View>(screen);
  tutorialView_->setBackgroundColor(platform::ui::Color::white(0, 0.35));
  tutorialWindow_->addSubview(tutorialView_);
  addTutorialMarks();
  const auto& popover = *kwAppThemeOf(this)->popover();
  tutorialBubble_ = std::make_shared<View>();
  tutorialBubble_->setBackgroundColor(popover.bgColor());
  tutorialBubble_->layer()->setCornerRadius(3);
  tutorialBubble_->setClipsToBounds(true);
  tutorialView_->addSubview(tutorialBubble_);
  tutorialEmoticon_ = std::make_shared<platform::ui::ImageView>(
      platform::ui::ImageAssets::shared().named("homepage_nav_img_guide_emoji"));
  tutorialBubble_->addSubview(tutorialEmoticon_);
  lblTutorial_ = std::make_shared<platform::ui::Label>();
  lblTutorial_->setText(kwPhraseOf(this, "ky_comment_bottom_bar_tutorial"));
  lblTutorial_->setNumberOfLines(0);
  lblTutorial_->setTextColor(popover.primaryTextColor());
  lblTutorial_->setFont(KWTheme::fontOfSize(12));
  tutorialBubble_->addSubview(lblTutorial_);
  tutorialTriangle_ = std::make_shared<KWPopoverTriangleView>();
  tutorialTriangle_->setFillColor(popover.bgColor());
  tutorialTriangle_->setFlipped(true);
  tutorialView_->addSubview(tutorialTriangle_);
  // Positions the marks and the bubble before the window is shown.
  setNeedsLayout();
  layoutIfNeeded();
  tutorialWindow_->makeKeyAndVisible();
}

// Does nothing when no tutorial is showing. Clearing the window stops the overlay part of the
// layout and lets `addTutorialView` run again; clearing the view stops `setConfig` from adding
// marks.
void KWContentCreateBottomBar::completeTutorial() {
  if (!tutorialWindow_) return;
  tutorialWindow_->setHidden(true);
  tutorialWindow_.reset();
  tutorialView_.reset();
  tutorialElements_.clear();
  tutorialElementBlink_.clear();
}

}  // namespace tolvan
