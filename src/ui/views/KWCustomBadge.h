#pragma once
// The small "something new" marker: type 1 a pill with a count (20 points
// high, at least 20 wide under constraints), type 2 an image, by default the
// red indicator dot. Any other type shows nothing. A count of 0 hides the
// whole badge. Rounded to half its height on layout.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWCustomBadge : public platform::ui::View {
 public:
  static constexpr int64_t kTypeCount = 1;
  static constexpr int64_t kTypeImage = 2;

  // Its centre starts at (0, 0): the owner places it.
  KWCustomBadge(const platform::ui::Rect& frame, int64_t type);
  static std::shared_ptr<KWCustomBadge> create(const platform::ui::Rect& frame, int64_t type);
  std::string className() const override { return "KWCustomBadge"; }

  int64_t type() const { return type_; }
  uint64_t badgeCount() const { return badgeCount_; }
  void setBadgeCount(uint64_t count);
  // The next three apply to a count badge only.
  const std::string& badgeText() const { return badgeText_; }
  void setBadgeText(const std::string& text);
  const std::optional<platform::ui::Color>& badgeColor() const { return badgeColor_; }
  void setBadgeColor(const platform::ui::Color& color);
  const platform::ui::Color& textColor() const { return textColor_; }
  void setTextColor(const platform::ui::Color& color);
  // An image badge only.
  const std::shared_ptr<platform::ui::Image>& image() const { return image_; }
  void setImage(std::shared_ptr<platform::ui::Image> image);
  // A count badge only: the pill colour, red when none was given.
  void resetBackgroundColors();

  platform::ui::Size desiredSize() const;
  static platform::ui::Size smallSize() { return {7, 7}; }

  platform::ui::Label& textLabel() const { return *textLabel_; }
  platform::ui::ImageView& imageView() const { return *imageView_; }

  platform::ui::Size intrinsicContentSize() const override;
  void layoutSubviews() override;

 private:
  void setType(int64_t type);

  std::shared_ptr<platform::ui::Label> textLabel_;
  std::shared_ptr<platform::ui::ImageView> imageView_;
  int64_t type_ = 0;
  uint64_t badgeCount_ = 0;
  std::string badgeText_;
  std::optional<platform::ui::Color> badgeColor_;
  platform::ui::Color textColor_;
  std::shared_ptr<platform::ui::Image> image_;
};

}  // namespace tolvan
