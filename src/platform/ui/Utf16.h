#pragma once
// UTF-16 conversion and text boundaries are the foundation's; the UI names
// them in its own namespace too.

#include "platform/foundation/Utf16.h"

namespace platform::ui {
using platform::graphemeBoundaries;
using platform::LineBreak;
using platform::lineBreakOpportunities;
using platform::utf16ToUtf8;
using platform::utf8OffsetsOfUtf16;
using platform::utf8ToUtf16;
}  // namespace platform::ui
