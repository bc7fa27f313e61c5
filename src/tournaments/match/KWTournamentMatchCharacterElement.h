#pragma once
// One player's hero in a round, 75 points high at any width: the portrait
// with its level, the MVP badge over it (win or loss picture by the team's
// result), the player's in-game name, kills, deaths and assists, gold as
// the server wrote it, creeps when the game counts them, six item slots and
// two spell slots. A reused cell clears every picture first and drops any
// load that finishes for a hero it no longer shows.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "tournaments/data/KWTournamentMatchModels.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"

namespace tolvan {

class KWTournamentMatchCharacterAvatar;
class KWTournamentMatchStatsIndividualView;
class KWTournamentMatchStatsView;

class KWTournamentMatchCharacterElementCell : public RZElementCell {
 public:
  static constexpr int kItemSlots = 6;
  static constexpr int kSpellSlots = 2;
  static constexpr double kSlot = 20;
  static constexpr double kSlotGap = 7;
  static constexpr double kPortrait = 35;
  // What a finished icon load was for.
  enum class Icon { hero, item, spell };

  KWTournamentMatchCharacterElementCell(platform::ui::TableViewCellStyle style,
                                        const std::string& reuseIdentifier);
  std::string className() const override { return "KWTournamentMatchCharacterElementCell"; }

  void setHero(const KWTournamentMatchRoundHero& hero, bool inWinningTeam);
  const std::optional<KWTournamentMatchRoundHero>& hero() const { return hero_; }
  bool showCreeps() const { return showCreeps_; }
  void setShowCreeps(bool show);
  // Shows a loaded picture only while the cell still shows that URL in that place.
  void didLoadIcon(Icon kind, size_t index, const std::string& url,
                   const std::shared_ptr<platform::ui::Image>& image);

  KWTournamentMatchCharacterAvatar& avatar() const { return *avatar_; }
  platform::ui::ImageView& mvpView() const { return *mvpView_; }
  platform::ui::Label& titleLbl() const { return *titleLbl_; }
  KWTournamentMatchStatsView& statsView() const { return *statsView_; }
  KWTournamentMatchStatsIndividualView& coinsView() const { return *coinsView_; }
  KWTournamentMatchStatsIndividualView& creepsView() const { return *creepsView_; }
  platform::ui::View& itemsViewCntr() const { return *itemsViewCntr_; }
  platform::ui::View& skillsViewCntr() const { return *skillsViewCntr_; }
  platform::ui::ImageView& itemSlot(size_t i) const { return *items_[i]; }
  platform::ui::ImageView& spellSlot(size_t i) const { return *spells_[i]; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<KWTournamentMatchCharacterAvatar> avatar_;
  std::shared_ptr<platform::ui::ImageView> mvpView_;
  std::shared_ptr<platform::ui::Label> titleLbl_;
  std::shared_ptr<KWTournamentMatchStatsView> statsView_;
  std::shared_ptr<KWTournamentMatchStatsIndividualView> coinsView_, creepsView_;
  std::shared_ptr<platform::ui::View> itemsViewCntr_, skillsViewCntr_;
  std::array<std::shared_ptr<platform::ui::ImageView>, kItemSlots> items_;
  std::array<std::shared_ptr<platform::ui::ImageView>, kSpellSlots> spells_;
  std::optional<KWTournamentMatchRoundHero> hero_;
  bool showCreeps_ = false;
};

class KWTournamentMatchCharacterElement : public RZElement, public RZElementDynamicHeight {
 public:
  static constexpr double kHeight = 75;
  KWTournamentMatchCharacterElement(KWTournamentMatchRoundHero hero, platform::ui::Color color,
                                    bool inWinningTeam);
  std::string className() const override { return "KWTournamentMatchCharacterElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double) override { return kHeight; }
  const KWTournamentMatchRoundHero& hero() const { return hero_; }
  const platform::ui::Color& color() const { return color_; }
  bool inWinningTeam() const { return inWinningTeam_; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWTournamentMatchCharacterElement>(hero_, color_, inWinningTeam_);
  }

 private:
  KWTournamentMatchRoundHero hero_;
  platform::ui::Color color_;
  bool inWinningTeam_;
};

}  // namespace tolvan
