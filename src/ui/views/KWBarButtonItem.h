#pragma once
// The one factory of navigation bar items: every left and right bar button
// shares font, colours, size (fitting width + 12 by 44), the red dot and the
// reaction to theme changes. Types: 0 image centred, 1 left item, 2 right
// item (KWNavigationBarButton), 3 bordered title (KWNavigationBarCustomButton).
// The action runs on touch-up-inside while `target` is alive.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWNavigationBarButton;

class KWBarButtonItem : public platform::ui::BarButtonItem {
 public:
  using Action = std::function<void(platform::ui::Control&)>;

  static std::shared_ptr<KWBarButtonItem> barButtonItem(std::shared_ptr<platform::ui::Image> image,
                                                        std::shared_ptr<platform::ui::Image> highlightedImage,
                                                        const std::optional<std::string>& title,
                                                        std::weak_ptr<const void> target, Action action,
                                                        int64_t type, int64_t index = 0);
  static std::shared_ptr<KWBarButtonItem> barButtonItemTitle(const std::string& title,
                                                             std::weak_ptr<const void> target, Action action,
                                                             int64_t type);
  static std::shared_ptr<KWBarButtonItem> barButtonItemImageMore(std::weak_ptr<const void> target,
                                                                 Action action, int64_t type);
  static std::shared_ptr<KWBarButtonItem> backBarButtonItemTitle(const std::optional<std::string>& title,
                                                                 std::weak_ptr<const void> target,
                                                                 Action action, int64_t type);

  explicit KWBarButtonItem(std::shared_ptr<platform::ui::View> customView);

  int64_t type() const { return type_; }
  void setType(int64_t type);
  int64_t index() const { return index_; }
  void setIndex(int64_t index);
  KWNavigationBarButton* innerButton() const;
  void updateTitle(const std::string& text);
  void showIndicator(bool show);
  void showHighlight(bool highlight);
  void setEnabled(bool enabled);

 private:
  int64_t type_ = 0;
  int64_t index_ = 0;
};

}  // namespace tolvan
