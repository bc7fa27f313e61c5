#pragma once
// One wedge of the native wheel: a pie slice of `angle` radians centred on
// 12 o'clock of its bounds, filled with its colour and edged in the theme's
// slice border, with its icon near the rim. The wheel rotates each slice to
// its place. The icon starts as the default wheel picture; an icon loaded
// for a URL the slice no longer shows is dropped.

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class ImageView;
}

namespace tolvan {

class KWSpinnerSliceView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kIconTop = 13;
  static constexpr double kIconHeight = 45;

  // Registered for theme changes.
  static std::shared_ptr<KWSpinnerSliceView> create(const platform::ui::Rect& frame,
                                                    const platform::ui::Color& backgroundColor, double angle);
  KWSpinnerSliceView(const platform::ui::Rect& frame, const platform::ui::Color& backgroundColor,
                     double angle);
  std::string className() const override { return "KWSpinnerSliceView"; }

  const platform::ui::Color& bgColor() const { return bgColor_; }
  double angle() const { return angle_; }
  const std::string& iconURL() const { return iconURL_; }
  void setIconURL(std::string url);
  const std::shared_ptr<platform::ui::ImageView>& iconView() const { return iconView_; }

  void configureTheme() override;
  void layoutSubviews() override;
  void drawContent(platform::ui::DrawContext& ctx) const override;

 private:
  platform::ui::Color bgColor_;
  double angle_;
  std::string iconURL_;
  std::shared_ptr<platform::ui::ImageView> iconView_;
};

}  // namespace tolvan
