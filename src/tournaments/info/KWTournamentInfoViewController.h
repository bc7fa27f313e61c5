#pragma once
// The introduction page of a tournament: a table with the tournament's
// description (and, when asked, the title row "ky_tournament_intro" above
// it), refreshed by pulling the table down. The refresh itself belongs to the
// delegate, the detail screen; its next value or its error ends the pull.
// The page keeps the tournament it was made with.

#include <memory>
#include <string>

#include "platform/foundation/Lifetime.h"
#include "rx/Signal.h"
#include "rx/Unit.h"
#include "tournaments/data/KWTournamentTeam.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class TableView;
}

namespace tolvan {

class KWTournamentInfoViewController;
class RZElementsDatasource;
class RZRootElement;

class KWTournamentInfoViewControllerDelegate {
 public:
  virtual ~KWTournamentInfoViewControllerDelegate() = default;
  virtual rx::Signal<rx::Unit> fetchDataOnPullToRefreshFromVC(KWTournamentInfoViewController& page) = 0;
};

class KWTournamentInfoViewController : public KWViewController {
 public:
  static std::shared_ptr<KWTournamentInfoViewController> initWithTournament(const KWTournament& tournament);
  explicit KWTournamentInfoViewController(KWTournament tournament);
  std::string className() const override { return "KWTournamentInfoViewController"; }

  const KWTournament& tournament() const { return tournament_; }
  bool showIntroHeader() const { return showIntroHeader_; }
  void setShowIntroHeader(bool show) { showIntroHeader_ = show; }
  void setDelegate(std::weak_ptr<KWTournamentInfoViewControllerDelegate> d) { delegate_ = std::move(d); }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<RZElementsDatasource>& datasource() const { return datasource_; }

  void viewDidLoad() override;
  void configureTheme() override;
  // The pull-to-refresh handler.
  void didPullToRefresh();

 private:
  void build(RZRootElement& root);

  KWTournament tournament_;
  bool showIntroHeader_ = false;
  std::weak_ptr<KWTournamentInfoViewControllerDelegate> delegate_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<RZElementsDatasource> datasource_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
