/*
 * Pairs an element that holds a list of shortcuts with the cell that draws them. The element owns
 * the items by value and the cell owns the bar view. The bar learns of the items only when the
 * element is asked for its cell, so calling setItems does not by itself change a bar already on
 * screen; the table has to ask for the cell again.
 */
#pragma once
// The Me tab's row of forum shortcuts: a forum bar pinned to the cell's
// content, 78 points high whatever the width.

#include <memory>
#include <vector>

#include "profiles/screens/KWMeForumBarItem.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWMeForumBar;

class KWMeForumBarElementCell : public RZElementCell {
 public:
  KWMeForumBarElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWMeForumBarElementCell"; }
  KWMeForumBar& forumBar() const { return *forumBar_; }
  void layoutSubviews() override;

 private:
  std::shared_ptr<KWMeForumBar> forumBar_;
};

class KWMeForumBarElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 78;

  explicit KWMeForumBarElement(std::vector<KWMeForumBarItem> items = {}) : items_(std::move(items)) {}
  std::string className() const override { return "KWMeForumBarElement"; }
  const std::vector<KWMeForumBarItem>& items() const { return items_; }
  void setItems(std::vector<KWMeForumBarItem> items) { items_ = std::move(items); }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kHeight; }

 protected:
  // The new element gets its own copy of the items, so a later setItems on one leaves the other
  // unchanged.
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWMeForumBarElement>(items_);
  }

 private:
  std::vector<KWMeForumBarItem> items_;
};

}  // namespace tolvan
