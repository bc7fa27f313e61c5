// The root UI manager's part in a change of language: the screens follow it
// where they stand, so the person stays on the page where the language was
// chosen and reads it in the new words at once.
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Window.h"
#include "shell/KWUIManager.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWScreensLanguage.h"

namespace tolvan {

std::string KWUIManager::currentLanguageCode() {
  auto language = KWLanguage::sharedInstance();
  return language ? language->currentLanguageCode() : std::string();
}

void KWUIManager::redrawInCurrentLanguage() {
  // A later turn: the choice is stored and the hub's locale set by then, and
  // the tapped screen has finished its own handling.
  auto weak = platform::weakSelf(this);
  platform::dispatchMain([weak] {
    if (auto self = weak.lock()) self->drawInLanguage(currentLanguageCode());
  });
}

void KWUIManager::drawInLanguage(const std::string& code) {
  if (code == drawnLanguage_) return;
  drawnLanguage_ = code;
  if (auto* window = appWindow())
    if (auto root = window->rootViewController()) kwScreensLanguageDidChange(*root);
  didChangeLanguage_.sendNext(code);
}

}  // namespace tolvan
