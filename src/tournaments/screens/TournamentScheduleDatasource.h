#pragma once
// Drives the table of a schedule list: one section per loaded day (date
// header; tournament rows in game mode; match rows), a loading or no-more
// section at either end, or the empty row alone when there is no match at
// all and neither end has more. It loads the first page at creation (retried
// once the network is back after a connection failure), pages four days
// before the first or after the last loaded day when the list comes within
// 35 points of an end, keeps an anchor (the first live match, else the first
// row of the day nearest today) and reports where it lies (1 in sight, 2
// below, 3 above), reports drags, and passes taps to its delegate.
//
// Unlike the list it replaces, a failed earlier page returns that end to
// ready (as a later one does), and an end whose page failed asks again only
// after the person's next drag or a new first page (a pull or the badge's
// reload): the refresh after a failure keeps the list at that end, so asking
// on the scroll event it fires would ask again at once, for ever. A page that
// answers after a newer first page was applied is dropped without touching
// the paging state, and a match marked to open straight into its stream but
// without a channel opens the match screen instead. Main loop only.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/foundation/Lifetime.h"
#include "platform/ui/IndexPath.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "tournaments/data/KWTournamentMatchModels.h"
#include "tournaments/data/KWTournamentSchedule.h"
#include "ui/elements/RZElementsDatasource.h"

namespace platform::ui {
class View;
}

namespace tolvan {

class KWRequestRetryHelper;
class KWTournamentNoMoreElement;
class RZSectionElement;
class TournamentScheduleDatasource;
class TournamentScheduleLogic;

class TournamentScheduleDatasourceDelegate {
 public:
  virtual ~TournamentScheduleDatasourceDelegate() = default;
  virtual void tournamentScheduleDatasourceRequireShowLoading(TournamentScheduleDatasource& datasource) = 0;
  virtual void tournamentScheduleDatasourceRequireHideLoading(TournamentScheduleDatasource& datasource) = 0;
  // 1 the anchor's section is in sight, 2 below the visible rows, 3 above.
  virtual void tournamentScheduleDatasourceRequireShowAnchor(TournamentScheduleDatasource& datasource,
                                                             uint32_t mode) = 0;
  virtual void tournamentScheduleDatasourceDidTapTournamentMatch(TournamentScheduleDatasource& datasource,
                                                                 const KWTournamentMatchBasicInfo& match,
                                                                 const KWTournamentBasicInfo& tournament) = 0;
  virtual void tournamentScheduleDatasourceDidTapTarpoForMatch(TournamentScheduleDatasource& datasource,
                                                               const KWTournamentMatchBasicInfo& match,
                                                               platform::ui::View& triggerView) = 0;
  virtual void tournamentScheduleDatasourceDidTapTournament(TournamentScheduleDatasource& datasource,
                                                            const KWTournamentBasicInfo& tournament) = 0;
  // Points, positive when the content moved up (towards later days).
  virtual void tournamentScheduleDatasourceDidScroll(TournamentScheduleDatasource& datasource,
                                                     double distance) = 0;
};

class TournamentScheduleDatasource : public RZElementsDatasource {
 public:
  enum class FetchState : uint32_t { ready = 0, fetching = 1, noMore = 2 };
  enum class AnchorType : uint32_t { liveMatch = 0, today = 1 };
  struct Anchor {
    platform::ui::IndexPath indexPath;
    AnchorType type = AnchorType::today;
    bool operator==(const Anchor&) const = default;
  };
  // The list comes near an end within this many points (the loading row's height).
  static constexpr double kNearEnd = 35;
  static constexpr const char* kEmptyImage = "tournament_img_gamedidntstart";

  // Made over the table (held weakly) and started: the delegate is asked to
  // show the loading indicator and the first page is requested.
  static std::shared_ptr<TournamentScheduleDatasource> initWithTableView(
      const std::shared_ptr<platform::ui::TableView>& tableView,
      std::shared_ptr<TournamentScheduleLogic> logic,
      std::weak_ptr<TournamentScheduleDatasourceDelegate> delegate);
  TournamentScheduleDatasource(std::shared_ptr<TournamentScheduleLogic> logic,
                               std::weak_ptr<TournamentScheduleDatasourceDelegate> delegate);
  ~TournamentScheduleDatasource() override;

  // The first page with its handling attached; not subscribed.
  rx::Signal<std::shared_ptr<const KWTournamentScheduleResultsObject>> loadScheduleWithIsUserTriggered(
      bool isUserTriggered);
  void scrollToAnchorAnimated(bool animated);
  void buildElements() override;

  void scrollViewWillBeginDragging(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;
  void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;

  const std::shared_ptr<TournamentScheduleLogic>& logic() const { return logic_; }
  FetchState previousFetchState() const { return previousFetchState_; }
  FetchState nextFetchState() const { return nextFetchState_; }
  const std::optional<Anchor>& anchor() const { return anchor_; }
  bool isDragging() const { return isDragging_; }
  // An end whose last page failed, waiting for a drag or a new first page.
  bool earlierWaitsForPerson() const { return earlierWaitsForPerson_; }
  bool laterWaitsForPerson() const { return laterWaitsForPerson_; }
  double prevContentOffsetY() const { return prevContentOffsetY_; }
  const std::shared_ptr<RZSectionElement>& topLoadingSection() const { return topLoadingSection_; }
  const std::shared_ptr<RZSectionElement>& bottomLoadingSection() const { return bottomLoadingSection_; }
  const std::shared_ptr<RZSectionElement>& topNoMoreSection() const { return topNoMoreSection_; }
  const std::shared_ptr<RZSectionElement>& bottomNoMoreSection() const { return bottomNoMoreSection_; }

 private:
  using Page = std::shared_ptr<const KWTournamentScheduleByDayResultsObject>;
  void startFirstLoad();
  void applyFirstPage(const KWTournamentScheduleResultsObject& results);
  void locateAnchor();
  void setNoMoreElementsVisible(bool visible);
  void requestLaterPage();
  void requestEarlierPage();
  void didReceiveLaterPage(const Page& page, uint64_t generation);
  void didReceiveEarlierPage(const Page& page, uint64_t generation);
  void keepReadingPosition(const std::optional<platform::WallTime>& formerFirstDay);
  std::shared_ptr<KWTournamentNoMoreElement> noMoreRow(const RZSectionElement& section) const;

  std::weak_ptr<TournamentScheduleDatasourceDelegate> delegate_;
  std::shared_ptr<TournamentScheduleLogic> logic_;
  FetchState previousFetchState_ = FetchState::ready;
  FetchState nextFetchState_ = FetchState::ready;
  std::shared_ptr<RZSectionElement> topLoadingSection_;
  std::shared_ptr<RZSectionElement> bottomLoadingSection_;
  std::shared_ptr<RZSectionElement> topNoMoreSection_;
  std::shared_ptr<RZSectionElement> bottomNoMoreSection_;
  std::optional<Anchor> anchor_;
  double prevContentOffsetY_ = 0;
  bool isDragging_ = false;
  bool earlierWaitsForPerson_ = false;
  bool laterWaitsForPerson_ = false;
  // Counts the first pages applied; a page asked for under an earlier count is stale.
  uint64_t firstPageGeneration_ = 0;
  rx::Subject<rx::Unit> released_;
  std::shared_ptr<KWRequestRetryHelper> retryHelper_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
