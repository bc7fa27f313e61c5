/*
 * Lays the page out below a status strip and gives that space to the base screen's bar when a load
 * fails. The state decides both looks: setState hides or shows the strip and asks for a layout,
 * and the layout reads the same state to hide the bar and place the page, or to keep what the base
 * laid out.
 */
#include "web/screens/KWGameAssistViewController.h"

#include <algorithm>

#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/webview/WebContentView.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWThemedNavigationBar.h"

namespace tolvan {
namespace {

KWWebViewController::Options assistOptions() {
  KWWebViewController::Options options;
  options.useURLAsFallbackTitle = false;
  return options;
}

}  // namespace

KWGameAssistViewController::KWGameAssistViewController(KWScreenContext context)
    : KWWebViewController(std::move(context), assistOptions()) {}

platform::ui::StatusBarStyle KWGameAssistViewController::preferredStatusBarStyle() const {
  return state() == 1 ? platform::ui::StatusBarStyle::Default : platform::ui::StatusBarStyle::LightContent;
}

uint32_t KWGameAssistViewController::supportedInterfaceOrientations() const {
  return platform::ui::InterfaceOrientationMaskPortrait;
}

void KWGameAssistViewController::viewDidLoad() {
  // Set first, so that the base viewDidLoad builds its bar with this title.
  KWWebViewController::setTitle(kwPhraseOf(this, "ky_lbl_drell_assist"));
  KWWebViewController::viewDidLoad();
  statusBarOverlay_ = std::make_shared<platform::ui::View>();
  statusBarOverlay_->setBackgroundColor(platform::ui::Color::black());
  statusBarOverlay_->setAccessibilityIdentifier(kStatusBarOverlayID);
  view()->addSubview(statusBarOverlay_);
  if (auto* scroll = provider()->scrollView()) scroll->setBounces(false);
  // The base viewDidLoad has already called setState, but before the strip existed; this repeats
  // it for the strip.
  setState(state());
}

void KWGameAssistViewController::viewWillLayoutSubviews() {
  KWWebViewController::viewWillLayoutSubviews();
  if (!statusBarOverlay_) return;
  const auto size = view()->bounds().size;
  const double statusBar = platform::ui::Screen::main().statusBarHeight();
  statusBarOverlay_->setFrame({0, 0, size.width, statusBar});
  // The base screen makes its bar anew when the title changes.
  if (navBar()) navBar()->setHidden(!showsBar());
  // In the error state the base screen's bar sits at the top, and the base
  // layout stands.
  if (showsBar()) return;
  const double bottom = platform::ui::Screen::main().safeAreaInsets().bottom;
  // With a status bar of 20 and a bottom inset of 34, a 375 × 667 view gives {0, 20, 375, 613}.
  const platform::ui::Rect page{0, statusBar, size.width, std::max(0.0, size.height - statusBar - bottom)};
  provider()->view()->setFrame(page);
  if (errorView()) errorView()->setFrame(page);
}

void KWGameAssistViewController::setState(unsigned state) {
  KWWebViewController::setState(state);
  // States other than 0 and 1 reach the base only.
  if (!isViewLoaded() || (state != 0 && state != 1)) return;
  if (statusBarOverlay_) statusBarOverlay_->setHidden(state == 1);
  view()->setNeedsLayout();
  setNeedsStatusBarAppearanceUpdate();
}

}  // namespace tolvan
