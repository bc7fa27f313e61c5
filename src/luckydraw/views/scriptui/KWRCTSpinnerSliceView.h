#pragma once
// One wedge of the script-UI wheel, a control whose only touchable part is
// its icon (50 scaled points, 13 below its top); the wedge is drawn in the
// slice's colour with edges in the theme's ring colour. The icon starts as
// the default wheel picture; a loaded icon replaces it only while the slice
// still names that URL.

#include <memory>
#include <string>

#include "luckydraw/views/scriptui/KWRCTSpinnerSlice.h"
#include "platform/ui/Control.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class ImageView;
}

namespace tolvan {

class KWRCTSpinnerSliceView : public platform::ui::Control, public KWThemeable {
 public:
  static constexpr double kIconTop = 13;
  static constexpr double kIconSide = 50;

  // Registered for theme changes.
  static std::shared_ptr<KWRCTSpinnerSliceView> initWithSlice(KWRCTSpinnerSlice slice, double angle);
  KWRCTSpinnerSliceView(KWRCTSpinnerSlice slice, double angle);
  std::string className() const override { return "KWRCTSpinnerSliceView"; }

  const KWRCTSpinnerSlice& slice() const { return slice_; }
  double angle() const { return angle_; }
  const std::shared_ptr<platform::ui::ImageView>& iconView() const { return iconView_; }

  bool pointInside(platform::ui::Point p) const override;
  void configureTheme() override;
  void layoutSubviews() override;
  void drawContent(platform::ui::DrawContext& ctx) const override;

 private:
  void loadIcon();

  KWRCTSpinnerSlice slice_;
  double angle_;
  std::shared_ptr<platform::ui::ImageView> iconView_;
};

}  // namespace tolvan
