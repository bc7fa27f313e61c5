#pragma once
// A category header with a member count ("Name 3"), 30 points high; its
// member rows are the row's children. Its name identifies it across
// rebuilds, so the headers of one table need distinct names.

#include <cstdint>
#include <memory>
#include <string>

#include "contacts/screens/KWCategoryElementCell.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWContactsGroupCategoryElementCell : public KWCategoryElementCell {
 public:
  using KWCategoryElementCell::KWCategoryElementCell;
  std::string className() const override { return "KWContactsGroupCategoryElementCell"; }

  int64_t memberCount() const { return memberCount_; }
  // Set before the name: the name's setter builds the text from it.
  void setMemberCount(int64_t count) { memberCount_ = count; }
  // Shows "<name> <count>".
  void setCategoryName(std::string name) override;

 private:
  int64_t memberCount_ = 0;
};

class KWContactsGroupCategoryElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 30;

  static std::shared_ptr<KWContactsGroupCategoryElement> create(std::string name);
  std::string className() const override { return "KWContactsGroupCategoryElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kHeight; }

  const std::string& groupCategoryName() const { return groupCategoryName_; }
  // Also the row's identifier.
  void setGroupCategoryName(std::string name);

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWContactsGroupCategoryElement>();
  }

 private:
  std::string groupCategoryName_;
};

}  // namespace tolvan
