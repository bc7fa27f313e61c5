#pragma once
// A bordered title button of navigation bars: a 12-point title, a 1-point
// border in the title colour and a corner radius of 2; background colours per
// control state. enableHighlightInNormalState shows the filled look (the
// highlighted colours, no border) without a touch.

#include <cstdint>
#include <map>
#include <memory>

#include "platform/foundation/Disposable.h"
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

  int64_t type() const { return type_; }
  void setType(int64_t type) { type_ = type; }
  int64_t index() const { return index_; }
  void setIndex(int64_t index) { index_ = index; }
  void enableHighlightInNormalState(bool enable);
  bool isHighlightedInNormalState() const { return highlightInNormal_; }
  // The theme step's subscription ends with the button.
  void setThemeSubscription(platform::Subscription s) { theme_ = std::move(s); }

 private:
  void applyState();
  std::map<uint32_t, platform::ui::Color> backgrounds_;
  int64_t type_ = 3;
  int64_t index_ = 0;
  bool highlightInNormal_ = false;
  platform::Subscription theme_;
};

}  // namespace tolvan
