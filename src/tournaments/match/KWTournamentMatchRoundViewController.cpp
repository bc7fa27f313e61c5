/*
 * Shows one round's table and turns its datasource's events into playback requests or messages to
 * the delegate. The constructor makes the table and title; viewDidLoad then creates the datasource
 * on that table and fills it. Taps build a play object from the stored match and round and hand it
 * to the screen services, while scroll events go to the delegate as they come.
 */
#include "tournaments/match/KWTournamentMatchRoundViewController.h"

#include "comments/KWCommentManager.h"
#include "hub/KWClientStream.h"
#include "live/pip/KWTVStreamPlayObjects.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "tournaments/match/KWTournamentMatchComments.h"
#include "tournaments/screens/KWTournamentPIPViewingRecord.h"
#include "tournaments/screens/KWTournamentScreenServices.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

namespace {

// The button's place in window coordinates, passed along with the play object. A view that is in
// no window gives an empty rectangle.
platform::ui::Rect rectInWindow(platform::ui::View& view) {
  auto* window = view.window();
  return window ? view.convertRect(view.bounds(), window) : platform::ui::Rect{};
}

}  // namespace

std::shared_ptr<KWTournamentMatchRoundViewController> KWTournamentMatchRoundViewController::initWithMatch(
    KWTournamentMatchDetailInfo match, KWTournamentMatchRound round, size_t idx, uint32_t gameID,
    KWScreenContext context) {
  return KWViewController::make<KWTournamentMatchRoundViewController>(std::move(match), std::move(round), idx,
                                                                      gameID, std::move(context));
}

// Match and round are held by value, so a tab keeps the data it was made with. The match screen
// shows newer data by building new tabs. The table is created here, not in viewDidLoad, because
// the match screen attaches its pull-to-refresh to it straight after construction.
KWTournamentMatchRoundViewController::KWTournamentMatchRoundViewController(KWTournamentMatchDetailInfo match,
                                                                           KWTournamentMatchRound round,
                                                                           size_t idx, uint32_t gameID,
                                                                           KWScreenContext context)
    : match_(std::move(match)),
      round_(std::move(round)),
      idx_(idx),
      gameID_(gameID),
      context_(std::move(context)),
      tableView_(std::make_shared<platform::ui::TableView>()) {
  // The phrase is filled by our formatter, never used as a printf format.
  setTitle(formatPhrase(kwPhraseOf(context_, "ky_round"), {static_cast<uint64_t>(idx + 1)}));
  tableView_->setTableFooterView(std::make_shared<platform::ui::View>());
}

void KWTournamentMatchRoundViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->addSubview(tableView_);
  auto self = platform::sharedSelf(this);
  // The datasource takes this controller as its delegate through a shared pointer, which cannot be
  // had while the constructor runs. datasource() is therefore null until the view has loaded.
  datasource_ = KWTournamentMatchRoundDatasource::initWithTableView(
      tableView_, match_, round_, std::static_pointer_cast<KWTournamentMatchRoundDatasourceDelegate>(self));
  datasource_->refresh();
  tableView_->setBackgroundColor(platform::ui::Color::clear());
  updateTableViewInset();
}

void KWTournamentMatchRoundViewController::viewDidLayoutSubviews() {
  KWViewController::viewDidLayoutSubviews();
  tableView_->setFrame(view()->bounds());
  updateTableViewInset();
}

// Keeps the last rows clear of the bottom safe area and leaves the other insets alone. It runs on
// each layout pass, because the safe area can change, and returns early when the value already
// matches so the table is not touched for nothing.
void KWTournamentMatchRoundViewController::updateTableViewInset() {
  auto inset = tableView_->contentInset();
  const double bottom = view()->safeAreaInsets().bottom;
  if (inset.bottom == bottom) return;
  inset.bottom = bottom;
  tableView_->setContentInset(inset);
}

void KWTournamentMatchRoundViewController::matchDatasourceDidTapTarpoFromView(
    KWTournamentMatchRoundDatasource&, platform::ui::View& view) {
  auto play = std::make_shared<KWTVChannelPlayObject>();
  play->triggerRectInWindow = rectInWindow(view);
  play->channelID = match_.tarpoChannelID;
  play->viewingRecord = std::make_shared<KWTournamentPIPViewingRecord>(match_.matchID);
  context_.port<KWTournamentScreenServices>()->presentPIPStreamPlay(play);
}

void KWTournamentMatchRoundViewController::matchDatasourceDidTapVideoReplayFromView(
    KWTournamentMatchRoundDatasource&, platform::ui::View& view) {
  auto hub = context_.lockHub();
  const std::string region = hub ? hub->region() : std::string("SG");
  auto play = std::make_shared<KWTVForumViewPlayObject>();
  play->triggerRectInWindow = rectInWindow(view);
  play->video = KWForumVideo::videoWithURL(round_.videoURL);
  // The thread is keyed by kind, match, region and game, with no round index, so replays of
  // different rounds in a match share their comments. With the hub gone, the region falls back to
  // "SG".
  play->commentObjectID = KWCommentManager::commentObjectIDForKind(kKWTournamentMatchCommentKind,
                                                                   match_.matchID, region, gameID_);
  play->viewingRecord = std::make_shared<KWTournamentPIPViewingRecord>(match_.matchID);
  context_.port<KWTournamentScreenServices>()->presentPIPStreamPlay(play);
}

void KWTournamentMatchRoundViewController::matchDatasourceDidScroll(KWTournamentMatchRoundDatasource&) {
  if (auto d = delegate_.lock()) d->matchRoundVCDidScrollDatasource(*this);
}

// The delegate is held weakly; once it is gone, scroll events are dropped. The method's spelling
// is that of the interface it overrides, so it can only change together with that interface.
void KWTournamentMatchRoundViewController::matchDatsourceDidEndScrolling(KWTournamentMatchRoundDatasource&,
                                                                         uint32_t direction) {
  if (auto d = delegate_.lock()) d->matchRoundVCDidEndScrollingDatasource(*this, direction);
}

}  // namespace tolvan
