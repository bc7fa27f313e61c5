#pragma once
// The turning board of the native wheel: two rings (an outer shadow ring and
// an inner border ring just inside it) over a clear background. The slice
// views are its subviews and turn with it.

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWSpinnerBoardView : public platform::ui::View {
 public:
  KWSpinnerBoardView();
  std::string className() const override { return "KWSpinnerBoardView"; }

  void updateWithBorderColor(const platform::ui::Color& borderColor, double borderWidth,
                             const platform::ui::Color& shadowColor, double shadowWidth);
  const platform::ui::Color& borderColor() const { return borderColor_; }
  double borderWidth() const { return borderWidth_; }
  const platform::ui::Color& shadowColor() const { return shadowColor_; }
  double shadowWidth() const { return shadowWidth_; }

  void drawContent(platform::ui::DrawContext& ctx) const override;

 private:
  platform::ui::Color borderColor_ = platform::ui::Color::clear();
  double borderWidth_ = 0;
  platform::ui::Color shadowColor_ = platform::ui::Color::clear();
  double shadowWidth_ = 0;
};

}  // namespace tolvan
