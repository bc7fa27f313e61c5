#pragma once
// The box showing the link of a post being written: the address on one line,
// cut at its end, 10 points inside a thin rounded border, and a small close
// button over the box's top-right corner. It holds no link: the editor puts
// the address into `lbl`, sizes the box by its compressed fitting size and
// removes the link when `closeBtn` is tapped. Its colours are the theme's at
// creation.

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWCloseButton;

class ForumV2LinkView : public platform::ui::View {
 public:
  static constexpr double kInset = 10;
  static constexpr double kCloseSize = 20;

  explicit ForumV2LinkView(const platform::ui::Rect& frame = {});
  std::string className() const override { return "ForumV2LinkView"; }

  const std::shared_ptr<platform::ui::Label>& lbl() const { return lbl_; }
  const std::shared_ptr<KWCloseButton>& closeBtn() const { return closeBtn_; }

 private:
  std::shared_ptr<platform::ui::Label> lbl_;
  std::shared_ptr<KWCloseButton> closeBtn_;
};

}  // namespace tolvan
