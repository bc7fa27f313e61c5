#pragma once
// The plain user row of the blacklist and of every user search: avatar and
// name only (no presence text, no block mark), 54 points high.

#include <memory>
#include <string>

#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWUserVM;

class KWBlacklistUserListElement : public RZElement, public RZElementDynamicHeight {
 public:
  static std::shared_ptr<KWBlacklistUserListElement> create(std::shared_ptr<KWUserVM> user);
  std::string className() const override { return "KWBlacklistUserListElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override;

  const std::shared_ptr<KWUserVM>& user() const { return user_; }
  void setUser(std::shared_ptr<KWUserVM> user) { user_ = std::move(user); }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWBlacklistUserListElement>();
  }

 private:
  std::shared_ptr<KWUserVM> user_;
};

}  // namespace tolvan
