#pragma once
// The disc over the whole script-UI wheel while the cooldown runs: a dark
// veil with "ky_lbl_luckydraw_countdown_text" over the time left as
// "HH:MM:SS" (hours without an upper bound). While shown it takes every
// touch on the wheel.

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWRCTSpinnerCountdownView : public platform::ui::View {
 public:
  static constexpr double kLabelGap = 5;

  KWRCTSpinnerCountdownView();
  std::string className() const override { return "KWRCTSpinnerCountdownView"; }

  double remainingTime() const { return remainingTime_; }
  void setRemainingTime(double seconds);
  static std::string timeStringWithRemainingTime(double seconds);

  const std::shared_ptr<platform::ui::Label>& nextChance() const { return nextChance_; }
  const std::shared_ptr<platform::ui::Label>& countdown() const { return countdown_; }
  const std::shared_ptr<platform::ui::View>& labelContainer() const { return labelContainer_; }

  void layoutSubviews() override;

 private:
  double remainingTime_ = 0;
  std::shared_ptr<platform::ui::View> labelContainer_;
  std::shared_ptr<platform::ui::Label> nextChance_;
  std::shared_ptr<platform::ui::Label> countdown_;
};

}  // namespace tolvan
