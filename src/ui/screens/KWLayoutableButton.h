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
