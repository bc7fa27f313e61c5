#pragma once
// An on/off switch: a tap flips it and sends value-changed.

#include "platform/ui/Control.h"

namespace platform::ui {

class Switch : public Control {
 public:
  Switch();
  std::string className() const override { return "Switch"; }

  bool isOn() const { return on_; }
  // Sends nothing: only the user's flips send value-changed.
  void setOn(bool on, bool animated = false);

  Color onTintColor() const { return onTint_; }
  void setOnTintColor(const Color& c) {
    onTint_ = c;
    setNeedsDisplay();
  }
  Color thumbTintColor() const { return thumbTint_; }
  void setThumbTintColor(const Color& c) {
    thumbTint_ = c;
    setNeedsDisplay();
  }
  Color offTintColor() const { return offTint_; }
  void setOffTintColor(const Color& c) {
    offTint_ = c;
    setNeedsDisplay();
  }

  static constexpr Size kSize{51, 31};
  Size intrinsicContentSize() const override { return kSize; }
  Size sizeThatFits(Size) const override { return kSize; }
  void endTracking(Point p) override;
  void drawContent(DrawContext& ctx) const override;
  // On/off and the three tints: a list shows many switches alike. A
  // subclass that draws more answers false.
  bool lookKey(std::vector<double>& key) const override;

 private:
  bool on_ = false;
  Color onTint_ = Color::rgb255(52, 199, 89);
  Color offTint_ = Color::rgb255(229, 229, 234);
  Color thumbTint_ = Color::whiteColor();
};

}  // namespace platform::ui
