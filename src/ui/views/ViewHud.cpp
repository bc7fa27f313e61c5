/*
 * Turns short calls from screens into the right XJProgressHUD or announcement call. The controller
 * forms pass their root view to the view forms, so both follow the same rules. Loading calls first
 * ask loadingGuard and do nothing if a loading HUD is already up, while messages are measured to
 * choose between the main and the details label. The window forms look up the key window at each
 * call and skip the guard.
 */
#include "ui/views/ViewHud.h"

#include <cmath>

#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWAnnouncementHUD.h"
#include "ui/views/XJProgressHUD.h"
#include "util/ui/TextMeasuring.h"

namespace tolvan {

using platform::ui::View;

namespace {

// A running loading HUD stays as it is.
bool loadingGuard(const View& view) {
  // The cast gives null both when the view has no HUD and when its HUD is a plain platform one, so
  // in either case the caller goes on and shows its own.
  auto* hud = dynamic_cast<XJProgressHUD*>(platform::ui::ProgressHUD::HUDForView(view));
  return hud && hud->isLoadingHUD();
}

}  // namespace

void hudShowLoadingInView(View& view) {
  if (loadingGuard(view)) return;
  XJProgressHUD::showLoadingHUD(kwPhraseOf(&view, "ky_hud_loading"), view);
}

void hudShowLoadingInViewWithoutTimeout(View& view) {
  if (loadingGuard(view)) return;
  // A delay of 0 means that no hide is scheduled, so the caller must hide the HUD itself. If a
  // timed loading HUD is already up, the guard keeps it together with its time limit.
  XJProgressHUD::showLoadingHUD(kwPhraseOf(&view, "ky_hud_loading"), view, 0);
}

void hudShowLoadingInViewWithoutText(View& view) {
  if (loadingGuard(view)) return;
  XJProgressHUD::showLoadingHUDWithoutTextInView(view);
}

void hudHideInView(View& view) {
  // Not limited to loading HUDs: a success or error box on the view is dismissed too.
  XJProgressHUD::dismissHUDInView(view);
}

void hudShowSuccessInView(View& view, const std::string& message) {
  if (ableToFeedMessageInOneLine(message)) {
    XJProgressHUD::showSuccessHUD(message, view);
  } else {
    // With no main text the whole message goes to the details label.
    XJProgressHUD::showSuccessHUD(std::nullopt, message, view);
  }
}

void hudShowErrorInView(View& view, const std::string& message) {
  if (ableToFeedMessageInOneLine(message)) {
    XJProgressHUD::showErrorHUD(message, view);
  } else {
    XJProgressHUD::showErrorHUD(std::nullopt, message, view);
  }
}

void hudShowAnnouncement(View& view, const platform::ui::AttributedString& text,
                         const platform::ui::AttributedString& subText, int64_t alignment) {
  // Removed without animation, so that an old box does not fade out behind the banner.
  platform::ui::ProgressHUD::hideAllHUDsForView(view, false);
  KWAnnouncementHUD::showHUDInView(view, text, subText, alignment);
}

void hudShowAnnouncement(View& view, const platform::ui::AttributedString& text,
                         const platform::ui::AttributedString& subText, int64_t alignment, double padding,
                         bool expandToMaxWidth) {
  platform::ui::ProgressHUD::hideAllHUDsForView(view, false);
  KWAnnouncementHUD::showHUDInView(view, text, subText, alignment, padding, expandToMaxWidth);
}

void hudShowLoadingInView(platform::ui::ViewController& c) {
  hudShowLoadingInView(*c.view());
}
void hudShowLoadingInViewWithoutTimeout(platform::ui::ViewController& c) {
  hudShowLoadingInViewWithoutTimeout(*c.view());
}
void hudShowLoadingInViewWithoutText(platform::ui::ViewController& c) {
  hudShowLoadingInViewWithoutText(*c.view());
}
void hudHideInView(platform::ui::ViewController& c) {
  hudHideInView(*c.view());
}
void hudShowSuccessInView(platform::ui::ViewController& c, const std::string& m) {
  hudShowSuccessInView(*c.view(), m);
}
void hudShowErrorInView(platform::ui::ViewController& c, const std::string& m) {
  hudShowErrorInView(*c.view(), m);
}

void hudShowLoadingInWindow() {
  if (auto* window = platform::ui::Application::shared().keyWindow()) {
    XJProgressHUD::showLoadingHUD(kwPhraseOf(window, "ky_hud_loading"), *window);
  }
}

void hudHideInWindow() {
  if (auto* window = platform::ui::Application::shared().keyWindow())
    XJProgressHUD::dismissHUDInView(*window);
}

bool ableToFeedMessageInOneLine(const std::string& message) {
  const auto font = platform::ui::Font::boldSystemFont(16);
  // The height of 1e9 is in effect unlimited, so the text wraps at 240 and its full height is
  // measured.
  const auto size = rectSizeWithFont(message, font, {240, 1e9});
  const double lineHeight = platform::ui::TextMeasurer::current().metrics(font).lineHeight;
  // Rounding up allows for a measured height given in whole points. With a line height of 19.1 the
  // limit is 20: one line passes, two lines at about 38 do not.
  return size.height <= std::ceil(lineHeight);
}

}  // namespace tolvan
