#pragma once
// The theme manager, the phrase table and the deployment configuration a
// screen, view or cell reads: those of its hub, reached through the screen's
// context or, for a view or cell, the context of the window it is in
// (ui/screens/KWWindowScreenContext.h), as it reaches its hub's bus. Two hubs
// in one process that were each handed their own (KWClientStream::Options)
// draw and word their screens each with theirs.
//
// Where there is no hub to ask (a view not yet in a window, a screen of a
// subsystem's test made without a hub, a hub made without them, as the app's
// own is) they are the app's: one theme, one phrase table and one
// configuration per process, as the desktop shows one window in one locale.
//
//   auto themes = kwThemesOf(context_);          // a screen
//   auto language = kwLanguageOf(this);          // a view in its window

#include <memory>

namespace platform {
class Configuration;
}
namespace platform::ui {
class View;
class ViewController;
}  // namespace platform::ui

namespace tolvan {

class KWLanguage;
class KWScreenContext;
class KWThemeManager;

// Never null.
std::shared_ptr<KWThemeManager> kwThemesOf(const KWScreenContext& context);
std::shared_ptr<KWThemeManager> kwThemesOf(const platform::ui::View* view);
std::shared_ptr<KWThemeManager> kwThemesOf(const platform::ui::ViewController& screen);

std::shared_ptr<KWLanguage> kwLanguageOf(const KWScreenContext& context);
std::shared_ptr<KWLanguage> kwLanguageOf(const platform::ui::View* view);
std::shared_ptr<KWLanguage> kwLanguageOf(const platform::ui::ViewController& screen);

std::shared_ptr<const platform::Configuration> kwConfigurationOf(const KWScreenContext& context);
std::shared_ptr<const platform::Configuration> kwConfigurationOf(const platform::ui::View* view);
std::shared_ptr<const platform::Configuration> kwConfigurationOf(const platform::ui::ViewController& screen);

}  // namespace tolvan
