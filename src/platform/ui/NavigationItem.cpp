/*
 * Stores what a screen puts in the navigation bar, each setter writing its value before it calls
 * changed(), so that a handler reading the item back sees the new state.
 */
#include "platform/ui/NavigationItem.h"

#include "platform/ui/BarButtonItem.h"

namespace platform::ui {

void NavigationItem::setTitle(std::string t) {
  // An equal title returns early, so the handler does not run for it.
  if (t == title_) return;
  title_ = std::move(t);
  changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> v) {
  titleView_ = std::move(v);
  changed();
}

void NavigationItem::setLeftBarButtonItems(Items items, bool) {
  left_ = std::move(items);
  changed();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
  // Null becomes an empty list, not a list holding a null item.
  setLeftBarButtonItems(item ? Items{std::move(item)} : Items{}, animated);
}

void NavigationItem::setRightBarButtonItems(Items items, bool) {
  right_ = std::move(items);
  changed();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item, bool animated) {
  setRightBarButtonItems(item ? Items{std::move(item)} : Items{}, animated);
}

void NavigationItem::setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  back_ = std::move(item);
  changed();
}

void NavigationItem::setHidesBackButton(bool v) {
  hidesBack_ = v;
  changed();
}

}  // namespace platform::ui
