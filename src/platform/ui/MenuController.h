#pragma once
// The edit menu: a row of commands (the standard copy, paste, select all,
// and custom items) shown above a target rectangle of a view. Choosing a
// command runs it and hides the menu; hiding posts the will-hide
// notification. Tests choose a command by its title.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class View;

struct MenuItem {
  std::string title;
  std::function<void()> action;
};

class MenuController {
 public:
  static MenuController& shared();

  // Custom items, shown after the standard ones.
  const std::vector<MenuItem>& menuItems() const { return items_; }
  void setMenuItems(std::vector<MenuItem> items) { items_ = std::move(items); }
  // The standard commands the first responder offers (set by text inputs).
  void setStandardItems(std::vector<MenuItem> items) { standard_ = std::move(items); }

  // Where the menu points: `rect` in `view`'s coordinates.
  void showMenu(View& view, const Rect& rect);
  void hideMenu();
  bool isMenuVisible() const { return menu_ != nullptr; }
  Rect targetRect() const { return target_; }
  // The titles shown, standard first.
  std::vector<std::string> visibleTitles() const;
  // Runs the command with the title and hides the menu; false when absent.
  bool performItem(const std::string& title);

 private:
  std::vector<MenuItem> items_;
  std::vector<MenuItem> standard_;
  std::shared_ptr<View> menu_;
  Rect target_;
};

}  // namespace platform::ui
