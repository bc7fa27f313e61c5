/*
 * Keeps the title given at construction and answers the table's questions about the row: which
 * cell to build, what it shows and how high it is.
 */
#pragma once
// One row of the category list: the category's shown name, 50 points high.

#include <memory>
#include <string>

#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class ForumV2CategoryListElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kRowHeight = 50;
  explicit ForumV2CategoryListElement(std::string title) : title_(std::move(title)) {}
  std::string className() const override { return "ForumV2CategoryListElement"; }

  const std::string& title() const { return title_; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  // The width is ignored, so a long title does not make its row higher.
  double requiredHeightForWidth(double) override { return kRowHeight; }

 private:
  std::string title_;
};

}  // namespace tolvan
