#pragma once
// The pill that floats over a schedule list. Mode 0 (new) and 1 (the anchor
// is in sight) show the refresh icon ("ky_label_spin_refresh" once a mode is
// set; a new badge has no text), 2 and 3 the back-to-today icon with
// "ky_label_today", turned half a turn for 3 (the anchor lies above). A
// change of mode stops any spin; `animation` 1 spins the icon once every half
// second until 0. The owner attaches the tap and sets both. Width follows
// the content (15 + icon + 6 + title + 28), height 28.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWTournamentBackToAnchorBtn : public platform::ui::View {
 public:
  static constexpr const char* kAccessibilityID = "KWTournamentBackToAnchorBtn";
  static constexpr const char* kRotationKey = "rotationAnimation";
  static constexpr const char* kRefreshImage = "tournament_home_refresh";
  static constexpr const char* kBackToTodayImage = "tournament_home_bcaktotoday_ic";
  static double requiredHeight() { return 28; }

  KWTournamentBackToAnchorBtn();
  std::string className() const override { return "KWTournamentBackToAnchorBtn"; }

  platform::ui::Label& titleLabel() const { return *titleLabel_; }
  platform::ui::ImageView& icon() const { return *icon_; }
  uint32_t mode() const { return mode_; }
  void setMode(uint32_t mode);
  uint32_t animation() const { return animation_; }
  void setAnimation(uint32_t animation);

  platform::ui::Size intrinsicContentSize() const override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<platform::ui::ImageView> icon_;
  uint32_t mode_ = 0;
  uint32_t animation_ = 0;
};

}  // namespace tolvan
