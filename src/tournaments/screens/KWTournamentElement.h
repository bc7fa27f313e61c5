#pragma once
// The tournament row of a schedule day (game mode): the tournament's 22-point
// icon and its title, with the disclosure mark. 42 points high. The icon
// loads by URL without placeholder or fallback; a load that ends after the
// cell was refilled with another tournament is dropped.

#include <memory>
#include <string>

#include "tournaments/data/KWTournamentTeam.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace platform::ui {
class ImageView;
class Label;
}  // namespace platform::ui

namespace tolvan {

class KWTournamentElementCell : public RZElementCell {
 public:
  KWTournamentElementCell(platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);
  std::string className() const override { return "KWTournamentElementCell"; }

  const std::shared_ptr<platform::ui::ImageView>& icon() const { return icon_; }
  platform::ui::Label& title() const { return *title_; }
  const KWTournamentBasicInfo& tournament() const { return tournament_; }
  void setTournament(const KWTournamentBasicInfo& tournament);

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> icon_;
  std::shared_ptr<platform::ui::Label> title_;
  KWTournamentBasicInfo tournament_;
};

class KWTournamentElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 42;
  explicit KWTournamentElement(KWTournamentBasicInfo tournament);
  std::string className() const override { return "KWTournamentElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kHeight; }
  const KWTournamentBasicInfo& tournament() const { return tournament_; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWTournamentElement>(tournament_);
  }

 private:
  KWTournamentBasicInfo tournament_;
};

}  // namespace tolvan
