#pragma once
// The dark veil ("08090C" at 0.8) with a centred count that lies over the
// last picture shown when a thread or a draft has more pictures than fit.
// Its owner sets the label's text ("+%@" with the count not shown) and its
// frame.

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWForumImageOverlay : public platform::ui::View {
 public:
  explicit KWForumImageOverlay(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWForumImageOverlay"; }
  const std::shared_ptr<platform::ui::Label>& moreCountLbl() const { return moreCountLbl_; }
  // "+<count>" through the phrase formatter.
  void setMoreCount(uint64_t count);
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Label> moreCountLbl_;
};

}  // namespace tolvan
