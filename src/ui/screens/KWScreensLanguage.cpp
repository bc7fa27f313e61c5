#include "ui/screens/KWScreensLanguage.h"

#include <memory>
#include <set>
#include <vector>

#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "ui/language/KWLanguageFollowing.h"
#include "ui/screens/KWViewController.h"

namespace tolvan {
namespace {

// The views of a screen that follow the language themselves, each once
// (a child screen's views lie in its parent's tree too).
void screensLanguageViews(platform::ui::View& view, std::set<const platform::ui::View*>& heard) {
  if (!heard.insert(&view).second) return;
  // Held for the walk: a view may change its subviews while it hears the change.
  const std::vector<std::shared_ptr<platform::ui::View>> subviews = view.subviews();
  for (const auto& sub : subviews)
    if (sub) screensLanguageViews(*sub, heard);
  if (auto* follower = dynamic_cast<KWLanguageFollowing*>(&view)) follower->languageDidChange();
}

void visit(platform::ui::ViewController& vc, std::set<const platform::ui::ViewController*>& seen,
           std::set<const platform::ui::View*>& heard) {
  if (!seen.insert(&vc).second) return;
  // Held for the walk: a screen may change its stack while it hears the change.
  std::vector<std::shared_ptr<platform::ui::ViewController>> below = vc.childViewControllers();
  if (auto* nav = dynamic_cast<platform::ui::NavigationController*>(&vc))
    below.insert(below.end(), nav->viewControllers().begin(), nav->viewControllers().end());
  if (auto* tabs = dynamic_cast<platform::ui::TabBarController*>(&vc))
    below.insert(below.end(), tabs->viewControllers().begin(), tabs->viewControllers().end());
  if (auto presented = vc.presentedViewController()) below.push_back(std::move(presented));
  for (const auto& child : below)
    if (child) visit(*child, seen, heard);
  if (vc.isViewLoaded()) screensLanguageViews(*vc.view(), heard);
  if (auto* screen = dynamic_cast<KWViewController*>(&vc)) screen->languageDidChange();
}

}  // namespace

void kwScreensLanguageDidChange(platform::ui::ViewController& root) {
  std::set<const platform::ui::ViewController*> seen;
  std::set<const platform::ui::View*> heard;
  visit(root, seen, heard);
}

}  // namespace tolvan
