#pragma once
// A bordered title button of navigation bars: a 12-point title, a 1-point
// border in the title colour and a corner radius of 2; background colours per
// control state.

#include <map>
#include <memory>

#include "platform/ui/Button.h"

namespace tolvan {

class KWNavigationBarCustomButton : public platform::ui::Button {
 public:
  KWNavigationBarCustomButton();
  std::string className() const override { return "KWNavigationBarCustomButton"; }
  void setBackgroundColorForState(const platform::ui::Color& color, uint32_t state);
  platform::ui::Color backgroundColorForState(uint32_t state) const;
  void stateDidChange() override;
  platform::ui::Size intrinsicContentSize() const override;

 private:
  void applyState();
  std::map<uint32_t, platform::ui::Color> backgrounds_;
};

}  // namespace tolvan
