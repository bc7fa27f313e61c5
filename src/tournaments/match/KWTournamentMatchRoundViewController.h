#pragma once
// One round of a match, as a tab of the match screen: a plain table of the
// round's rows (KWTournamentMatchRoundDatasource), titled "ky_round" with
// the round's number. Passes the table's scrolling on to the match screen,
// and plays from the summary row's button: the match's live channel for a
// round in progress, or the round's replay with the match's comment thread.

#include <cstdint>
#include <memory>

#include "hub/KWScreenContext.h"
#include "tournaments/data/KWTournamentMatchModels.h"
#include "tournaments/match/KWTournamentMatchRoundDatasource.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class TableView;
}

namespace tolvan {

class KWTournamentMatchRoundViewController;

class KWTournamentMatchRoundViewControllerDelegate {
 public:
  virtual ~KWTournamentMatchRoundViewControllerDelegate() = default;
  virtual void matchRoundVCDidScrollDatasource(KWTournamentMatchRoundViewController& vc) = 0;
  virtual void matchRoundVCDidEndScrollingDatasource(KWTournamentMatchRoundViewController& vc,
                                                     uint32_t direction) = 0;
};

class KWTournamentMatchRoundViewController : public KWViewController,
                                             public KWTournamentMatchRoundDatasourceDelegate {
 public:
  static std::shared_ptr<KWTournamentMatchRoundViewController> initWithMatch(
      KWTournamentMatchDetailInfo match, KWTournamentMatchRound round, size_t idx, uint32_t gameID,
      KWScreenContext context);
  KWTournamentMatchRoundViewController(KWTournamentMatchDetailInfo match, KWTournamentMatchRound round,
                                       size_t idx, uint32_t gameID, KWScreenContext context);
  std::string className() const override { return "KWTournamentMatchRoundViewController"; }

  bool showNavigationBar() const override { return false; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<KWTournamentMatchRoundDatasource>& datasource() const { return datasource_; }
  const KWTournamentMatchDetailInfo& match() const { return match_; }
  const KWTournamentMatchRound& round() const { return round_; }
  size_t idx() const { return idx_; }
  void setDelegate(std::weak_ptr<KWTournamentMatchRoundViewControllerDelegate> d) {
    delegate_ = std::move(d);
  }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void updateTableViewInset();

  void matchDatasourceDidTapTarpoFromView(KWTournamentMatchRoundDatasource&,
                                          platform::ui::View& view) override;
  void matchDatasourceDidTapVideoReplayFromView(KWTournamentMatchRoundDatasource&,
                                                platform::ui::View& view) override;
  void matchDatasourceDidScroll(KWTournamentMatchRoundDatasource&) override;
  void matchDatsourceDidEndScrolling(KWTournamentMatchRoundDatasource&, uint32_t direction) override;

 private:
  KWTournamentMatchDetailInfo match_;
  KWTournamentMatchRound round_;
  size_t idx_;
  uint32_t gameID_;
  KWScreenContext context_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<KWTournamentMatchRoundDatasource> datasource_;
  std::weak_ptr<KWTournamentMatchRoundViewControllerDelegate> delegate_;
};

}  // namespace tolvan
