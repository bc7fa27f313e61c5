/*
 * Runs the match screen: it fetches the match, builds a tab for each round, and places one of two
 * headers above them. Each match received goes through setMatch, which updates both headers, asks
 * for a live stream and rebuilds the tabs. A state value picks the header and the layout: scroll
 * events from the tabs shrink or snap the normal header, while a stream switches to the live one,
 * after which scrolling no longer changes the state. Without rounds, a scrollable empty view takes
 * the tabs' place and can still be pulled to refresh.
 */
#include "tournaments/match/KWTournamentMatchViewController.h"

#include <algorithm>

#include "comments/KWCommentManager.h"
#include "games/ports/KWGameContentPictures.h"
#include "hub/KWClientStream.h"
#include "live/pip/KWTVStreamPlayObjects.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "tournaments/data/KWTournamentAnalytics.h"
#include "tournaments/data/KWTournamentManager.h"
#include "tournaments/match/KWTournamentMatchComments.h"
#include "tournaments/match/KWTournamentSectionViewController.h"
#include "tournaments/screens/KWTournamentMatchEmptyView.h"
#include "tournaments/screens/KWTournamentPIPViewingRecord.h"
#include "tournaments/screens/KWTournamentScreenServices.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWPullToRefresh.h"
#include "ui/views/KWScale.h"
#include "ui/views/ViewHud.h"
#include "util/KWAnalyticsModels.h"
#include "util/ui/KWImageViewLoading.h"

namespace tolvan {

using platform::ui::Rect;

std::shared_ptr<KWTournamentMatchViewController> KWTournamentMatchViewController::initWithMatchOpts(
    KWTournamentMatchOpts opts, KWScreenContext context) {
  return KWViewController::make<KWTournamentMatchViewController>(std::move(opts), std::move(context));
}

KWTournamentMatchViewController::KWTournamentMatchViewController(KWTournamentMatchOpts opts,
                                                                 KWScreenContext context)
    : opts_(std::move(opts)), context_(std::move(context)) {}

KWTournamentMatchViewController::~KWTournamentMatchViewController() = default;

// At a scale of 1 the header is 222 high when open and 38 + 64 = 102 when compact, which leaves
// 120 points of travel. The examples below use these figures.
double KWTournamentMatchViewController::maximizedHeaderHeight() {
  return KWScale::scaleCGFloatWidth375(222);
}
// The 64 is a fixed part of the design, not the status bar's height.
double KWTournamentMatchViewController::minimizedHeaderHeight() {
  return KWScale::scaleCGFloatWidth375(38) + 64;
}

// Null once the hub is gone, so callers check the result each time instead of keeping it.
std::shared_ptr<KWTournamentManager> KWTournamentMatchViewController::manager() const {
  auto hub = context_.lockHub();
  return hub ? hub->manager<KWTournamentManager>() : nullptr;
}

// Uses light content while the header is more than half open, the same threshold at which
// layoutScrollingEnd snaps it open. Before viewDidLoad there is no header and the base class
// decides.
platform::ui::StatusBarStyle KWTournamentMatchViewController::preferredStatusBarStyle() const {
  if (header_ && header_->maximizeProgression() > 0.5) return platform::ui::StatusBarStyle::LightContent;
  return KWViewController::preferredStatusBarStyle();
}

void KWTournamentMatchViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  setTitlePhrase("ky_tournament_match_details");
  auto weak = platform::weakSelf(this);
  // The callback captures the services, not this controller, so the header holds no reference back
  // to its owner through it.
  header_ = KWTournamentMatchHeader::initWithMatchOpts(
      opts_, [services = context_.port<KWTournamentScreenServices>()](uint32_t gameID, uint64_t teamID) {
        services->openTeam(gameID, teamID);
      });
  // Only a starting frame; the scrolling layouts work out the height anew.
  header_->setFrame(Rect{0, 0, view()->bounds().width(), KWScale::scaleCGFloatWidth375(164)});
  header_->setDelegate(platform::sharedSelf(this));
  header_->setMaximizeProgression(1);
  view()->addSubview(header_);

