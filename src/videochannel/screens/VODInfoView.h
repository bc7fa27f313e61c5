#pragma once
// The facts of the recorded video on its detail pane: the title (bold, any
// number of lines), then on one line the date, the duration, a divider and
// the views ("ky_qk_view_number" with the plain count), and a hairline.

#include <memory>
#include <string>

#include "live/KWTVContentModels.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class VODInfoView : public platform::ui::View, public KWThemeable {
 public:
  VODInfoView();
  std::string className() const override { return "VODInfoView"; }
  void update(const KWTVPlaybackInfo& vod);
  void configureTheme() override;
  void layoutSubviews() override;
  // The height its content needs at `width`.
  double requiredHeightForWidth(double width) const;

  platform::ui::Label& nameLb() const { return *nameLb_; }
  platform::ui::Label& dateLb() const { return *dateLb_; }
  platform::ui::Label& durationLb() const { return *durationLb_; }
  platform::ui::Label& numViewLb() const { return *numViewLb_; }

 private:
  double factsLineHeight() const;

  std::shared_ptr<platform::ui::Label> nameLb_, dateLb_, durationLb_, numViewLb_;
  std::shared_ptr<platform::ui::View> divider_, separatorView_;
};

}  // namespace tolvan
