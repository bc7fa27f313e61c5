/*
 * Finds the theme manager, language and configuration that apply to a context, a view or a screen,
 * and answers theme, phrase and registration requests from them. A view or screen is first turned
 * into its window's context; screenLooksOf then prefers the context's own object and falls back to
 * the app's. The helpers further down go through these lookups, so they agree on which object
 * applies. Nothing is kept between calls, so each answer follows the context as it is at that
 * moment.
 */
#include "ui/KWScreenLooks.h"

#include "hub/KWScreenContext.h"
#include "platform/foundation/Configuration.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWWindowScreenContext.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

// The hub's own where the context has a hub that was handed one, else the
// app's (`appOwn`).
template <class Object, class Own, class AppOwn>
std::shared_ptr<Object> screenLooksOf(const KWScreenContext* context, Own own, AppOwn appOwn) {
  // Null when a view's or screen's lookup finds no context; the app's object then serves.
  if (context) {
    // Each kind of object is chosen separately: a context that returns its own themes but a null
    // language gets its own themes with the app's language.
    if (auto object = (context->*own)()) return object;
  }
  // Called only when needed, so the app's object is not asked for when the context has its own.
  return appOwn();
}

}  // namespace

std::shared_ptr<KWThemeManager> kwThemesOf(const KWScreenContext& context) {
  // The object type is spelled out because it cannot be deduced from the two callables.
  return screenLooksOf<KWThemeManager>(&context, &KWScreenContext::themes, &KWThemeManager::sharedInstance);
}
std::shared_ptr<KWThemeManager> kwThemesOf(const platform::ui::View* view) {
  // The handle returned by kwWindowScreenContext lives until this whole expression ends, which
  // keeps the raw pointer from get() valid during the call. Don't move that pointer into a
  // variable without keeping the handle too.
  return screenLooksOf<KWThemeManager>(kwWindowScreenContext(view).get(), &KWScreenContext::themes,
                                       &KWThemeManager::sharedInstance);
}
std::shared_ptr<KWThemeManager> kwThemesOf(const platform::ui::ViewController& screen) {
  return screenLooksOf<KWThemeManager>(kwWindowScreenContext(screen).get(), &KWScreenContext::themes,
                                       &KWThemeManager::sharedInstance);
}

std::shared_ptr<KWLanguage> kwLanguageOf(const KWScreenContext& context) {
  return screenLooksOf<KWLanguage>(&context, &KWScreenContext::language, &KWLanguage::sharedInstance);
}
std::shared_ptr<KWLanguage> kwLanguageOf(const platform::ui::View* view) {
  return screenLooksOf<KWLanguage>(kwWindowScreenContext(view).get(), &KWScreenContext::language,
                                   &KWLanguage::sharedInstance);
}
std::shared_ptr<KWLanguage> kwLanguageOf(const platform::ui::ViewController& screen) {
  return screenLooksOf<KWLanguage>(kwWindowScreenContext(screen).get(), &KWScreenContext::language,
                                   &KWLanguage::sharedInstance);
}

std::shared_ptr<const platform::Configuration> kwConfigurationOf(const KWScreenContext& context) {
  // The result is const, so callers can read the settings but not change them through it.
  return screenLooksOf<const platform::Configuration>(&context, &KWScreenContext::configuration,
                                                      &platform::Configuration::current);
}
std::shared_ptr<const platform::Configuration> kwConfigurationOf(const platform::ui::View* view) {
  return screenLooksOf<const platform::Configuration>(
      kwWindowScreenContext(view).get(), &KWScreenContext::configuration, &platform::Configuration::current);
}
std::shared_ptr<const platform::Configuration> kwConfigurationOf(const platform::ui::ViewController& screen) {
  return screenLooksOf<const platform::Configuration>(kwWindowScreenContext(screen).get(),
                                                      &KWScreenContext::configuration,
                                                      &platform::Configuration::current);
}

std::shared_ptr<const KWAppTheme> kwAppThemeOf(const KWScreenContext& context) {
  return kwThemesOf(context)->app();
}
std::shared_ptr<const KWAppTheme> kwAppThemeOf(const platform::ui::View* view) {
  return kwThemesOf(view)->app();
}
std::shared_ptr<const KWAppTheme> kwAppThemeOf(const platform::ui::ViewController* screen) {
  // The screen is dereferenced, so it must not be null, here and in the other helpers that take a
  // screen pointer. The view versions pass their pointer on unchanged.
  return kwThemesOf(*screen)->app();
}

std::string kwPhraseOf(const KWScreenContext& context, std::string_view key) {
  return kwLanguageOf(context)->localizedPhrase(key);
}
std::string kwPhraseOf(const platform::ui::View* view, std::string_view key) {
  // The key is looked up in the language that applies to this view, so two views under different
  // contexts can get different phrases for one key.
  return kwLanguageOf(view)->localizedPhrase(key);
}
std::string kwPhraseOf(const platform::ui::ViewController* screen, std::string_view key) {
  return kwLanguageOf(*screen)->localizedPhrase(key);
}

std::string kwPluralPhraseOf(const KWScreenContext& context, std::string_view key, double count) {
  // `count` is passed on as it is, fractions included; the language object picks the form.
  return kwLanguageOf(context)->localizedPluralPhrase(key, count);
}
std::string kwPluralPhraseOf(const platform::ui::View* view, std::string_view key, double count) {
  return kwLanguageOf(view)->localizedPluralPhrase(key, count);
}
std::string kwPluralPhraseOf(const platform::ui::ViewController* screen, std::string_view key, double count) {
  return kwLanguageOf(*screen)->localizedPluralPhrase(key, count);
}

void kwRegisterThemeable(const KWScreenContext& context, const std::shared_ptr<KWThemeable>& themeable) {
  // Registers with the same manager that kwAppThemeOf reads for this context, so a themeable is
  // tied to the manager its colours come from.
  kwThemesOf(context)->registerThemeable(themeable);
}
void kwRegisterThemeable(const platform::ui::View* view, const std::shared_ptr<KWThemeable>& themeable) {
  // The manager is looked up once, at registration. Nothing here moves the themeable if the view
  // later comes under another context.
  kwThemesOf(view)->registerThemeable(themeable);
}
void kwRegisterThemeable(const platform::ui::ViewController* screen,
                         const std::shared_ptr<KWThemeable>& themeable) {
  kwThemesOf(*screen)->registerThemeable(themeable);
}

}  // namespace tolvan
