#pragma once
// Where utilities get user-visible phrases from: the foundation's lookup
// (platform/foundation/PhraseLookup.h), which the language layer installs,
// under the app's names.

#include "platform/foundation/PhraseLookup.h"

namespace tolvan {

using platform::localizedPhrase;
using platform::localizedPluralPhrase;
using platform::PhraseLookup;
using platform::PluralPhraseLookup;
using platform::setPhraseLookup;
using platform::setPluralPhraseLookup;

}  // namespace tolvan
