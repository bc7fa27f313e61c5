/*
 * Builds the views and works out the frames that several forum screens have in common. The frame
 * functions are plain arithmetic and keep no state. The search bars take two steps: install
 * creates them and adds them to the screen's view, and layout gives them their final frames for a
 * width.
 */
#include "forum/screens/KWForumListScreenParts.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWThemedSearchBar.h"
#include "ui/views/KWWebLoadingView.h"

namespace tolvan {

using platform::ui::Rect;

std::shared_ptr<platform::ui::TableView> kwForumListTable() {
  auto table = std::make_shared<platform::ui::TableView>(Rect{}, platform::ui::TableViewStyle::Plain);
  table->setTableFooterView(std::make_shared<platform::ui::View>());
  table->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
  return table;
}

Rect kwForumLoadingFrame(const Rect& area) {
  const auto size = KWWebLoadingView::desiredSize();
  // The area's origin is added, so the area need not start at 0: a view 100 wide in an area from x
  // 20 with width 300 lands at 20 + (300 - 100) / 2 = 120.
  return Rect{area.minX() + (area.width() - size.width) / 2, area.minY() + (area.height() - size.height) / 2,
              size.width, size.height};
}

Rect kwForumFloatingButtonFrame(const Rect& bounds, double size, double trailing, double bottom) {
  // Bounds of 320 by 480 with size 50, trailing 10 and bottom 20 give the origin (260, 410). The
  // origin of the bounds is not added.
  return Rect{bounds.width() - trailing - size, bounds.height() - bottom - size, size, size};
}

KWForumSearchBars KWForumSearchBars::install(platform::ui::ViewController& screen,
                                             std::weak_ptr<platform::ui::SearchBarDelegate> delegate) {
  KWForumSearchBars bars;
  // The back button's handler lives in a bar inside the screen's own view; a strong pointer in it
  // would keep the screen alive in a cycle.
  std::weak_ptr<platform::ui::ViewController> weak = platform::weakSelf(&screen);
  bars.navBar = KWThemedNavigationBar::create();
  bars.navBar->setTitle(kwPhraseOf(&screen, "ky_label_search"));
  bars.navBar->addBackButton([weak] {
    auto self = weak.lock();
    if (self && self->navigationController()) self->navigationController()->popViewController(true);
  });
  screen.view()->addSubview(bars.navBar);
  // This frame is provisional, since layout insets the bar later.
  bars.searchBar = KWThemedSearchBar::create(Rect{0, 0, screen.view()->bounds().width(), kSearchBarHeight});
  bars.searchBar->setPlaceholder(kwPhraseOf(&screen, "ky_forum_search"));
  bars.searchBar->setDelegate(std::move(delegate));
  screen.view()->addSubview(bars.searchBar);
  return bars;
}

double KWForumSearchBars::layout(double width) const {
  // Before install there are no bars to place, and 0 lets content start at the top. install sets
  // both pointers, so checking one is enough.
  if (!navBar) return 0;
  navBar->setFrame(Rect{0, 0, width, KWThemedNavigationBar::requiredHeight()});
  // A width of 320 gives x 7 and width 306; below 14 the width stops at 0 instead of going
  // negative. The answered bottom is the navigation bar's bottom plus 7 + 44 and leaves out any
  // gap under the search bar.
  searchBar->setFrame(Rect{kSearchBarInset, navBar->frame().maxY() + kSearchBarInset,
                           std::max(0.0, width - 2 * kSearchBarInset), kSearchBarHeight});
  return searchBar->frame().maxY();
}

}  // namespace tolvan
