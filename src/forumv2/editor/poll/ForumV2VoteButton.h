#pragma once
// A capsule choice of the poll panel (a deadline or a category): grey when
// not chosen, the selected colour with a white title when chosen. Its
// preferred width is its title plus the width of eight spaces.

#include <memory>

#include "platform/ui/Button.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class ForumV2VoteButton : public platform::ui::Button, public KWThemeable {
 public:
  static constexpr double kFontSize = 14;
  static constexpr double kCornerRadius = 15;

  // Registered with the theme manager and themed.
  static std::shared_ptr<ForumV2VoteButton> create();
  ForumV2VoteButton();
  std::string className() const override { return "ForumV2VoteButton"; }

  // 0 without a title; else the title's width and eight spaces' in the button's font.
  double preferredWidth() const;
  void stateDidChange() override;
  void configureTheme() override;

 private:
  void applyBackground();
};

}  // namespace tolvan
