/*
 * Shows one button and one badge label per item and reports taps by index. setItems rebuilds both
 * lists, then refresh copies titles, images, badges and tints from the items, and layoutSubviews
 * gives each item an equal slot. items_, buttons_ and badges_ run parallel, so one index serves
 * all three. The items are held as raw pointers and must outlive their stay in the bar.
 */
#include "platform/ui/TabBar.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TabBarItem.h"

namespace platform::ui {

namespace {
const Color kTabBarDefaultBarColor = Color::rgba(0xF9 / 255.0, 0xF9 / 255.0, 0xF9 / 255.0);
constexpr double kBadgeHeight = 18;
}  // namespace

TabBar::TabBar() {
  setBackgroundColor(kTabBarDefaultBarColor);
  setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
}

void TabBar::setBarTintColor(std::optional<Color> c) {
  barTint_ = std::move(c);
  setBackgroundColor(barTint_.value_or(kTabBarDefaultBarColor));
}

void TabBar::setItems(std::vector<TabBarItem*> items) {
  for (auto& b : buttons_) b->removeFromSuperview();
  for (auto& b : badges_) b->removeFromSuperview();
  buttons_.clear();
  buttonActions_.clear();
  badges_.clear();
  items_ = std::move(items);
  for (size_t i = 0; i < items_.size(); ++i) {
    auto button = Button::make(ButtonType::Custom);
    // The handler keeps the index, not the item; buttonActions_ holds the subscription until the
    // next setItems.
    buttonActions_.push_back(button->addAction(ControlEventTouchUpInside, [this, i](Control&) {
      if (onSelect_) onSelect_(i);
    }));
    addSubview(button);
    buttons_.push_back(button);
    auto badge = std::make_shared<Label>();
    badge->setFont(Font::systemFont(13));
    badge->setTextColor(Color::whiteColor());
    badge->setTextAlignment(TextAlignment::Center);
    badge->layer()->setCornerRadius(kBadgeHeight / 2);
    badge->setClipsToBounds(true);
    badge->setUserInteractionEnabled(false);
    addSubview(badge);
    badges_.push_back(badge);
    std::weak_ptr<View> weak = platform::weakSelf(this);
    // An item can outlive the bar, so its handler holds the bar weakly and does nothing once it is
    // gone.
    items_[i]->setChangeHandler([weak] {
      if (auto self = weak.lock()) static_cast<TabBar&>(*self).refresh();
    });
  }
  // Fewer items can leave the old selection past the end; it falls back to the first.
  if (selected_ >= items_.size()) selected_ = 0;
  refresh();
}

void TabBar::setSelectedIndex(size_t index) {
  if (index >= items_.size()) return;
  selected_ = index;
  refresh();
}

Button* TabBar::buttonAt(size_t index) const {
  return index < buttons_.size() ? buttons_[index].get() : nullptr;
}
Label* TabBar::badgeAt(size_t index) const {
  return index < badges_.size() ? badges_[index].get() : nullptr;
}

void TabBar::refresh() {
  Color gray = unselectedTint_.value_or(Color::rgba(0.56, 0.56, 0.58));
  for (size_t i = 0; i < items_.size(); ++i) {
    TabBarItem* item = items_[i];
    bool selected = i == selected_;
    auto& b = buttons_[i];
    b->setTitle(item->title());
    b->setTitleColor(selected ? tintColor() : gray);
    auto image = selected && item->selectedImage() ? item->selectedImage() : item->image();
    b->setImage(image);
    b->setSelected(selected);
    auto& badge = badges_[i];
    const auto& value = item->badgeValue();
    badge->setHidden(!value.has_value());
    badge->setText(value.value_or(""));
    badge->setBackgroundColor(item->badgeColor().value_or(Color::red()));
  }
  setNeedsLayout();
}

void TabBar::layoutSubviews() {
  View::layoutSubviews();
  if (items_.empty()) return;
  double w = bounds().width() / static_cast<double>(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) {
    // kHeight rather than the bounds' height: TabBarController makes the bar taller by the bottom
    // safe area, which the buttons stay out of.
    Rect slot{w * static_cast<double>(i), 0, w, kHeight};
    buttons_[i]->setFrame(slot);
    auto& badge = badges_[i];
    Size s = badge->sizeThatFits({0, 0});
    double bw = std::max(kBadgeHeight, s.width + 10);
    // With text the badge is at least 18 wide: a text 5 wide gives max(18, 15) = 18, one 20 wide
    // gives 30. Empty text makes a 10 by 10 dot.
    if (badge->text().empty()) bw = 10;
    double bh = badge->text().empty() ? 10 : kBadgeHeight;
    badge->layer()->setCornerRadius(bh / 2);
    badge->setFrame({slot.midX() + 8, 4, bw, bh});
  }
}

}  // namespace platform::ui
