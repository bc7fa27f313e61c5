#pragma once
// The text view's hook after it has laid its text out: told which layout is
// on screen and where its top left lies in the text view, a layout manager
// can place what the text stands in for (views in place of attachment
// characters, for one). The base places nothing.

#include "platform/ui/Geometry.h"

namespace platform::ui {

class AttributedString;
class TextLayout;

class LayoutManager {
 public:
  virtual ~LayoutManager() = default;
  // Called at the end of every layout pass of the text view, for the whole text.
  virtual void drawGlyphs(const AttributedString& /*text*/, const TextLayout& /*layout*/, Point /*origin*/) {}
};

}  // namespace platform::ui
