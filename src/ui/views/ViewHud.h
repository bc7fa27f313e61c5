#pragma once
// One-line HUD operations on any view (the HUD covers the view itself) and
// on any screen (its root view; the window forms use the key window). The
// loading forms keep a running loading HUD as it is: its text and its
// remaining time. Messages that fit one line at 240 points are the box's
// main text, longer ones its details text.

#include <cstdint>
#include <string>

#include "platform/ui/Forward.h"

namespace tolvan {

void hudShowLoadingInView(platform::ui::View& view);
void hudShowLoadingInViewWithoutTimeout(platform::ui::View& view);
void hudShowLoadingInViewWithoutText(platform::ui::View& view);
void hudHideInView(platform::ui::View& view);
void hudShowSuccessInView(platform::ui::View& view, const std::string& message);
void hudShowErrorInView(platform::ui::View& view, const std::string& message);
// Clears the view's progress HUDs at once, then shows the announcement banner.
void hudShowAnnouncement(platform::ui::View& view, const platform::ui::AttributedString& text,
                         const platform::ui::AttributedString& subText, int64_t alignment);
void hudShowAnnouncement(platform::ui::View& view, const platform::ui::AttributedString& text,
                         const platform::ui::AttributedString& subText, int64_t alignment, double padding,
                         bool expandToMaxWidth);

void hudShowLoadingInView(platform::ui::ViewController& controller);
void hudShowLoadingInViewWithoutTimeout(platform::ui::ViewController& controller);
void hudShowLoadingInViewWithoutText(platform::ui::ViewController& controller);
void hudHideInView(platform::ui::ViewController& controller);
void hudShowSuccessInView(platform::ui::ViewController& controller, const std::string& message);
void hudShowErrorInView(platform::ui::ViewController& controller, const std::string& message);

// No loading guard: a second call replaces the window's HUD. Nothing without a key window.
void hudShowLoadingInWindow();
void hudHideInWindow();

// Bold system font of 16 in a width of 240: at most one line high.
bool ableToFeedMessageInOneLine(const std::string& message);

}  // namespace tolvan
