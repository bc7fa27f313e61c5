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
//
// The short forms below are the lookups screens make most; each reads the
// same manager as the long form of the same argument, at the time of the
// call (a view reads them when it draws or configures, not in its
// constructor, to get its window's).
//
//   label->setText(kwPhraseOf(context_, "ky_done"));
//   setBackgroundColor(kwAppThemeOf(this)->common()->bgColor());
//   kwRegisterThemeable(this, sharedSelf);

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Configuration;
}
namespace platform::ui {
class View;
class ViewController;
}  // namespace platform::ui

namespace tolvan {

class KWAppTheme;
class KWLanguage;
class KWScreenContext;
class KWThemeManager;
class KWThemeable;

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

// The short forms, for a screen's context, a view (in its window) and a
// screen (`this` in a screen reads as `*this`).
std::shared_ptr<const KWAppTheme> kwAppThemeOf(const KWScreenContext& context);
std::shared_ptr<const KWAppTheme> kwAppThemeOf(const platform::ui::View* view);
std::shared_ptr<const KWAppTheme> kwAppThemeOf(const platform::ui::ViewController* screen);

// The phrase of the key ("" for an empty key, the key itself where no table
// has it), as KWLanguage::localizedPhrase.
std::string kwPhraseOf(const KWScreenContext& context, std::string_view key);
std::string kwPhraseOf(const platform::ui::View* view, std::string_view key);
std::string kwPhraseOf(const platform::ui::ViewController* screen, std::string_view key);

// The phrase for `count` things, as KWLanguage::localizedPluralPhrase.
std::string kwPluralPhraseOf(const KWScreenContext& context, std::string_view key, double count);
std::string kwPluralPhraseOf(const platform::ui::View* view, std::string_view key, double count);
std::string kwPluralPhraseOf(const platform::ui::ViewController* screen, std::string_view key, double count);

// The object's configureTheme runs after every switch of the theme manager
// above, while it lives.
void kwRegisterThemeable(const KWScreenContext& context, const std::shared_ptr<KWThemeable>& themeable);
void kwRegisterThemeable(const platform::ui::View* view, const std::shared_ptr<KWThemeable>& themeable);
void kwRegisterThemeable(const platform::ui::ViewController* screen,
                         const std::shared_ptr<KWThemeable>& themeable);

}  // namespace tolvan
