/*
 * Lays out the wheel, the rules link and the history button in a scroll view and connects them to
 * a view model. Construction has two stages: the constructor builds the subviews, then
 * initWithFrame adds what needs a shared pointer to the view, namely tap actions, view model and
 * theme registration. A game id set afterwards goes to the view model, which drives the wheel and
 * calls back here for alerts. History taps leave through a signal, while taps on the rules link
 * are handled here.
 */
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawView.h"

#include <algorithm>
#include <vector>

#include "luckydraw/screens/scriptui/KWRCTLuckyDrawViewModel.h"
#include "luckydraw/views/KWLuckyDrawDisclaimerView.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawCongratsAlertController.h"
#include "luckydraw/views/scriptui/KWRCTSpinnerSlice.h"
#include "luckydraw/views/scriptui/KWRCTSpinnerView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/ports/KWNavigator.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWColorAdditions.h"
#include "ui/views/KWScale.h"

namespace tolvan {

namespace {

// Colours of the slices shown before a game's own arrive, one slice for each entry.
const char* const kPlaceholderColours[] = {"#5E2BE2", "#9FCE39", "#35AEE7", "#F33E3E", "#FFD236", "#FD6236"};
constexpr double kWheelSide = 277;
constexpr double kHistoryRight = 11;
constexpr double kHistoryTop = 15;
constexpr double kDisclaimerSideGap = 10;

// The smallest phones (shorter side at most 320, longer under 568 points).
bool isSmallestScreen() {
  const auto size = platform::ui::Screen::main().bounds().size;
  // Comparing the shorter and longer sides gives the same answer in both orientations: 320 x 480
  // counts as smallest, 320 x 568 does not, because the longer side must stay under 568.
  const double shorter = std::min(size.width, size.height);
  const double longer = std::max(size.width, size.height);
  return shorter <= 320 && longer < 568;
}

}  // namespace

std::shared_ptr<KWRCTLuckyDrawView> KWRCTLuckyDrawView::initWithFrame(const platform::ui::Rect& frame,
                                                                      KWScreenContext context) {
  // The context is copied here because it is needed again for the view model below. The tap
  // actions hold the view weakly, since the view owns the buttons and a strong capture would keep
  // it alive for good.
  auto view = std::make_shared<KWRCTLuckyDrawView>(frame, context);
  std::weak_ptr<KWRCTLuckyDrawView> weak = view;
  view->historyTap_ = view->historyButton_->addAction(platform::ui::ControlEventTouchUpInside,
                                                      [weak](platform::ui::Control&) {
                                                        if (auto self = weak.lock())
                                                          self->didTapHistory_.sendNext({});
                                                      });
  view->disclaimerTap_ =
      view->disclaimer_->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->didTapDisclaimer();
      });
  view->setViewModel(KWRCTLuckyDrawViewModel::initWithLuckyDrawView(view, std::move(context)));
  // Uses the view's own context, as the parameter has been moved into the view model by now.
  kwRegisterThemeable(view->context_, view);
  view->configureTheme();
  return view;
}

// Sets up content only: frames come from layoutSubviews and colours from configureTheme. A view
// made by this constructor alone has no view model and no tap actions, so use initWithFrame.
KWRCTLuckyDrawView::KWRCTLuckyDrawView(const platform::ui::Rect& frame, KWScreenContext context)
    : View(frame),
      context_(std::move(context)),
      scrollView_(std::make_shared<platform::ui::ScrollView>()),
      spinnerView_(KWRCTSpinnerView::initWithFrame(frame)),
      disclaimer_(platform::ui::Button::make()),
      historyButton_(platform::ui::Button::make()) {
  addSubview(scrollView_);
  spinnerView_->setClipsToBounds(true);
  std::vector<KWRCTSpinnerSlice> placeholders;
  // A colour that fails to parse becomes clear instead of being skipped, which keeps the number of
  // slices.
  for (const char* colour : kPlaceholderColours)
    placeholders.push_back(
        {std::nullopt, colorFromHexString(colour).value_or(platform::ui::Color::clear()), ""});
  spinnerView_->setSlices(std::move(placeholders));
  scrollView_->addSubview(spinnerView_);
  disclaimer_->setTitle(kwPhraseOf(context_, "ky_luckydraw_footer_info_label"));
  disclaimer_->titleLabel()->setFont(KWTheme::fontOfSize(12));
  disclaimer_->titleLabel()->setTextAlignment(platform::ui::TextAlignment::Center);
  disclaimer_->setAccessibilityIdentifier(kDisclaimerID);
  scrollView_->addSubview(disclaimer_);
  auto record = platform::ui::ImageAssets::shared().named("luckyspin_nav_ic_record");
  // Template rendering lets the tint set in configureTheme colour the icon. If the asset is
  // missing, the button gets a null image.
  historyButton_->setImage(
      record ? record->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate) : nullptr);
  historyButton_->setAccessibilityIdentifier(kHistoryButtonID);
  scrollView_->addSubview(historyButton_);
}

