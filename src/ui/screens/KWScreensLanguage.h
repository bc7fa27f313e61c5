#pragma once
// A change of language reaches every screen where it stands: the screens of
// each navigation stack, the children of containers and what they present,
// each hearing `languageDidChange` once, children before their parent (a
// parent that shows its children's titles reads the new ones); the views
// on each screen that follow the language themselves (KWLanguageFollowing)
// hear it before their screen.

#include "platform/ui/Forward.h"

namespace tolvan {

void kwScreensLanguageDidChange(platform::ui::ViewController& root);

}  // namespace tolvan
