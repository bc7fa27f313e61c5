#pragma once
// The button at the top of the native lucky draw that names the selected
// game ("ky_drop_down_default" for none) and, unless the screen is limited
// to one game, carries a drop-down arrow. 56 points high.

#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWLuckyDrawGameObject;

class KWLuckyDrawSelectedGameView : public platform::ui::Button, public KWThemeable {
 public:
  static constexpr double kHeight = 56;
  static constexpr double kImageX = 22;
  static constexpr double kImageSide = 20;
  static constexpr double kTitleGap = 13;
  static constexpr double kRightMargin = 26;

  static std::shared_ptr<KWLuckyDrawSelectedGameView> create();
  KWLuckyDrawSelectedGameView();
  std::string className() const override { return "KWLuckyDrawSelectedGameView"; }

  const std::shared_ptr<KWLuckyDrawGameObject>& game() const { return game_; }
  void setGame(std::shared_ptr<KWLuckyDrawGameObject> game);
  bool isExclusive() const { return isExclusive_; }
  void setIsExclusive(bool exclusive);

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<KWLuckyDrawGameObject> game_;
  bool isExclusive_ = false;
};

}  // namespace tolvan
