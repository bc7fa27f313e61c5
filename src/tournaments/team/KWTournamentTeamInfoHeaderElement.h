/*
 * Splits a table row into an element that owns the title and a cell that displays a copy of it.
 * The element outlasts any one cell on screen, so the title has to be kept there and handed over
 * whenever a cell is requested.
 */
#pragma once
// The title row over a team's member list: the team icon drawn as a
// template in the title's colour, then the title. 35 points high.

#include <memory>
#include <string>

#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWTournamentTeamInfoHeaderElemenCell : public RZElementCell {
 public:
  KWTournamentTeamInfoHeaderElemenCell(platform::ui::TableViewCellStyle style,
                                       const std::string& reuseIdentifier);
  std::string className() const override { return "KWTournamentTeamInfoHeaderElemenCell"; }

  const std::string& title() const { return title_; }
  void setTitle(const std::string& title);
  platform::ui::ImageView& iconImageView() const { return *iconImageView_; }
  platform::ui::Label& lblTitle() const { return *lblTitle_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  // A copy of the text last given to setTitle, kept beside the label so title() can return it by
  // reference.
  std::string title_;
  std::shared_ptr<platform::ui::ImageView> iconImageView_;
  std::shared_ptr<platform::ui::Label> lblTitle_;
};

// The second base lets the row report its own height; the width passed in has no effect on it, as
// the title is laid out on a single line.
class KWTournamentTeamInfoHeaderElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 35;
  explicit KWTournamentTeamInfoHeaderElement(std::string title) : title_(std::move(title)) {}
  std::string className() const override { return "KWTournamentTeamInfoHeaderElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kHeight; }
  const std::string& title() const { return title_; }

 protected:
  // A new instance carries over just the title, so state added to this class later must be passed
  // on here too.
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWTournamentTeamInfoHeaderElement>(title_);
  }

 private:
  std::string title_;
};

}  // namespace tolvan
