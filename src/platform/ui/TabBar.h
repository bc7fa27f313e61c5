#pragma once
// The bar at the bottom of a tab bar controller: one button per item with
// its title, image and badge; the selected one in the tint colour.

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Disposable.h"
#include "platform/ui/View.h"

namespace platform::ui {

class Button;
class Label;
class TabBarItem;

class TabBar : public View {
 public:
  static constexpr double kHeight = 49;

  TabBar();
  std::string className() const override { return "TabBar"; }

  void setItems(std::vector<TabBarItem*> items);
  const std::vector<TabBarItem*>& items() const { return items_; }
  size_t selectedIndex() const { return selected_; }
  void setSelectedIndex(size_t index);
  // A tap on the item at the index.
  void setSelectAction(std::function<void(size_t)> action) { onSelect_ = std::move(action); }
  std::optional<Color> barTintColor() const { return barTint_; }
  void setBarTintColor(std::optional<Color> c);
  std::optional<Color> unselectedItemTintColor() const { return unselectedTint_; }
  void setUnselectedItemTintColor(std::optional<Color> c) {
    unselectedTint_ = std::move(c);
    refresh();
  }

  // The button and the badge label of an item (tests); null out of range.
  Button* buttonAt(size_t index) const;
  Label* badgeAt(size_t index) const;

  void layoutSubviews() override;
  void tintColorDidChange() override { refresh(); }
  // Redraws the buttons from the items (internal).
  void refresh();

 private:
  std::vector<TabBarItem*> items_;
  std::vector<std::shared_ptr<Button>> buttons_;
  std::vector<Subscription> buttonActions_;
  std::vector<std::shared_ptr<Label>> badges_;
  size_t selected_ = 0;
  std::function<void(size_t)> onSelect_;
  std::optional<Color> barTint_;
  std::optional<Color> unselectedTint_;
};

}  // namespace platform::ui
