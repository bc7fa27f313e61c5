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
  if (context) {
    if (auto object = (context->*own)()) return object;
  }
  return appOwn();
}

}  // namespace

std::shared_ptr<KWThemeManager> kwThemesOf(const KWScreenContext& context) {
  return screenLooksOf<KWThemeManager>(&context, &KWScreenContext::themes, &KWThemeManager::sharedInstance);
}
std::shared_ptr<KWThemeManager> kwThemesOf(const platform::ui::View* view) {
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

}  // namespace tolvan
