#pragma once
// A dimming veil with a fully transparent rectangular hole: it fills its
// bounds with the fill colour and clears the hole (a copy, not a blend).
// Setting the fields does not redraw; the owner asks for display.

#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWCropHoleView : public platform::ui::View {
 public:
  explicit KWCropHoleView(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWCropHoleView"; }

  const platform::ui::Rect& transparentRect() const { return transparentRect_; }
  void setTransparentRect(const platform::ui::Rect& r) { transparentRect_ = r; }
  const std::optional<platform::ui::Color>& fillColor() const { return fillColor_; }
  void setFillColor(std::optional<platform::ui::Color> c) { fillColor_ = std::move(c); }

  void drawRect(platform::ui::DrawContext& context, const platform::ui::Rect& rect) const;
  void drawContent(platform::ui::DrawContext& context) const override { drawRect(context, bounds()); }

 private:
  platform::ui::Rect transparentRect_{0, 0, 0, 0};
  std::optional<platform::ui::Color> fillColor_;
};

}  // namespace tolvan
