#pragma once
// The set-up both forums' list and search screens share: the plain table
// they list threads in, the centred loading view, the floating round write
// buttons' frames, and the search screens' bars (a bar titled "search" with
// a back button over a search bar inset on all sides).

#include <memory>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class SearchBarDelegate;
class TableView;
class ViewController;
}  // namespace platform::ui

namespace tolvan {

class KWThemedNavigationBar;
class KWThemedSearchBar;
class KWWebLoadingView;

// A plain table without separators or rows' lines below the last row.
std::shared_ptr<platform::ui::TableView> kwForumListTable();
// The loading view's frame, its desired size centred in `area`.
platform::ui::Rect kwForumLoadingFrame(const platform::ui::Rect& area);
// A round floating button of `size` points whose trailing edge sits
// `trailing` points inside the view's and its bottom `bottom` points above.
platform::ui::Rect kwForumFloatingButtonFrame(const platform::ui::Rect& bounds, double size, double trailing,
                                              double bottom);

class KWForumSearchBars {
 public:
  static constexpr double kSearchBarInset = 7;
  static constexpr double kSearchBarHeight = 44;

  // Adds both bars to the screen's view; the back button pops the screen.
  static KWForumSearchBars install(platform::ui::ViewController& screen,
                                   std::weak_ptr<platform::ui::SearchBarDelegate> delegate);
  // Lays both out across `width`; answers the search bar's bottom.
  double layout(double width) const;

  std::shared_ptr<KWThemedNavigationBar> navBar;
  std::shared_ptr<KWThemedSearchBar> searchBar;
};

}  // namespace tolvan
