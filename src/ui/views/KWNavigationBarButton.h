#pragma once
// The image and/or title button of navigation bar items, with a red dot
// (hidden until showIndicator). Its type places the image: 0 centred on the
// button's centre point, 1 (left items) at x 10, 2 (right items) flush right.

#include <cstdint>
#include <memory>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Button.h"

namespace tolvan {

class KWCustomBadge;

class KWNavigationBarButton : public platform::ui::Button {
 public:
  KWNavigationBarButton();
  std::string className() const override { return "KWNavigationBarButton"; }

  const std::shared_ptr<KWCustomBadge>& badge() const { return badge_; }
  void showIndicator(bool show);
  int64_t type() const { return type_; }
  void setType(int64_t type) {
    type_ = type;
    setNeedsLayout();
  }
  int64_t index() const { return index_; }
  void setIndex(int64_t index) { index_ = index; }
  // The theme step's subscription ends with the button.
  void setThemeSubscription(platform::Subscription s) { theme_ = std::move(s); }

  void layoutSubviews() override;

 private:
  std::shared_ptr<KWCustomBadge> badge_;
  int64_t type_ = 0;
  int64_t index_ = 0;
  platform::Subscription theme_;
};

}  // namespace tolvan
