#pragma once
// A badge: type 1 shows a count as white text, type 2 only the small red
// indicator image; hidden at a count of 0, rounded to half its height.

#include <memory>

#include "platform/ui/View.h"

namespace platform::ui {
class Image;
class ImageView;
class Label;
}

namespace tolvan {

class KWCustomBadge : public platform::ui::View {
 public:
  KWCustomBadge(const platform::ui::Rect& frame, int type);
  static std::shared_ptr<KWCustomBadge> create(const platform::ui::Rect& frame, int type);
  std::string className() const override { return "KWCustomBadge"; }
  int type() const { return type_; }
  uint32_t badgeCount() const { return count_; }
  void setBadgeCount(uint32_t count);
  void setImage(std::shared_ptr<platform::ui::Image> image);
  platform::ui::Size desiredSize() const { return type_ == 2 ? platform::ui::Size{10, 10} : platform::ui::Size{18, 18}; }
  static platform::ui::Size smallSize() { return {7, 7}; }
  void layoutSubviews() override;

 private:
  int type_;
  uint32_t count_ = 0;
  std::shared_ptr<platform::ui::Label> label_;
  std::shared_ptr<platform::ui::ImageView> imageView_;
};

}  // namespace tolvan
