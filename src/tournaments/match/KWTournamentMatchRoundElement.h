#pragma once
// The summary row of a round: both team names (a winner badge beside the
// round's winner), the state button in the middle ("ky_replay",
// "ky_round_ended" or "ky_tournament_in_progress"), five hero slots and five
// banned slots per team, and each team's kills, deaths and assists in its
// colour. Areas a round does not have (bans of neither team; statistics of a
// round in progress or without detail) take no height. The button plays the
// replay of a finished round with a video, or the match's live channel for a
// round in progress. Heights come from one never-shown sizing cell, cached
// per element and width.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"
#include "tournaments/data/KWTournamentMatchModels.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"
#include "ui/views/KWTouchableOpacity.h"

namespace tolvan {

class KWTournamentBannedHeroView;
class KWTournamentMatchRoundElement;
class KWTournamentMatchStatsView;
class KWTournamentMatchWinnerView;

class KWTournamentMatchRoundElementDelegate {
 public:
  virtual ~KWTournamentMatchRoundElementDelegate() = default;
  virtual void matchRoundElementDidTapVideoReplay(KWTournamentMatchRoundElement& element,
                                                  platform::ui::View& view) = 0;
  virtual void matchRoundElementDidTapTarpo(KWTournamentMatchRoundElement& element,
                                            platform::ui::View& view) = 0;
};

// The row's state button: a tap on it is the button's, not the table's
// row selection.
class KWTournamentMatchRoundStateButton : public KWTouchableOpacity {
 public:
  std::string className() const override { return "KWTournamentMatchRoundStateButton"; }
  bool claimsTapsFromAncestors(const platform::ui::TapGestureRecognizer&) const override { return true; }
};

class KWTournamentMatchRoundElementCell : public RZElementCell {
 public:
  static constexpr int kSlots = 5;
  static constexpr double kSlotGap = 7;
  static constexpr const char* kReplayButtonID = "KWTournamentMatchRoundElementCell.replay";
  enum class Icon { hero, ban };

  KWTournamentMatchRoundElementCell(platform::ui::TableViewCellStyle style,
                                    const std::string& reuseIdentifier);
  std::string className() const override { return "KWTournamentMatchRoundElementCell"; }
  // The one cell rows are measured with; never shown.
  static KWTournamentMatchRoundElementCell& sizingCell();

  // The match is shared by the rows of all its rounds (it holds them all).
  void setMatch(std::shared_ptr<const KWTournamentMatchDetailInfo> match, size_t roundIdx,
                const KWTournamentMatchRound& round, uint32_t mode);
  void configureReplayBtnWithText(const std::string& text, bool active);
  void didTapReplay();
  // Shows a loaded picture only while the cell shows that URL in that slot.
  void didLoadIcon(Icon kind, int team, size_t index, const std::string& url,
                   const std::shared_ptr<platform::ui::Image>& image);
  // The row's height at this width for what the cell shows now.
  double fittingHeightForWidth(double width) const;
  // The side of a hero slot: 22 on screens 320 points wide or less, else 28.
  static double heroSize();
  static double interHeroSpacing() { return kSlotGap; }

  std::function<void()> onReplayTap;
  std::function<void()> onLiveTap;

  const std::shared_ptr<const KWTournamentMatchDetailInfo>& match() const { return match_; }
  const std::optional<KWTournamentMatchRound>& round() const { return round_; }
  size_t roundIdx() const { return roundIdx_; }
  uint32_t mode() const { return mode_; }
  // How often the vertical layout was rebuilt.
  int verticalLayouts() const { return verticalLayouts_; }

