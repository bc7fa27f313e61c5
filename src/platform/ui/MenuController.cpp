/*
 * Shows one row of text buttons near a rectangle and runs the action of the one tapped. Showing
 * builds a fresh view from the standard items followed by the custom ones; a tap comes back
 * through the shared controller to performItem, which looks the action up by title. A menu counts
 * as shown while menu_ is set, so hideMenu and performItem do nothing without one.
 */
#include "platform/ui/MenuController.h"

#include <nlohmann/json.hpp>

#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/UiNotifications.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {
constexpr double kMenuHeight = 36;
}

MenuController& MenuController::shared() {
  static MenuController controller;
  return controller;
}

std::vector<std::string> MenuController::visibleTitles() const {
  std::vector<std::string> out;
  if (!menu_) return out;
  for (auto& i : standard_) out.push_back(i.title);
  for (auto& i : items_) out.push_back(i.title);
  return out;
}

void MenuController::showMenu(View& view, const Rect& rect) {
  hideMenu();
  Window* w = view.window();
  if (!w) return;
  target_ = rect;
  auto menu = std::make_shared<View>();
  menu->setBackgroundColor(Color::rgba(0.1, 0.1, 0.1, 0.9));
  menu->layer()->setCornerRadius(8);
  menu->setAccessibilityIdentifier("EditMenu");
  double x = 0;
  std::vector<MenuItem> all = standard_;
  all.insert(all.end(), items_.begin(), items_.end());
  for (auto& item : all) {
    auto b = Button::make(ButtonType::Custom);
    b->setTitle(item.title);
    b->setTitleColor(Color::whiteColor());
    b->sizeToFit();
    double bw = b->bounds().width() + 20;
    b->setFrame({x, 0, bw, kMenuHeight});
    std::string title = item.title;
    b->addTarget(menu, ControlEventTouchUpInside,
                 [title](Control&) { MenuController::shared().performItem(title); });
    menu->addSubview(b);
    x += bw;
  }
  // Above the target when there is room, else below it.
  Rect inWindow = view.convertRect(rect, nullptr);
  double y = inWindow.minY() - kMenuHeight - 8;
  if (y < w->safeAreaInsets().top) y = inWindow.maxY() + 8;
  // Centres the row on the target but keeps it in the window: a 200 point row over a target
  // centred at 50 would start at -50 and is moved to 0. The inner max stops the upper bound
  // falling below 0 when the row is wider than the window.
  double left = std::clamp(inWindow.midX() - x / 2, 0.0, std::max(0.0, w->bounds().width() - x));
  menu->setFrame({left, y, x, kMenuHeight});
  w->addSubview(menu);
  menu_ = menu;
}

void MenuController::hideMenu() {
  if (!menu_) return;
  postUiNotification(kMenuControllerWillHideMenuNotification, nlohmann::json::object());
  menu_->removeFromSuperview();
  menu_.reset();
}

bool MenuController::performItem(const std::string& title) {
  if (!menu_) return false;
  std::function<void()> action;
  bool found = false;
  for (auto* list : {&standard_, &items_}) {
    for (auto& i : *list) {
      // The first match wins, so a standard item comes before a custom one of the same title.
      if (!found && i.title == title) {
        action = i.action;
        found = true;
      }
    }
  }
  if (!found) return false;
  // The action was copied out above, so it runs with the menu gone and may itself show a menu or
  // replace the items.
  hideMenu();
  if (action) action();
  return true;
}

}  // namespace platform::ui
