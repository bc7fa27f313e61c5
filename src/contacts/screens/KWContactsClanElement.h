/*
 * Splits the row into an element that keeps the clan for as long as the row is listed and a cell
 * that shows it and may be reused for another. Setting the clan on the cell redraws at once, while
 * setting it on the element only stores it until the table next asks for a cell.
 */
#pragma once
// The clan row of the contact lists: the group row with the clan's avatar,
// name and member count.

#include <memory>
#include <string>

#include "contacts/screens/KWContactsGroupElementCell.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWClanVM;

class KWContactsClanElementCell : public KWContactsGroupElementCell {
 public:
  using KWContactsGroupElementCell::KWContactsGroupElementCell;
  std::string className() const override { return "KWContactsClanElementCell"; }

  const std::shared_ptr<KWClanVM>& clan() const { return clan_; }
  void setClan(std::shared_ptr<KWClanVM> clan);
  // Another name for the inherited count label, not a second label.
  platform::ui::Label& groupClanCountLabel() const { return countLabel(); }

  void updateView();
  void layoutSubviews() override;

 private:
  std::shared_ptr<KWClanVM> clan_;
};

class KWContactsClanElement : public RZElement, public RZElementDynamicHeight {
 public:
  static std::shared_ptr<KWContactsClanElement> create(std::shared_ptr<KWClanVM> clan);
  std::string className() const override { return "KWContactsClanElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override;

  const std::shared_ptr<KWClanVM>& clan() const { return clan_; }
  void setClan(std::shared_ptr<KWClanVM> clan) { clan_ = std::move(clan); }

 protected:
  // The new element has no clan; clan_ is not carried over here.
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWContactsClanElement>();
  }

 private:
  // May be null; the cell then shows an empty name and a count of zero.
  std::shared_ptr<KWClanVM> clan_;
};

}  // namespace tolvan
