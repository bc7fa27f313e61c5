#pragma once
// The empty-table placeholder: an arrow in the top right corner pointing at
// where to start, a bold two-line title in the middle and a note below it.

#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWTableViewPlaceholder : public platform::ui::View {
 public:
  explicit KWTableViewPlaceholder(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWTableViewPlaceholder"; }

  static platform::ui::EdgeInsets edgeInset() { return {5, 20, 5, 20}; }
  platform::ui::View& containerView() const { return *containerView_; }
  platform::ui::ImageView& arrowView() const { return *arrowView_; }
  platform::ui::Label& boldLabel() const { return *boldLabel_; }
  platform::ui::Label& label() const { return *label_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::View> containerView_;
  std::shared_ptr<platform::ui::ImageView> arrowView_;
  std::shared_ptr<platform::ui::Label> boldLabel_;
  std::shared_ptr<platform::ui::Label> label_;
};

}  // namespace tolvan
