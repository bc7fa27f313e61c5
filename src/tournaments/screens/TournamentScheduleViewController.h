#pragma once
// A schedule page: the list over the whole view, driven by its datasource,
// and the back-to-anchor badge 12 points above the bottom (plus the space the
// embedding screen keeps free), reaching 14 points past the right edge. It
// carries out what the datasource asks: the loading indicator, the badge's
// face, opening a tournament, a match or, for a live match that opens
// straight into its stream, the live channel in the picture-in-picture
// player growing from the tapped row. A tap on the badge scrolls back to the
// anchor, or, with the anchor in sight, reloads the first page (the icon
// spins until the answer or the failure). Scroll movements go on to the
// embedding screen. The datasource is made when the view loads.

#include <memory>
#include <string>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "tournaments/screens/TournamentScheduleDatasource.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class TableView;
}

namespace tolvan {

class KWTournamentBackToAnchorBtn;
class TournamentScheduleLogic;
class TournamentScheduleViewController;

class TournamentScheduleViewControllerDelegate {
 public:
  virtual ~TournamentScheduleViewControllerDelegate() = default;
  virtual void tournamentScheduleViewControllerDidScroll(TournamentScheduleViewController&, double) {}
};

class TournamentScheduleViewController : public KWViewController,
                                         public TournamentScheduleDatasourceDelegate {
 public:
  static constexpr double kBadgeBottom = 12;
  static constexpr double kBadgeOverhang = 14;

  static std::shared_ptr<TournamentScheduleViewController> initWithLogic(
      std::shared_ptr<TournamentScheduleLogic> logic,
      std::weak_ptr<TournamentScheduleViewControllerDelegate> delegate, KWScreenContext context);
  TournamentScheduleViewController(std::shared_ptr<TournamentScheduleLogic> logic,
                                   std::weak_ptr<TournamentScheduleViewControllerDelegate> delegate,
                                   KWScreenContext context);
  ~TournamentScheduleViewController() override;
  std::string className() const override { return "TournamentScheduleViewController"; }

  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<TournamentScheduleLogic>& logic() const { return logic_; }
  const std::shared_ptr<KWTournamentBackToAnchorBtn>& btnBackToAnchor() const { return btnBackToAnchor_; }
  const std::shared_ptr<TournamentScheduleDatasource>& datasource() const { return datasource_; }
  bool scrolledToAnchor() const { return scrolledToAnchor_; }
  double bottomSafeAreaInset() const { return bottomSafeAreaInset_; }
  void setBottomSafeAreaInset(double inset);
  // Before the view loads there is no list, and nothing happens.
  void reloadScheduleWithIsUserTriggerred(bool isUserTriggered);
  void didTapBackToAnchor();

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void configureTheme() override;

  void tournamentScheduleDatasourceRequireShowLoading(TournamentScheduleDatasource& datasource) override;
  void tournamentScheduleDatasourceRequireHideLoading(TournamentScheduleDatasource& datasource) override;
  void tournamentScheduleDatasourceRequireShowAnchor(TournamentScheduleDatasource& datasource,
                                                     uint32_t mode) override;
  void tournamentScheduleDatasourceDidTapTournamentMatch(TournamentScheduleDatasource& datasource,
                                                         const KWTournamentMatchBasicInfo& match,
                                                         const KWTournamentBasicInfo& tournament) override;
  void tournamentScheduleDatasourceDidTapTarpoForMatch(TournamentScheduleDatasource& datasource,
                                                       const KWTournamentMatchBasicInfo& match,
                                                       platform::ui::View& triggerView) override;
  void tournamentScheduleDatasourceDidTapTournament(TournamentScheduleDatasource& datasource,
                                                    const KWTournamentBasicInfo& tournament) override;
  void tournamentScheduleDatasourceDidScroll(TournamentScheduleDatasource& datasource,
                                             double distance) override;

 private:
  void layOutBadge();

  std::weak_ptr<TournamentScheduleViewControllerDelegate> delegate_;
  KWScreenContext context_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<TournamentScheduleLogic> logic_;
  std::shared_ptr<KWTournamentBackToAnchorBtn> btnBackToAnchor_;
  std::shared_ptr<TournamentScheduleDatasource> datasource_;
  bool scrolledToAnchor_ = false;
  double bottomSafeAreaInset_ = 0;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