  liveHeader_ = KWTournamentMatchLiveHeader::make();
  liveHeader_->setDelegate(platform::sharedSelf(this));
  liveHeader_->setAccessibilityIdentifier(kLiveHeaderID);
  view()->addSubview(liveHeader_);
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->addAction([weak](platform::ui::GestureRecognizer&) {
    if (auto self = weak.lock()) self->didTapLiveHeader();
  });
  liveHeader_->addGestureRecognizer(tap);

  emptyViewContainer_ = std::make_shared<platform::ui::ScrollView>();
  emptyViewContainer_->setAlwaysBounceVertical(true);
  view()->addSubview(emptyViewContainer_);
  emptyView_ = KWTournamentMatchEmptyView::create();
  emptyViewContainer_->addSubview(emptyView_);

  // Applies the initial state's header visibility. It has to come after both headers are created,
  // since setState dereferences them.
  setState(state_);
  kwAddPullToRefresh(*emptyViewContainer_, [weak] {
    if (auto self = weak.lock()) self->fetchMatchDetailsFromPullToRefresh(true);
  });
  fetchMatchDetailsFromPullToRefresh(false);
}

void KWTournamentMatchViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  layoutMyself();
}

void KWTournamentMatchViewController::viewDidAppear(bool animated) {
  KWViewController::viewDidAppear(animated);
  // The game of the portal in view, not necessarily the match's.
  const auto services = context_.port<KWTournamentScreenServices>();
  // Logged as 0 when no portal game is known.
  const uint32_t portalGame = services->portalGameID().value_or(0);
  services->logAnalytics(KWAnalyticsTournamentMatch(portalGame, opts_.tournamentID(), opts_.matchID()));
}

// Ends whichever indicator the fetch began with. A first load shows a HUD; a pull may have started
// on the round's table or on the empty view, and either may be on screen by now, so loading is
// ended on both.
void KWTournamentMatchViewController::endIndicators(bool pullToRefresh) {
  if (!pullToRefresh) {
    hudHideInView(*this);
    return;
  }
  if (auto table = currentTableView()) kwEndLoading(*table);
  kwEndLoading(*emptyViewContainer_);
}

// The flag picks the progress indicator and is also passed to the manager's request. With no
// manager the fetch ends at once, through the same steps as a failed request: mode, indicators,
// sections.
void KWTournamentMatchViewController::fetchMatchDetailsFromPullToRefresh(bool pullToRefresh) {
  if (!pullToRefresh) hudShowLoadingInView(*this);
  fetchMode_ = kFetchLoading;
  auto tournaments = manager();
  if (!tournaments) {
    fetchMode_ = kFetchFailed;
    endIndicators(pullToRefresh);
    setUpSections();
    return;
  }
  auto weak = platform::weakSelf(this);
  // The callbacks hold this controller weakly and do nothing once it is gone.
  tournaments->requestMatchDetailInfoForMatchID(opts_.matchID(), pullToRefresh)
      .subscribe(
          lifetime_,
          [weak, pullToRefresh](const KWTournamentMatchDetailInfo& match) {
            auto self = weak.lock();
            if (!self) return;
            // Set before setMatch, because setUpSections reads the mode to choose between the "no
            // data" and "no network" texts.
            self->fetchMode_ = kFetchLoaded;
            self->setMatch(match);
            self->endIndicators(pullToRefresh);
          },
          [weak, pullToRefresh](const platform::Error&) {
            auto self = weak.lock();
            if (!self) return;
            self->fetchMode_ = kFetchFailed;
            self->endIndicators(pullToRefresh);
            self->setUpSections();
          });
}

