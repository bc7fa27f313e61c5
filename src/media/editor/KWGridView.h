#pragma once
// The crop-to-size screen's overlay: a frame along its bounds and the given
// numbers of evenly spaced inner lines each way, drawn behind what is
// already there. The line width is in device pixels.

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWGridView : public platform::ui::View {
 public:
  struct Line {
    platform::ui::Point from, to;
    bool operator==(const Line&) const = default;
  };

  explicit KWGridView(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWGridView"; }

  double lineWidth() const { return lineWidth_; }
  void setLineWidth(double w) { lineWidth_ = w; }
  const platform::ui::Color& lineColor() const { return lineColor_; }
  void setLineColor(const platform::ui::Color& c) { lineColor_ = c; }
  int64_t horizontalGridLines() const { return horizontalGridLines_; }
  void setHorizontalGridLines(int64_t n) { horizontalGridLines_ = n; }
  int64_t verticalGridLines() const { return verticalGridLines_; }
  void setVerticalGridLines(int64_t n) { verticalGridLines_ = n; }

  // The lines over `r`: across it at i / (n + 1) of its height for i = 0 …
  // n + 1, then down it likewise; a negative count counts as none.
  std::vector<Line> linesInRect(const platform::ui::Rect& r) const;
  void drawRect(platform::ui::DrawContext& context, const platform::ui::Rect& r) const;
  void drawContent(platform::ui::DrawContext& context) const override { drawRect(context, bounds()); }

 private:
  double lineWidth_ = 1;
  platform::ui::Color lineColor_ = platform::ui::Color::clear();
  int64_t horizontalGridLines_ = 0;
  int64_t verticalGridLines_ = 0;
};

}  // namespace tolvan
