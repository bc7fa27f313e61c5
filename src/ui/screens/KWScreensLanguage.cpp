#include "ui/screens/KWScreensLanguage.h"

#include <memory>
#include <set>
#include <vector>

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/ViewController.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {
namespace {

void visit(platform::ui::ViewController& vc, std::set<const platform::ui::ViewController*>& seen) {
  if (!seen.insert(&vc).second) return;
  // Held for the walk: a screen may change its stack while it hears the change.
  std::vector<std::shared_ptr<platform::ui::ViewController>> below = vc.childViewControllers();
  if (auto* nav = dynamic_cast<platform::ui::NavigationController*>(&vc))
    below.insert(below.end(), nav->viewControllers().begin(), nav->viewControllers().end());
  if (auto* tabs = dynamic_cast<platform::ui::TabBarController*>(&vc))
    below.insert(below.end(), tabs->viewControllers().begin(), tabs->viewControllers().end());
  if (auto presented = vc.presentedViewController()) below.push_back(std::move(presented));
  for (const auto& child : below)
    if (child) visit(*child, seen);
  if (auto* screen = dynamic_cast<KWViewController*>(&vc)) screen->languageDidChange();
}

}  // namespace

void kwScreensLanguageDidChange(platform::ui::ViewController& root) {
  std::set<const platform::ui::ViewController*> seen;
  visit(root, seen);
}

}  // namespace tolvan