// May run more than once for a screen, on refreshes for instance. The tabs are rebuilt here
// without waiting for the stream's answer, which can arrive later and switch the header by itself.
void KWTournamentMatchViewController::setMatch(const KWTournamentMatchDetailInfo& match) {
  match_ = match;
  // If match A is given number 1 and its replacement number 2, an answer for A still carries 1,
  // differs from the current 2, and is dropped.
  const uint64_t generation = ++matchGeneration_;
  liveHeader_->setMatch(match);
  // Game and tournament stay those the screen was opened with; only the basic info comes from the
  // fetched match. opts_ itself is not changed, so later fetches ask for the same match ID.
  header_->setOpts(
      KWTournamentMatchOpts(opts_.gameID(), opts_.tournamentID(), KWTournamentMatchBasicInfo(match)));
  if (auto tournaments = manager()) {
    auto weak = platform::weakSelf(this);
    // Only the answer for the newest match value counts: one for a value
    // since replaced (the cached copy's, say) would bring back a stale stream.
    auto apply = [weak, generation](const std::optional<KWTournamentMatchLiveStream>& stream) {
      auto self = weak.lock();
      if (!self || generation != self->matchGeneration_) return;
      self->setLiveStream(stream);
      self->layoutMyself();
    };
    // A failed stream request counts as "no stream" and passes the same generation check.
    tournaments->liveStreamForMatch(match).subscribe(
        lifetime_, apply, [apply](const platform::Error&) { apply(std::nullopt); });
  }
  setUpSections();
}

// A stream switches the screen to the live state, but its absence does not switch back: the stored
// stream is cleared and the state stays. didTapLiveHeader relies on this when it handles a live
// header with no stream.
void KWTournamentMatchViewController::setLiveStream(
    const std::optional<KWTournamentMatchLiveStream>& stream) {
  liveStream_ = stream;
  liveHeader_->setLiveStream(stream);
  if (stream) {
    setState(kStateLive);
    layoutMyself();
  }
}

// Shows exactly one header for the scrolling and live states; another value leaves both as they
// are. It does not move anything, so callers follow it with a layout.
void KWTournamentMatchViewController::setState(uint32_t state) {
  state_ = state;
  if (state == kStateScrolling || state == kStateScrollingEnd) {
    liveHeader_->setHidden(true);
    header_->setHidden(false);
  } else if (state == kStateLive) {
    liveHeader_->setHidden(false);
    header_->setHidden(true);
  }
  setNeedsStatusBarAppearanceUpdate();
}

// Rebuilds the tabs from match_ or shows the empty view. After a failed refresh match_ still holds
// the last match, so its rounds stay on screen, and the network text appears only when there are
// no rounds to show.
void KWTournamentMatchViewController::setUpSections() {
  size_t selected = 0;
  if (sectionsVC_) {
    const auto& children = sectionsVC_->children();
    // The tab controllers are about to be replaced, so the selection is remembered as a position.
    // A selection that is not among the children counts as 0.
    auto it = std::find(children.begin(), children.end(), sectionsVC_->selectedVC());
    selected = it == children.end() ? 0 : static_cast<size_t>(it - children.begin());
    sectionsVC_->view()->removeFromSuperview();
    // The old container is fully detached before its pointer is cleared, so its view does not stay
    // underneath the new one.
    sectionsVC_->willMoveToParentViewController(nullptr);
    sectionsVC_->removeFromParentViewController();
    sectionsVC_.reset();
  }
  if (!match_ || !match_->rounds || match_->rounds->empty()) {
    if (fetchMode_ == kFetchLoaded) {
      emptyView_->emptyLbl().setText(kwPhraseOf(context_, "ky_tournament_no_data"));
      emptyView_->icon()->setImage(
          platform::ui::ImageAssets::shared().named("tournament_img_gamedidntstart"));
    } else if (fetchMode_ == kFetchFailed) {
      emptyView_->emptyLbl().setText(kwPhraseOf(context_, "ky_label_no_network"));
      // The game's own network-error picture from its content info; a game
      // without content info (or an app without the games) shows none.
      auto hub = context_.lockHub();
      auto pictures = hub ? hub->ports().find<KWGameContentPictures>() : nullptr;
      kw_setImageWithURLPlaceholderImage(
          emptyView_->icon(), pictures ? pictures->netErrorImageForGameID(opts_.gameID()) : std::nullopt,
          nullptr);
    }
    emptyView_->setNeedsLayout();
    emptyViewContainer_->setHidden(false);
    return;
  }
  KWTournamentSectionViewController::Children rounds;
  auto self = platform::sharedSelf(this);
  auto weak = platform::weakSelf(this);
  for (size_t i = 0; i < match_->rounds->size(); ++i) {
    auto round = KWTournamentMatchRoundViewController::initWithMatch(*match_, (*match_->rounds)[i], i,
                                                                     opts_.gameID(), context_);
    // Each round has its own table and so needs its own refresh control. The callback is weak
    // because this controller owns the tabs, and a strong capture would form a cycle.
    kwAddPullToRefresh(*round->tableView(), [weak] {
      if (auto me = weak.lock()) me->fetchMatchDetailsFromPullToRefresh(true);
    });
    round->setDelegate(std::static_pointer_cast<KWTournamentMatchRoundViewControllerDelegate>(self));
    rounds.push_back(round);
  }
  const size_t count = rounds.size();
  sectionsVC_ = KWTournamentSectionViewController::initWithChildren(rounds);
  view()->addSubview(sectionsVC_->view());
  // With the third tab selected (position 2) and only two rounds in the new match, 2 < 2 fails and
  // the first tab is chosen. The list is not empty here, since the check above has returned for
  // that case.
  sectionsVC_->setSelectedVC(rounds[selected < count ? selected : 0]);
  addChildViewController(sectionsVC_);
  sectionsVC_->didMoveToParentViewController(this);
  emptyViewContainer_->setHidden(true);
  sectionsVC_->view()->setHidden(false);
  layoutMyself();
}

