#pragma once
// The spinning wheel: start, stop, and hidden while stopped unless told otherwise.

#include "platform/ui/View.h"

namespace platform::ui {

class ActivityIndicatorView : public View {
 public:
  enum class Style { Medium, Large };
  explicit ActivityIndicatorView(Style style = Style::Medium);
  std::string className() const override { return "ActivityIndicatorView"; }

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }
  bool hidesWhenStopped() const { return hidesWhenStopped_; }
  void setHidesWhenStopped(bool h);
  Style style() const { return style_; }
  Color color() const { return color_; }
  void setColor(const Color& c) {
    color_ = c;
    setNeedsDisplay();
  }

  // The key of the spin animation on the layer.
  static constexpr const char* kSpinKey = "spin";

  Size intrinsicContentSize() const override;
  Size sizeThatFits(Size) const override { return intrinsicContentSize(); }
  void drawContent(DrawContext& ctx) const override;

 private:
  Style style_;
  bool animating_ = false;
  bool hidesWhenStopped_ = true;
  Color color_ = Color::gray();
};

}  // namespace platform::ui
