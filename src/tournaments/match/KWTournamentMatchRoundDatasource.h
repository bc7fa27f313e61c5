#pragma once
// The rows of one round: the summary row, then for a round with detail each
// team's name row followed by one hero row per hero (team 1, then team 2),
// in the team's colour. A round being played (2) or finished without detail
// (4) lists the summary row alone. Also follows the table's scrolling: the
// direction of the last step (1 towards the top of the list), every step,
// and the end of a drag without deceleration or of a deceleration.

#include <cstdint>
#include <memory>

#include "tournaments/data/KWTournamentMatchModels.h"
#include "tournaments/match/KWTournamentMatchRoundElement.h"
#include "ui/elements/RZElementsDatasource.h"

namespace tolvan {

class KWTournamentMatchRoundDatasource;

class KWTournamentMatchRoundDatasourceDelegate {
 public:
  virtual ~KWTournamentMatchRoundDatasourceDelegate() = default;
  virtual void matchDatasourceDidTapTarpoFromView(KWTournamentMatchRoundDatasource&, platform::ui::View&) = 0;
  virtual void matchDatasourceDidTapVideoReplayFromView(KWTournamentMatchRoundDatasource&,
                                                        platform::ui::View&) = 0;
  virtual void matchDatasourceDidScroll(KWTournamentMatchRoundDatasource&) = 0;
  virtual void matchDatsourceDidEndScrolling(KWTournamentMatchRoundDatasource&, uint32_t direction) = 0;
};

class KWTournamentMatchRoundDatasource : public RZElementsDatasource,
                                         public KWTournamentMatchRoundElementDelegate {
 public:
  static std::shared_ptr<KWTournamentMatchRoundDatasource> initWithTableView(
      const std::shared_ptr<platform::ui::TableView>& tableView, KWTournamentMatchDetailInfo match,
      KWTournamentMatchRound round, std::weak_ptr<KWTournamentMatchRoundDatasourceDelegate> delegate);
  KWTournamentMatchRoundDatasource(KWTournamentMatchDetailInfo match, KWTournamentMatchRound round,
                                   std::weak_ptr<KWTournamentMatchRoundDatasourceDelegate> delegate);

  const KWTournamentMatchDetailInfo& match() const { return match_; }
  const KWTournamentMatchRound& round() const { return round_; }
  uint32_t direction() const { return direction_; }

  void buildElements() override;
  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
  void matchRoundElementDidTapTarpo(KWTournamentMatchRoundElement&, platform::ui::View& view) override;
  void matchRoundElementDidTapVideoReplay(KWTournamentMatchRoundElement&, platform::ui::View& view) override;

 private:
  KWTournamentMatchDetailInfo match_;
  KWTournamentMatchRound round_;
  std::weak_ptr<KWTournamentMatchRoundDatasourceDelegate> delegate_;
  platform::ui::Point lastContentOffset_;
  uint32_t direction_ = 0;
};

}  // namespace tolvan