// Without a view model the id is only stored, and setViewModel does not start the pipelines later,
// so the model has to be in place first.
void KWRCTLuckyDrawView::setGameID(uint32_t gameID) {
  gameID_ = gameID;
  if (viewModel_) viewModel_->setUpPipelinesWithGameID(gameID);
}

// Hands the model's countdown to the wheel. A null model is stored too, but leaves the wheel with
// the countdown it had.
void KWRCTLuckyDrawView::setViewModel(std::shared_ptr<KWRCTLuckyDrawViewModel> viewModel) {
  viewModel_ = std::move(viewModel);
  if (viewModel_) spinnerView_->setUpWithCountDownTime(viewModel_->countDownTimeValues());
}

void KWRCTLuckyDrawView::showCongratsAlertWithAttempt(
    const std::shared_ptr<KWLuckyDrawHistoryObject>& entry) {
  present(KWRCTLuckyDrawCongratsAlertController::initWithResult(entry));
}

void KWRCTLuckyDrawView::showGameNotAvailableAlert() {
  present(
      KWAlertViewController::alertWithMessage(kwPhraseOf(context_, "ky_hud_lucky_draw_game_not_available")));
}

void KWRCTLuckyDrawView::present(const std::shared_ptr<platform::ui::ViewController>& controller) {
  // The alerts bring their buttons; one given none gets its OK as it loads.
  auto navigator = context_.findPort<KWNavigator>();
  // With no navigator, or no screen in front, the controller is dropped without notice and nothing
  // is shown.
  auto* front = navigator ? navigator->frontMostPresentedViewController() : nullptr;
  if (front) front->presentViewController(controller, true);
}

void KWRCTLuckyDrawView::didTapDisclaimer() {
  // The rules view starts with an empty frame and takes its width from the alert's content width.
  auto rules = std::make_shared<KWLuckyDrawDisclaimerView>(platform::ui::Rect{});
  rules->configureWidth(KWAlertViewController::contentWidth());
  present(KWAlertViewController::alertWithCustomView(rules));
}

// Reads the theme anew on each call, so it can be run again whenever the theme changes.
void KWRCTLuckyDrawView::configureTheme() {
  const auto& common = *kwAppThemeOf(context_)->common();
  scrollView_->setBackgroundColor(common.bgColor());
  disclaimer_->setTitleColor(common.primaryLighterTextColor());
  historyButton_->setTintColor(common.colorIconTint());
}

// Places everything from the current bounds, top to bottom, because the link's position depends on
// the wheel's frame and the content height on the link's. With a width of 375 and a wheel side of
// 277, the wheel's left edge is (375 - 277) / 2 = 49; with a top of 70 it ends at 347.
void KWRCTLuckyDrawView::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  scrollView_->setFrame(bounds());
  const double side = KWScale::scaleCGFloatWidth(kWheelSide);
  const double top = isSmallestScreen() ? 20 : 70;
  spinnerView_->setFrame({(w - side) / 2, top, side, side});
  // The rules link sits in the middle of the space under the wheel.
  const double maxWidth = std::max(0.0, w - 2 * kDisclaimerSideGap);
  auto fit = disclaimer_->sizeThatFits({maxWidth, h});
  const double width = std::min(fit.width, maxWidth);
  const double below = spinnerView_->frame().maxY();
  // For a height of 667, a wheel ending at 347 and a link 20 high, the gap is (667 - 347 - 20) / 2
  // = 150. For a height of 300 the formula gives -33.5, so the minimum of 1 keeps the link below
  // the wheel.
  const double gap = std::max(1.0, (h - below - fit.height) / 2);
  disclaimer_->setFrame({(w - width) / 2, below + gap, width, fit.height});
  auto icon = historyButton_->sizeThatFits({w, h});
  historyButton_->setFrame({w - kHistoryRight - icon.width, kHistoryTop, icon.width, icon.height});
  // The content ends at the link's bottom edge. In the 300-point case that is 347 + 1 + 20 = 368,
  // more than the view's height, so the link is reached by scrolling.
  scrollView_->setContentSize({w, disclaimer_->frame().maxY()});
}

}  // namespace tolvan
