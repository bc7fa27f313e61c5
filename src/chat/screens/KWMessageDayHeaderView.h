#pragma once
// The header of a message section: the section's date and time in a rounded
// pill of the chat's timestamp colours ("10:05 AM" today, "Yesterday 10:05
// AM", else "3 Mar 2025, 10:05 AM"), 36 points taller than the pill.

#include <memory>
#include <optional>

#include "platform/foundation/Clock.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/elements/RZElementDynamicHeight.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWMessageDayHeaderView : public platform::ui::View, public RZElementDynamicHeight, public KWThemeable {
 public:
  static platform::ui::EdgeInsets labelInset() { return {3, 7, 3, 7}; }
  // Registered with the theme manager and configured.
  static std::shared_ptr<KWMessageDayHeaderView> create(const platform::ui::Rect& frame = {});
  explicit KWMessageDayHeaderView(const platform::ui::Rect& frame = {});
  std::string className() const override { return "KWMessageDayHeaderView"; }

  const std::optional<platform::WallTime>& date() const { return date_; }
  void setDate(platform::WallTime date);
  platform::ui::Label& lblDay() const { return *lblDay_; }
  platform::ui::View& roundContainer() const { return *roundContainer_; }

  void configureTheme() override;
  void layoutSubviews() override;
  double requiredHeightForWidth(double width) override;

 private:
  std::optional<platform::WallTime> date_;
  std::shared_ptr<platform::ui::View> roundContainer_;
  std::shared_ptr<platform::ui::Label> lblDay_;
};

}  // namespace tolvan
