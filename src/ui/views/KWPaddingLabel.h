#pragma once
// A label whose text sits inside a padding; its fitting size grows by it.

#include <memory>
#include <string>

#include "platform/ui/Label.h"

namespace tolvan {

class KWPaddingLabel : public platform::ui::Label {
 public:
  // The default padding: top 3.5, left 4.5, bottom 4, right 4.5.
  explicit KWPaddingLabel(const platform::ui::Rect& frame = {});
  explicit KWPaddingLabel(const platform::ui::EdgeInsets& padding);
  std::string className() const override { return "KWPaddingLabel"; }

  const platform::ui::EdgeInsets& padding() const { return padding_; }
  void setPadding(const platform::ui::EdgeInsets& padding);

  // The text's rectangle: the bounds less the padding.
  platform::ui::Rect paddedTextRect() const;
  // Also the intrinsic size: the label's text size plus the padding.
  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void drawContent(platform::ui::DrawContext& ctx) const override;

 private:
  platform::ui::EdgeInsets padding_;
};

}  // namespace tolvan
