#pragma once
// The red title bar of the home page's recent videos: a film icon and
// "ky_qk_recent_video" in upper case, 35 points high.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWZeltRecentVidSectionHeaderView : public platform::ui::View, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 35;
  explicit KWZeltRecentVidSectionHeaderView(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWZeltRecentVidSectionHeaderView"; }
  double requiredHeightForWidth(double) override { return kHeight; }
  void layoutSubviews() override;
  platform::ui::Label& title() const { return *title_; }

 private:
  std::shared_ptr<platform::ui::View> containerView_;
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> title_;
};

}  // namespace tolvan
