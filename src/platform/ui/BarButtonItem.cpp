#include "platform/ui/BarButtonItem.h"
#include "platform/foundation/WeakSelf.h"

namespace platform::ui {

BarButtonItem::BarButtonItem(std::string title, BarButtonItemStyle style, Action action)
    : title_(std::move(title)), style_(style), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(std::shared_ptr<Image> image, BarButtonItemStyle style, Action action)
    : image_(std::move(image)), style_(style), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(std::shared_ptr<View> customView) : customView_(std::move(customView)) {}

void BarButtonItem::performAction() {
  if (!enabled_ || !action_) return;
  auto keep = platform::sharedSelf(this);
  auto action = action_;
  action(*this);
}

}  // namespace platform::ui
