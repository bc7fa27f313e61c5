#pragma once
// A button whose image-view frame (and any further layout) comes from a
// block the caller sets; without one it lays out as a plain button.

#include <functional>
#include <memory>

#include "platform/ui/Button.h"

namespace tolvan {

class KWLayoutableButton : public platform::ui::Button {
 public:
  using LayoutBlock = std::function<void(KWLayoutableButton&)>;
  using ImageViewLayout = std::function<platform::ui::Rect(KWLayoutableButton&)>;
  KWLayoutableButton() : Button(platform::ui::ButtonType::Custom) {}
  // The back button of the app's own bars and headers: the return arrow
  // ("ele_nav_ic_return") drawn in the button's tint colour, 10 points from
  // its left edge and centred vertically. Its owner sets its tint, frame or
  // constraints, identifier and action.
  static std::shared_ptr<KWLayoutableButton> backButton();
  std::string className() const override { return "KWLayoutableButton"; }
  void setLayoutBlock(LayoutBlock block) {
    layoutBlock_ = std::move(block);
    setNeedsLayout();
  }
  void setLayoutImageView(ImageViewLayout block) {
    layoutImageView_ = std::move(block);
    setNeedsLayout();
  }
  void layoutSubviews() override;

 private:
  ImageViewLayout layoutImageView_;
  LayoutBlock layoutBlock_;
};

}  // namespace tolvan
