#pragma once
// Places the views of view attachments where the text view laid out their
// characters: as wide as the character's box, as tall as the view itself,
// its bottom on the bottom of the line; then shows them.

#include "platform/ui/LayoutManager.h"

namespace tolvan {

class KWLayoutManager : public platform::ui::LayoutManager {
 public:
  void drawGlyphs(const platform::ui::AttributedString& text, const platform::ui::TextLayout& layout,
                  platform::ui::Point origin) override;
};

}  // namespace tolvan