// Null without tabs, as when the empty view is shown. headerHeightForScroll then reads offset and
// content as 0 and keeps the header open.
std::shared_ptr<platform::ui::TableView> KWTournamentMatchViewController::currentTableView() const {
  if (!sectionsVC_) return nullptr;
  auto round = std::dynamic_pointer_cast<KWTournamentMatchRoundViewController>(sectionsVC_->selectedVC());
  return round ? round->tableView() : nullptr;
}

// Can be reached from a stream answer as well as from a layout pass. The check comes first because
// view() is used by the layouts below.
void KWTournamentMatchViewController::layoutMyself() {
  if (!isViewLoaded()) return;
  switch (state_) {
    case kStateScrolling:
      layoutScrolling();
      break;
    case kStateScrollingEnd:
      layoutScrollingEnd();
      break;
    case kStateLive:
      layoutLive();
      break;
    default:
      break;
  }
}

// Takes one point off the header for each point scrolled, down to the compact height: an offset of
// 50 gives 222 - 50 = 172, and 120 or more gives 102. In a view 667 high, content shorter than 222
// + 667 = 889 keeps it at 222, as does an offset at or above the top, such as while bouncing.
double KWTournamentMatchViewController::headerHeightForScroll() const {
  const double hMax = maximizedHeaderHeight(), hMin = minimizedHeaderHeight();
  auto table = currentTableView();
  const double y = table ? table->contentOffset().y : 0;
  const double c = table ? table->contentSize().height : 0;
  const double v = viewIfLoaded() ? viewIfLoaded()->bounds().height() : 0;
  // A round too short to need the room keeps the header open.
  if (c < hMax + v || y <= 0) return hMax;
  return std::max(hMax - y, hMin);
}

// Gives the tabs and the empty view the same area, so either can be shown without another layout.
// A header taller than the view leaves them zero height, not a negative one.
void KWTournamentMatchViewController::layOutBelow(double top) {
  const auto b = view()->bounds();
  const Rect below{0, top, b.width(), std::max(0.0, b.height() - top)};
  if (sectionsVC_) sectionsVC_->view()->setFrame(below);
  emptyViewContainer_->setFrame(below);
  emptyView_->setFrame(emptyViewContainer_->bounds());
}

void KWTournamentMatchViewController::layoutScrolling() {
  const double hMax = maximizedHeaderHeight(), hMin = minimizedHeaderHeight();
  const double h = headerHeightForScroll();
  header_->setFrame(Rect{0, 0, view()->bounds().width(), h});
  // Maps the height to 0 for compact and 1 for open: 172 gives (172 - 102) / 120, about 0.58.
  header_->setMaximizeProgression((h - hMin) / (hMax - hMin));
  layOutBelow(header_->frame().maxY());
}

