#pragma once
// A prize as a row: its icon (60 × 60, loaded by URL) and its name beside
// it. The native congratulations body shows it. An icon that arrives after
// the row shows another prize is dropped.

#include <memory>
#include <string>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWLuckyDrawPrizeObject;

class KWLuckyDrawItemView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kIconSide = 60;
  static constexpr double kIconX = 10;
  static constexpr double kTitleGap = 10;

  // Registered for theme changes and themed.
  static std::shared_ptr<KWLuckyDrawItemView> create(const platform::ui::Rect& frame = {});
  explicit KWLuckyDrawItemView(const platform::ui::Rect& frame);
  std::string className() const override { return "KWLuckyDrawItemView"; }

  const std::shared_ptr<KWLuckyDrawPrizeObject>& prize() const { return prize_; }
  void setPrize(std::shared_ptr<KWLuckyDrawPrizeObject> prize);
  const std::shared_ptr<platform::ui::ImageView>& iconView() const { return iconView_; }
  const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<KWLuckyDrawPrizeObject> prize_;
  std::shared_ptr<platform::ui::ImageView> iconView_;
  std::shared_ptr<platform::ui::Label> titleLabel_;
};

}  // namespace tolvan