  platform::ui::Label& leftTeamLbl() const { return *leftTeamLbl_; }
  platform::ui::Label& rightTeamLbl() const { return *rightTeamLbl_; }
  KWTournamentMatchWinnerView& leftWinner() const { return *leftWinner_; }
  KWTournamentMatchWinnerView& rightWinner() const { return *rightWinner_; }
  platform::ui::View& leftHeroesCntr() const { return *leftHeroesCntr_; }
  platform::ui::View& rightHeroesCntr() const { return *rightHeroesCntr_; }
  platform::ui::View& leftBannedHeroesCntr() const { return *leftBannedHeroesCntr_; }
  platform::ui::View& rightBannedHeroesCntr() const { return *rightBannedHeroesCntr_; }
  platform::ui::ImageView& heroSlot(int team, size_t i) const {
    return *(team == 0 ? leftHeroes_ : rightHeroes_)[i];
  }
  KWTournamentBannedHeroView& bannedSlot(int team, size_t i) const {
    return *(team == 0 ? leftBannedHeroes_ : rightBannedHeroes_)[i];
  }
  KWTournamentMatchStatsView& leftStats() const { return *leftStats_; }
  KWTournamentMatchStatsView& rightStats() const { return *rightStats_; }
  KWTouchableOpacity& replayBtn() const { return *replayBtn_; }
  platform::ui::Label& replayBtnLbl() const { return *replayBtnLbl_; }
  bool replayBtnActive() const { return replayActive_; }

  void configureTheme() override;
  void layoutSubviews() override;

 private:
  struct Shown {
    bool banned = true;
    bool stats = true;
    uint32_t mode = 0;
    bool operator==(const Shown&) const = default;
  };
  void configureModeSpecificConstraints();
  void installReplayTap();

  std::shared_ptr<platform::ui::Label> leftTeamLbl_, rightTeamLbl_;
  std::shared_ptr<KWTournamentMatchWinnerView> leftWinner_, rightWinner_;
  std::shared_ptr<platform::ui::View> leftHeroesCntr_, rightHeroesCntr_;
  std::shared_ptr<platform::ui::View> leftBannedHeroesCntr_, rightBannedHeroesCntr_;
  std::array<std::shared_ptr<platform::ui::ImageView>, kSlots> leftHeroes_, rightHeroes_;
  std::array<std::shared_ptr<KWTournamentBannedHeroView>, kSlots> leftBannedHeroes_, rightBannedHeroes_;
  std::shared_ptr<KWTournamentMatchStatsView> leftStats_, rightStats_;
  std::shared_ptr<KWTournamentMatchRoundStateButton> replayBtn_;
  std::shared_ptr<platform::ui::Label> replayBtnLbl_;
  bool replayActive_ = true;
  std::shared_ptr<const KWTournamentMatchDetailInfo> match_;
  std::optional<KWTournamentMatchRound> round_;
  size_t roundIdx_ = 0;
  uint32_t mode_ = 0;
  Shown built_;
  int verticalLayouts_ = 0;
  // The sizing cell measures without loading pictures.
  bool loadsIcons_ = true;
  bool replayTapInstalled_ = false;
};

class KWTournamentMatchRoundElement : public RZElement, public RZElementDynamicHeight {
 public:
  KWTournamentMatchRoundElement(std::shared_ptr<const KWTournamentMatchDetailInfo> match,
                                KWTournamentMatchRound round, size_t roundIdx);
  std::string className() const override { return "KWTournamentMatchRoundElement"; }
  std::shared_ptr<RZElementCell> makeCell(const std::string& reuseIdentifier) const override;
  std::shared_ptr<platform::ui::TableViewCell> cellForTableView(platform::ui::TableView& tableView) override;
  double requiredHeightForWidth(double width) override;

  const KWTournamentMatchDetailInfo& match() const { return *match_; }
  const KWTournamentMatchRound& round() const { return round_; }
  size_t roundIdx() const { return roundIdx_; }
  uint32_t mode() const { return 0; }
  void setDelegate(std::weak_ptr<KWTournamentMatchRoundElementDelegate> d) { delegate_ = std::move(d); }
  // The last measured (width, height).
  const std::optional<std::pair<double, double>>& cachedSize() const { return cachedSize_; }

 protected:
  std::shared_ptr<RZElement> newInstance() const override {
    return std::make_shared<KWTournamentMatchRoundElement>(match_, round_, roundIdx_);
  }

 private:
  std::shared_ptr<const KWTournamentMatchDetailInfo> match_;
  KWTournamentMatchRound round_;
  size_t roundIdx_;
  std::weak_ptr<KWTournamentMatchRoundElementDelegate> delegate_;
  std::optional<std::pair<double, double>> cachedSize_;
};

}  // namespace tolvan
