#pragma once
// A title of the segmented header: the title in the 14-pt theme font and a
// red dot right of it, its bottom on the button's middle line. The dot shows
// while the count is not 0; the count itself is never shown. A dot that would
// stick out on the right pushes the title left (or narrows it).

#include <memory>

#include "platform/ui/Button.h"

namespace tolvan {

class KWCustomBadge;

class KWSegmentedHeaderButton : public platform::ui::Button {
 public:
  static std::shared_ptr<KWSegmentedHeaderButton> create(const platform::ui::Rect& frame);
  explicit KWSegmentedHeaderButton(const platform::ui::Rect& frame);
  std::string className() const override { return "KWSegmentedHeaderButton"; }

  uint32_t badgeCount() const { return badgeCount_; }
  void setBadgeCount(uint32_t count);
  const std::shared_ptr<KWCustomBadge>& badgeView() const { return badgeView_; }

  void layoutSubviews() override;

 private:
  uint32_t badgeCount_ = 0;
  std::shared_ptr<KWCustomBadge> badgeView_;
};

}  // namespace tolvan
