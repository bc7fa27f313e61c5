#pragma once
// The header of one day of a schedule list: day and month, then "Today" or
// the weekday, centred between two hairlines. Today's header takes the
// tournament theme's today colours, every other day the table-gap colour
// with clear hairlines; the test runs again at every theme change, the text
// is fixed at creation. 30 points high.

#include <memory>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/ui/View.h"
#include "ui/elements/RZElementDynamicHeight.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWTournamentDateSectionHeaderView : public platform::ui::View,
                                          public KWThemeable,
                                          public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 30;
  // Made, registered with the theme and themed.
  static std::shared_ptr<KWTournamentDateSectionHeaderView> initWithDate(platform::WallTime date);
  explicit KWTournamentDateSectionHeaderView(platform::WallTime date);
  std::string className() const override { return "KWTournamentDateSectionHeaderView"; }

  platform::WallTime date() const { return date_; }
  platform::ui::Label& lbl() const { return *lbl_; }
  platform::ui::View& topBorder() const { return *topBorder_; }
  platform::ui::View& bottomBorder() const { return *bottomBorder_; }

  double requiredHeightForWidth(double) override { return kHeight; }
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  platform::WallTime date_;
  std::shared_ptr<platform::ui::Label> lbl_;
  std::shared_ptr<platform::ui::View> topBorder_;
  std::shared_ptr<platform::ui::View> bottomBorder_;
};

}  // namespace tolvan
