/*
 * Pairs an element, which holds the numbers and answers the row's height, with the cell that shows
 * them. The element makes the cell and fills it before the table gets it, so the cell itself knows
 * nothing of types.
 */
#pragma once
// The empty-state row of a forum list: a square (as high as the table is
// wide; 320 for a width of 0) holding a KWForumEmptyView, no separators.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWForumEmptyView;

class KWForumEmptyElementCell : public RZElementCell {
 public:
  KWForumEmptyElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWForumEmptyElementCell"; }
  KWForumEmptyView& emptyView() const { return *emptyView_; }
  void layoutSubviews() override;

 private:
  // Made in the constructor and not replaced afterwards, so emptyView() can dereference it
  // unchecked; the reference it gives is good only while something still owns the view.
  std::shared_ptr<KWForumEmptyView> emptyView_;
};

class KWForumEmptyElement : public RZElement, public RZElementDynamicHeight {
 public:
  KWForumEmptyElement(uint32_t gameID, uint32_t viewType);
  std::string className() const override { return "KWForumEmptyElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  // A width of 375 gives a height of 375. Only a width of exactly 0 takes the fallback, so the row
  // keeps some height when the table has no width yet.
  double requiredHeightForWidth(double width) override { return width == 0 ? 320 : width; }
  uint32_t viewType() const { return viewType_; }
  uint32_t gameID() const { return gameID_; }

 protected:
  // Neither number has a setter, so a new instance must get both through the constructor.
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWForumEmptyElement>(gameID_, viewType_);
  }

 private:
  uint32_t gameID_;
  uint32_t viewType_;
};

}  // namespace tolvan
