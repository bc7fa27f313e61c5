#pragma once
// The row under a poll's options that adds one: a plus icon and the option
// prompt. The panel puts its add action on both; while hidden it takes no room.

#include <memory>

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class ForumV2NewOptionView : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kFontSize = 14;
  static constexpr double kPadding = 12;
  static constexpr double kRowHeight = 63;

  // Registered with the theme manager and themed.
  static std::shared_ptr<ForumV2NewOptionView> create();
  ForumV2NewOptionView();
  std::string className() const override { return "ForumV2NewOptionView"; }

  // 63 while visible, 0 while hidden.
  double preferredHeight() const { return isHidden() ? 0 : kRowHeight; }
  void layoutRow();
  void layoutSubviews() override { layoutRow(); }
  void configureTheme() override;

  const std::shared_ptr<platform::ui::Button>& btn() const { return btn_; }
  const std::shared_ptr<platform::ui::Label>& lbl() const { return lbl_; }

 private:
  std::shared_ptr<platform::ui::Button> btn_;
  std::shared_ptr<platform::ui::Label> lbl_;
};

}  // namespace tolvan
