#pragma once
// A capsule button whose image follows its title: sized to its content plus
// fixed margins, with a gap between title and image. The forum editors' bar,
// the live subscription sheet and the gift keyboard use it.

#include "platform/ui/Button.h"

namespace tolvan {

class KWForumButton : public platform::ui::Button {
 public:
  static constexpr double kDefaultSpacing = 6.5;
  // Leading and trailing 18, top and bottom 7.5.
  KWForumButton();
  // Margins from the insets (top, left as leading, bottom, right as trailing).
  explicit KWForumButton(const platform::ui::EdgeInsets& margins);
  std::string className() const override { return "KWForumButton"; }

  double spacing() const { return spacing_; }
  void setSpacing(double spacing);

  platform::ui::Size intrinsicContentSize() const override;
  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;

 private:
  platform::ui::Size titleSize() const;
  platform::ui::Size imageSize() const;

  double leading_, trailing_, top_, bottom_;
  double spacing_ = kDefaultSpacing;
};

}  // namespace tolvan
