/*
 * Pairs a table element, which holds a fixed title and row height, with the cell that displays it.
 * The element is the lasting source of the title and hands it to whichever cell the table uses.
 */
#pragma once
// A title row for element tables: a short blue bar and the title beside it,
// both a little below the middle of a 39-point row.

#include <memory>
#include <string>

#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace platform::ui {
class Label;
}

namespace tolvan {

class KWTournamentSectionHeaderElementCell : public RZElementCell {
 public:
  KWTournamentSectionHeaderElementCell(platform::ui::TableViewCellStyle style,
                                       const std::string& reuseIdentifier);
  std::string className() const override { return "KWTournamentSectionHeaderElementCell"; }
  const std::string& title() const { return title_; }
  void setTitle(const std::string& title);
  platform::ui::View& indicator() const { return *indicator_; }
  platform::ui::Label& lblTitle() const { return *lblTitle_; }
  void configureTheme() override;
  void layoutSubviews() override;

 private:
  // The last title handed to setTitle; empty until then, as the constructor takes none.
  std::string title_;
  std::shared_ptr<platform::ui::View> indicator_;
  std::shared_ptr<platform::ui::Label> lblTitle_;
};

class KWTournamentSectionHeaderElement : public RZElement, public RZElementDynamicHeight {
 public:
  // The cell centres its content 4 points below the middle, so at 39 the 19-point bar has 14
  // points above it and 6 below.
  static constexpr double kHeight = 39;
  explicit KWTournamentSectionHeaderElement(std::string title) : title_(std::move(title)) {}
  std::string className() const override { return "KWTournamentSectionHeaderElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  // The width is ignored: a long title doesn't make the row taller.
  double requiredHeightForWidth(double) override { return kHeight; }
  const std::string& title() const { return title_; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    // The title is passed on because it has no setter and can be given just at construction.
    return std::make_shared<KWTournamentSectionHeaderElement>(title_);
  }

 private:
  std::string title_;
};

}  // namespace tolvan
