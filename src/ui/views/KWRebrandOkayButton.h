#pragma once
// The pill-shaped red OK button of the theme choice pop-up: "ky_bt_ok" in
// white, at least 10 points above and below and 24 at the sides.

#include <memory>

#include "platform/ui/Forward.h"
#include "ui/views/KWTouchableOpacity.h"

namespace tolvan {

class KWRebrandOkayButton : public KWTouchableOpacity {
 public:
  explicit KWRebrandOkayButton(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWRebrandOkayButton"; }
  const std::shared_ptr<platform::ui::Label>& okLbl() const { return okLbl_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Label> okLbl_;
};

}  // namespace tolvan