// Chooses an end position from the current scroll offset and leaves the offset itself alone.
// Offset 50 gives about 0.58 and opens the header; offset 60 gives 162, exactly 0.5, and closes
// it.
void KWTournamentMatchViewController::layoutScrollingEnd() {
  const double hMax = maximizedHeaderHeight(), hMin = minimizedHeaderHeight();
  const double h = headerHeightForScroll();
  // Exactly half way snaps to the compact bar.
  const bool open = (h - hMin) / (hMax - hMin) > 0.5;
  header_->setFrame(Rect{0, 0, view()->bounds().width(), open ? hMax : hMin});
  header_->setMaximizeProgression(open ? 1 : 0);
  layOutBelow(header_->frame().maxY());
}

// The live header's height depends on the width alone, so scrolling does not shrink it.
void KWTournamentMatchViewController::layoutLive() {
  const double w = view()->bounds().width();
  liveHeader_->setFrame(Rect{0, 0, w, KWTournamentMatchLiveHeader::requiredHeightForWidth(w)});
  layOutBelow(liveHeader_->frame().maxY());
}

// The live state ignores scrolling. Without this return, the first scroll would hide the live
// header and bring back the normal one.
void KWTournamentMatchViewController::matchRoundVCDidScrollDatasource(KWTournamentMatchRoundViewController&) {
  if (state_ == kStateLive) return;
  setState(kStateScrolling);
  layoutMyself();
}

void KWTournamentMatchViewController::matchRoundVCDidEndScrollingDatasource(
    KWTournamentMatchRoundViewController&, uint32_t) {
  if (state_ == kStateLive) return;
  // The state is set before the animation so that a layout pass arriving meanwhile also uses the
  // snapped height, not the one that follows the finger.
  setState(kStateScrollingEnd);
  auto weak = platform::weakSelf(this);
  platform::ui::View::animate(0.3, [weak] {
    if (auto self = weak.lock()) self->layoutScrollingEnd();
  });
}

void KWTournamentMatchViewController::headerDidTapBack(KWTournamentMatchHeader&) {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

void KWTournamentMatchViewController::liveHeaderDidTapBack(KWTournamentMatchLiveHeader&) {
  if (auto* nav = navigationController()) nav->popViewController(true);
}

// Plays what the live header stands for: the stream's video with the match's comments, or the
// match's channel. Other stream types do nothing.
void KWTournamentMatchViewController::didTapLiveHeader() {
  // Without a stream the type falls back to the live channel.
  const auto type = liveStream_ ? liveStream_->type : KWTournamentMatchLiveStreamTypeLiveChannel;
  auto* window = liveHeader_->window();
  const Rect trigger = window ? liveHeader_->convertRect(liveHeader_->bounds(), window) : Rect{};
  const uint64_t matchID = match_ ? match_->matchID : opts_.matchID();
  // Only a present stream can have this type, because the fallback above is the other one; that is
  // why liveStream_ is dereferenced below without a check.
  if (type == KWTournamentMatchLiveStreamTypeRoundVideo) {
    auto hub = context_.lockHub();
    auto play = std::make_shared<KWTVForumViewPlayObject>();
    play->triggerRectInWindow = trigger;
    play->video = liveStream_->hlsVideo;
    play->commentObjectID =
        KWCommentManager::commentObjectIDForKind(kKWTournamentMatchCommentKind, opts_.matchID(),
                                                 hub ? hub->region() : std::string("SG"), opts_.gameID());
    play->viewingRecord = std::make_shared<KWTournamentPIPViewingRecord>(matchID);
    context_.port<KWTournamentScreenServices>()->presentPIPStreamPlay(play);
  } else if (type == KWTournamentMatchLiveStreamTypeLiveChannel) {
    // A live header kept after the stream went away plays the match's
    // channel; a match without one (0) has nothing to play, and the header
    // stays as it is.
    if (!match_ || match_->tarpoChannelID == 0) return;
    auto play = std::make_shared<KWTVChannelPlayObject>();
    play->triggerRectInWindow = trigger;
    play->channelID = match_->tarpoChannelID;
    play->viewingRecord = std::make_shared<KWTournamentPIPViewingRecord>(matchID);
    context_.port<KWTournamentScreenServices>()->presentPIPStreamPlay(play);
  }
}

}  // namespace tolvan
