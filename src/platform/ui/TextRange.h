#pragma once
// Text ranges are the foundation's (UTF-16 code units, as the phone counts
// positions); the UI names them in its own namespace too.

#include "platform/foundation/TextRange.h"

namespace platform::ui {
using platform::TextRange;
}  // namespace platform::ui
