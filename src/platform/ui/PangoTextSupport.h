#pragma once
// What the pango measurer and text drawing share: one pango context with
// unhinted metrics (so widths do not depend on the drawing scale), font
// descriptions per font, and pango layouts built from attributed text.
// Main thread only, like all UI.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/TextRange.h"

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;

namespace platform::ui {

class AttributedString;
class Font;

namespace pangotext {

PangoContext* context();
// Owned by the cache; valid for the process.
const PangoFontDescription* fontDescription(const Font& font);

struct BuiltLayout {
  PangoLayout* layout = nullptr;  // caller unrefs (g_object_unref)
  // UTF-8 byte offset of every UTF-16 index of the range, range.length + 1 entries.
  std::vector<uint32_t> byteOffsets;
};

// A single-line layout (no wrapping) of `range` of `text`, with fonts,
// attachments as blank space of their bounds' width and, when `styled`,
// colours and underlines.
BuiltLayout buildLayout(const AttributedString& text, TextRange range, bool styled);

// The unstyled layout of `range` of `text`, shared with the few texts shaped
// last (by characters, fonts and attachments): measuring a text and then
// drawing it shapes it once. Owned by the cache; use it at once, unchanged.
const BuiltLayout& shapedLayout(const AttributedString& text, TextRange range);

// A reference to `layout` that unrefs it when the last copy goes (a text
// line's kept shaping), and the layout back from one.
std::shared_ptr<const void> keep(PangoLayout* layout);
PangoLayout* kept(const std::shared_ptr<const void>& handle);

}  // namespace pangotext
}  // namespace platform::ui
