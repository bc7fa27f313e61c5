#pragma once
// A table that shows an empty-state view while it has no rows (checked at
// every reloadData through this class), optionally hiding its header then.

#include <memory>
#include <string>

#include "platform/ui/TableView.h"

namespace tolvan {

class KWTableView : public platform::ui::TableView {
 public:
  KWTableView(const platform::ui::Rect& frame, platform::ui::TableViewStyle style);
  std::string className() const override { return "KWTableView"; }

  // The platform reload, then the empty view and header follow isEmptyView.
  void reloadData();
  // No sections, or no rows in any of them.
  bool isEmptyView() const;

  const std::shared_ptr<platform::ui::View>& emptyView() const { return emptyView_; }
  void setEmptyView(std::shared_ptr<platform::ui::View> view);
  bool hideHeaderViewWhenEmpty() const { return hideHeaderViewWhenEmpty_; }
  void setHideHeaderViewWhenEmpty(bool hide) { hideHeaderViewWhenEmpty_ = hide; }
  bool emptyFooterView() const { return emptyFooterView_; }
  // YES installs an empty footer so no separators show below the last row.
  void setEmptyFooterView(bool empty);
  const std::shared_ptr<platform::ui::View>& topBorderView() const { return topBorderView_; }
  void setTopBorderView(std::shared_ptr<platform::ui::View> v) { topBorderView_ = std::move(v); }

 private:
  std::shared_ptr<platform::ui::View> emptyView_;
  bool hideHeaderViewWhenEmpty_ = false;
  bool emptyFooterView_ = false;
  std::shared_ptr<platform::ui::View> topBorderView_;
};

// A plain 24-point section header: grey band, the title at x 15 in grey.
std::shared_ptr<platform::ui::View> headerViewWithTitle(const platform::ui::TableView& table,
                                                        const std::string& title);

}  // namespace tolvan
