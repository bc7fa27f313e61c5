#pragma once
// The older datasource of a game's schedule list, kept as it was written: no
// screen makes it (the schedule screens use TournamentScheduleDatasource).
// It loads the game's schedule (again each time the app becomes active),
// builds day sections of tournament and match rows with a loading row or an
// end row at each end, finds its anchor (the first live match, else the day
// nearest today, the later of two equally near), reports where the anchor
// lies, shows the end rows while the list is dragged, and pages one batch of
// days when a deceleration ends at either end.

#include <cstdint>
#include <memory>
#include <optional>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Disposable.h"
#include "platform/foundation/Lifetime.h"
#include "platform/ui/IndexPath.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "tournaments/data/KWTournamentMatchModels.h"
#include "tournaments/data/KWTournamentOpts.h"
#include "tournaments/data/KWTournamentSchedule.h"
#include "ui/elements/RZElementsDatasource.h"

namespace platform::ui {
class View;
}

namespace tolvan {

class KWClientStream;
class KWRequestRetryHelper;
class KWTournamentHomeDatasource;
class KWTournamentManager;
class RZSectionElement;

class KWTournamentHomeDatasourceDelegate {
 public:
  virtual ~KWTournamentHomeDatasourceDelegate() = default;
  virtual void tournamentDatasourceRequireShowLoading(KWTournamentHomeDatasource&) {}
  virtual void tournamentDatasourceRequireHideLoading(KWTournamentHomeDatasource&) {}
  virtual void tournamentDatasourceDidTapTournament(KWTournamentHomeDatasource&,
                                                    const KWTournamentBasicInfo&) {}
  virtual void tournamentDatasourceDidTapTournamentMatch(KWTournamentHomeDatasource&,
                                                         const KWTournamentMatchBasicInfo&,
                                                         const KWTournamentBasicInfo&) {}
  virtual void tournamentDatasourceDidTapTarpoForMatch(KWTournamentHomeDatasource&,
                                                       const KWTournamentMatchBasicInfo&,
                                                       platform::ui::View&) {}
  virtual void tournamentDatasourceRequireShowBackToAnchor(KWTournamentHomeDatasource&, uint32_t) {}
};

struct KWTournamentHomeAnchor {
  platform::ui::IndexPath indexPath;
  // 0 the first live match's row, 1 the first row of the day nearest today.
  uint32_t type = 0;
  bool operator==(const KWTournamentHomeAnchor&) const = default;
};

class KWTournamentHomeDatasource : public RZElementsDatasource {
 public:
  static constexpr double kNearEnd = 35;

  static std::shared_ptr<KWTournamentHomeDatasource> initWithTableView(
      const std::shared_ptr<platform::ui::TableView>& tableView, const KWTournamentOpts& opts,
      std::weak_ptr<KWTournamentHomeDatasourceDelegate> delegate, KWScreenContext context);
  KWTournamentHomeDatasource(const KWTournamentOpts& opts,
                             std::weak_ptr<KWTournamentHomeDatasourceDelegate> delegate,
                             KWScreenContext context);
  ~KWTournamentHomeDatasource() override;

  rx::Signal<std::shared_ptr<const KWTournamentScheduleResultsObject>> fetchScheduleIsUserTriggered(
      bool flag);
  void scrollToAnchor() { scrollToAnchorAnimated(true); }
  void scrollToAnchorAnimated(bool animated);
  void buildElements() override;
  void locateAnchorIndexPath();
  std::optional<platform::ui::IndexPath> indexPathOfFirstInProgressMatch() const;
  std::optional<platform::ui::IndexPath> indexPathOfSectionClosestToToday() const;
  std::optional<platform::ui::IndexPath> indexPathForRowBeforeDate(platform::WallTime date) const;
  void setNoMoreElementsVisible(bool visible);

  void scrollViewWillBeginDragging(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;

  const KWTournamentOpts& opts() const { return opts_; }
  const std::optional<KWTournamentSchedule>& schedule() const { return schedule_; }
  // 0 idle, 1 loading, 2 no more; setting either rebuilds the rows.
  uint32_t previousFetchState() const { return previousFetchState_; }
  void setPreviousFetchState(uint32_t state);
  uint32_t nextFetchState() const { return nextFetchState_; }
  void setNextFetchState(uint32_t state);
  const std::optional<KWTournamentHomeAnchor>& anchor() const { return anchor_; }
  bool isDragging() const { return isDragging_; }
  const std::shared_ptr<RZSectionElement>& topLoadingSection() const { return topLoadingSection_; }
  const std::shared_ptr<RZSectionElement>& bottomLoadingSection() const { return bottomLoadingSection_; }

 private:
  void start();
  void setDragging(bool dragging);
  void requestPages();
  std::shared_ptr<KWTournamentManager> manager() const;

  KWTournamentOpts opts_;
  std::weak_ptr<KWTournamentHomeDatasourceDelegate> delegate_;
  KWScreenContext context_;
  std::optional<KWTournamentSchedule> schedule_;
  uint32_t previousFetchState_ = 0;
  uint32_t nextFetchState_ = 0;
  std::shared_ptr<RZSectionElement> topLoadingSection_;
  std::shared_ptr<RZSectionElement> bottomLoadingSection_;
  std::optional<KWTournamentHomeAnchor> anchor_;
  bool isDragging_ = false;
  rx::Subject<rx::Unit> released_;
  std::vector<std::shared_ptr<KWRequestRetryHelper>> helpers_;
  platform::Subscription becomeActive_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
