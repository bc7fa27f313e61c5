#pragma once
// The detail screen of one match: the match header (expanded 222 points at
// a 375-point screen, collapsing to the 102-point bar as a round scrolls and
// snapping to either when the scroll stops), or for good the live header
// once the match turns out to have a live stream; under it one tab per round
// (KWTournamentSectionViewController of KWTournamentMatchRoundViewController),
// or, without rounds or after a failed load, the empty view in a container
// that can be pulled to refresh. Loads the match details through the
// tournament manager (a cached copy first, then the fetched one); each value
// rebuilds the rounds keeping the selected tab, refreshes both headers and
// asks for the live stream anew, of which only the newest answer counts.
// A tap on the live header plays the stream in the picture-in-picture player.

#include <cstdint>
#include <memory>
#include <optional>

#include "hub/KWScreenContext.h"
#include "platform/foundation/Lifetime.h"
#include "tournaments/data/KWTournamentMatchModels.h"
#include "tournaments/data/KWTournamentMatchOpts.h"
#include "tournaments/match/KWTournamentMatchHeader.h"
#include "tournaments/match/KWTournamentMatchLiveHeader.h"
#include "tournaments/match/KWTournamentMatchRoundViewController.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class ScrollView;
class TableView;
}  // namespace platform::ui

namespace tolvan {

class KWTournamentManager;
class KWTournamentMatchEmptyView;
class KWTournamentSectionViewController;

class KWTournamentMatchViewController : public KWViewController,
                                        public KWTournamentMatchRoundViewControllerDelegate,
                                        public KWTournamentMatchHeaderDelegate,
                                        public KWTournamentMatchLiveHeaderDelegate {
 public:
  enum FetchMode : uint32_t { kFetchLoading = 0, kFetchLoaded = 1, kFetchFailed = 2 };
  enum HeaderState : uint32_t { kStateScrolling = 0, kStateScrollingEnd = 1, kStateLive = 2 };
  static constexpr const char* kLiveHeaderID = "KWTournamentMatchViewController.liveHeader";

  static std::shared_ptr<KWTournamentMatchViewController> initWithMatchOpts(KWTournamentMatchOpts opts,
                                                                            KWScreenContext context);
  KWTournamentMatchViewController(KWTournamentMatchOpts opts, KWScreenContext context);
  ~KWTournamentMatchViewController() override;
  std::string className() const override { return "KWTournamentMatchViewController"; }

  // The expanded and the compact header heights for this screen.
  static double maximizedHeaderHeight();
  static double minimizedHeaderHeight();

  bool showNavigationBar() const override { return false; }
  bool overridesStatusBarStyle() const override { return true; }
  platform::ui::StatusBarStyle preferredStatusBarStyle() const override;
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewDidAppear(bool animated) override;

  void fetchMatchDetailsFromPullToRefresh(bool pullToRefresh);
  void setMatch(const KWTournamentMatchDetailInfo& match);
  void setLiveStream(const std::optional<KWTournamentMatchLiveStream>& stream);
  void setState(uint32_t state);
  void setUpSections();
  void layoutMyself();
  void layoutScrolling();
  void layoutScrollingEnd();
  void layoutLive();
  std::shared_ptr<platform::ui::TableView> currentTableView() const;
  void didTapLiveHeader();

  void matchRoundVCDidScrollDatasource(KWTournamentMatchRoundViewController& vc) override;
  void matchRoundVCDidEndScrollingDatasource(KWTournamentMatchRoundViewController& vc,
                                             uint32_t direction) override;
  void headerDidTapBack(KWTournamentMatchHeader& header) override;
  void liveHeaderDidTapBack(KWTournamentMatchLiveHeader& header) override;

  const KWTournamentMatchOpts& opts() const { return opts_; }
  const std::shared_ptr<KWTournamentMatchHeader>& header() const { return header_; }
  const std::shared_ptr<KWTournamentMatchLiveHeader>& liveHeader() const { return liveHeader_; }
  const std::optional<KWTournamentMatchDetailInfo>& match() const { return match_; }
  const std::optional<KWTournamentMatchLiveStream>& liveStream() const { return liveStream_; }
  const std::shared_ptr<KWTournamentSectionViewController>& sectionsVC() const { return sectionsVC_; }
  const std::shared_ptr<platform::ui::ScrollView>& emptyViewContainer() const { return emptyViewContainer_; }
  const std::shared_ptr<KWTournamentMatchEmptyView>& emptyView() const { return emptyView_; }
  uint32_t fetchMode() const { return fetchMode_; }
  uint32_t state() const { return state_; }

 private:
  std::shared_ptr<KWTournamentManager> manager() const;
  double headerHeightForScroll() const;
  void layOutBelow(double top);
  void endIndicators(bool pullToRefresh);

  KWTournamentMatchOpts opts_;
  KWScreenContext context_;
  std::shared_ptr<KWTournamentMatchHeader> header_;
  std::shared_ptr<KWTournamentMatchLiveHeader> liveHeader_;
  std::optional<KWTournamentMatchDetailInfo> match_;
  std::optional<KWTournamentMatchLiveStream> liveStream_;
  std::shared_ptr<KWTournamentSectionViewController> sectionsVC_;
  std::shared_ptr<platform::ui::ScrollView> emptyViewContainer_;
  std::shared_ptr<KWTournamentMatchEmptyView> emptyView_;
  uint32_t fetchMode_ = kFetchLoading;
  uint32_t state_ = kStateScrolling;
  // Counts match values: a live-stream answer for an older one is dropped.
  uint64_t matchGeneration_ = 0;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
