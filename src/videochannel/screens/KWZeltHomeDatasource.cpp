/*
 * Feeds a channel's home table with live channels, top viewed videos and a paged list of recent
 * videos. The factory wires the sections, takes over cached videos and starts the first requests;
 * replies change the stored state, from which buildElements puts the sections together. The page
 * token and the completeness flag steer the paging and decide whether the loading row is shown.
 * Requests turn failures into an ordinary value and hold the datasource weakly. Taps go to a
 * weakly held delegate, with video taps given in table coordinates when there is a table.
 */
#include "videochannel/screens/KWZeltHomeDatasource.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/TableView.h"
#include "rx/SignalCombine.h"
#include "ui/elements/KWSpacingElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/views/KWPullToRefresh.h"
#include "util/KWSignalAdditions.h"
#include "videochannel/KWZeltManager.h"
#include "videochannel/screens/KWZeltRecentVidSectionHeaderView.h"

namespace tolvan {

// Stores the arguments but creates no sections. Use initWithChannel to get a working object, since
// buildElements relies on the sections made there.
KWZeltHomeDatasource::KWZeltHomeDatasource(const std::string& channelID, const KWZeltTheme& theme,
                                           std::shared_ptr<KWZeltManager> manager)
    : channelID_(channelID), theme_(theme), manager_(std::move(manager)) {}

KWZeltHomeDatasource::~KWZeltHomeDatasource() = default;

// A factory is needed because the top video header takes a shared pointer to the datasource as its
// delegate, which a constructor cannot supply. The headers and sections must exist before the
// requests at the end start, as their replies use them.
std::shared_ptr<KWZeltHomeDatasource> KWZeltHomeDatasource::initWithChannel(
    const std::string& channelID, const KWZeltTheme& theme, std::shared_ptr<KWZeltManager> manager,
    std::weak_ptr<KWZeltHomeDatasourceDelegate> delegate) {
  auto ds = std::make_shared<KWZeltHomeDatasource>(channelID, theme, std::move(manager));
  ds->setUp(nullptr, {}, false);
  ds->delegate_ = std::move(delegate);
  std::shared_ptr<platform::ui::Image> placeholder;
  if (theme.videoPlaceholder())
    placeholder = platform::ui::ImageAssets::shared().named(*theme.videoPlaceholder());
  ds->topVidHeaderView_ = KWZeltTopVideoSectionHeaderView::initWithDelegate(
      std::static_pointer_cast<KWZeltTopVideoSectionHeaderViewDelegate>(ds), placeholder);
  ds->topVideoSection_ = RZSectionElement::create({});
  ds->topVideoSection_->setHeaderView(ds->topVidHeaderView_);
  ds->recentVideoSection_ = RZSectionElement::create({});
  ds->recentVideoSection_->setHeaderView(std::make_shared<KWZeltRecentVidSectionHeaderView>());
  ds->recentVideoSection_->setSectionColor(theme.colorBackground());
  ds->loadingSection_ = RZSectionElement::create({std::make_shared<KWLoadingElement>()});
  if (ds->manager_) {
    // Cached videos fill the screen until the network answers. An empty cache leaves the top
    // header untouched.
    auto top = ds->manager_->cachedTopViewedVideosForChannel(channelID);
    if (!top.empty()) ds->topVidHeaderView_->updateWithVideos(top);
    // The cached list comes without a page token. The first reply replaces it, so its videos are
    // not listed twice.
    ds->recentVideoArr_ = ds->manager_->cachedRecentVideosForChannel(channelID);
  }
  kw_subscribeEmpty(ds->refreshTopViewedVideos());
  kw_subscribeEmpty(ds->fetchRecentVideoRefresh(true));
  return ds;
}

// Passing no value, or channels without streams, makes the live section disappear at the next
// build.
void KWZeltHomeDatasource::updateWithLiveChannel(std::optional<KWZeltGameLiveChannel> liveChannel) {
  liveChannel_ = std::move(liveChannel);
  refresh();
}

void KWZeltHomeDatasource::attachTableView(const std::shared_ptr<platform::ui::TableView>& tableView) {
  setTableView(tableView);
  if (!tableView) return;
  auto weak = platform::weakSelf(this);
  kwAddPullToRefresh(*tableView, [weak] {
    // The table keeps this closure, so it holds the datasource weakly and does nothing once that
    // is gone.
    if (auto self = weak.lock()) self->pullToRefresh();
  });
}

// Builds the sections from the stored state in a fixed order: live channels, top videos, recent
// videos, loading row. The last three section objects are reused, so the top header keeps its
// state across rebuilds.
void KWZeltHomeDatasource::buildElements() {
  RZElement::Elements rows;
  auto weak = platform::weakSelf(this);
  for (const auto& video : recentVideoArr_) {
    auto row = std::make_shared<KWZeltVideoElement>(video, theme_);
    row->setDelegate(weak.lock());
    rows.push_back(row);
  }
  recentVideoSection_->setRows(std::move(rows));
  std::vector<KWZeltChannel> live;
  // Channels without a running stream are left out. If none remains, there is no live section and
  // liveHeader_ stays null.
  if (liveChannel_)
    for (const auto& [id, channel] : liveChannel_->channelMap)
      if (!channel.streams.empty()) live.push_back(channel);
  RZRootElement::Sections sections;
  liveHeader_.reset();
  if (!live.empty()) {
    // Made anew at every rebuild: this carousel starts again at its first page.
    liveHeader_ = KWZeltLiveChannelSectionHeaderView::initWithChannelArr(live, weak.lock());
    auto section = RZSectionElement::create({});
    section->setHeaderView(liveHeader_);
    sections.push_back(section);
  }
  sections.push_back(topVideoSection_);
  sections.push_back(recentVideoSection_);
  // The loading row stays at the end of the table as long as another page may follow.
  if (!recentComplete_) sections.push_back(loadingSection_);
  rootElement()->setSections(std::move(sections));
}

// The reply goes straight to the header without rebuilding the table. After a failure the header
// keeps its videos and the signal still gives a value, which pullToRefresh waits for.
rx::Signal<rx::Unit> KWZeltHomeDatasource::refreshTopViewedVideos() {
  if (!manager_) return rx::Signal<rx::Unit>::just(rx::Unit{});
  auto weak = platform::weakSelf(this);
  return manager_->topViewedVideosForChannel(channelID_)
      .map([weak](const std::vector<KWZeltVideo>& videos) {
        if (auto self = weak.lock()) self->topVidHeaderView_->updateWithVideos(videos);
        return rx::Unit{};
      })
      .catchReturn(rx::Unit{});
}

// Suppose the first reply carries token "A" and the second none. The first replaces the list, the
// load-more with "A" appends to it, and the missing token then marks the list complete. A later
// refresh ignores any token and starts again from the first page.
rx::Signal<rx::Unit> KWZeltHomeDatasource::fetchRecentVideoRefresh(bool refresh) {
  if (!manager_) return rx::Signal<rx::Unit>::just(rx::Unit{});
  // Fixed when the request is made and captured by the reply, because the stored token may have
  // changed by the time the reply arrives.
  const bool firstPage = refresh || !recentVidPageToken_;
  // The key names the page: "-" for the first one, otherwise its token. A refresh and a load-more
  // without a token therefore share a key.
  const std::string key = std::string("KWZeltHomeDatasource[fetchRecentVideoRefresh][") +
                          (firstPage ? "-" : *recentVidPageToken_) + "]";
  auto weak = platform::weakSelf(this);
  auto request = manager_->recentVideosForChannel(channelID_, refresh ? std::nullopt : recentVidPageToken_)
                     .map([weak, firstPage](const std::optional<KWZeltVideoArrAndToken>& reply) {
                       auto self = weak.lock();
                       if (!self) return rx::Unit{};
                       // A first page replaces the list, whether asked for by a
                       // refresh or by a load-more without a token (after a failed
                       // first page): appended, it would show its videos twice.
                       if (firstPage) {
                         self->recentVideoArr_.clear();
                         self->recentComplete_ = false;
                       }
                       // A reply without content adds nothing and drops the token, which ends the
                       // paging below.
                       if (reply) {
                         self->recentVideoArr_.insert(self->recentVideoArr_.end(), reply->videoArr.begin(),
                                                      reply->videoArr.end());
                         self->recentVidPageToken_ = reply->pageToken;
                       } else {
                         self->recentVidPageToken_.reset();
                       }
                       // No next page: the list is complete and is not asked for again.
                       if (!self->recentVidPageToken_) self->recentComplete_ = true;
                       // The qualified name calls the base class's refresh directly, bypassing any
                       // override.
                       self->RZElementsDatasource::refresh();
                       return rx::Unit{};
                     });
  // The list, token and flag change only when a reply arrives, so a failed request leaves them as
  // they were and the same page can be asked for again.
  return kw_performSideEffect(request, key).catchReturn(rx::Unit{});
}

rx::Signal<rx::Unit> KWZeltHomeDatasource::refreshLiveChannel() {
  auto d = delegate_.lock();
  // The live data belongs to the delegate. Without a delegate, or when it offers no request, the
  // result is an immediate value, so a pull to refresh is not held up.
  auto fetch = d ? d->ZeltHomeDatasourceRequestFresh(*this) : std::nullopt;
  if (!fetch) return rx::Signal<rx::Unit>::just(rx::Unit{});
  auto weak = platform::weakSelf(this);
  return fetch
      ->map([weak](const KWZeltGameLiveChannel& live) {
        if (auto self = weak.lock()) self->updateWithLiveChannel(live);
        return rx::Unit{};
      })
      .catchReturn(rx::Unit{});
}

void KWZeltHomeDatasource::pullToRefresh() {
  auto weak = platform::weakSelf(this);
  // The combined signal fires once the three parts have each given a value. As each part turns its
  // failure into a value, the spinner also ends when a request fails. The subscription is kept in
  // lifetime_.
  lifetime_.add(rx::combineLatest(std::vector<rx::Signal<rx::Unit>>{refreshTopViewedVideos().take(1),
                                                                    fetchRecentVideoRefresh(true).take(1),
                                                                    refreshLiveChannel().take(1)})
                    .take(1)
                    .subscribe([weak](const std::vector<rx::Unit>&) {
                      auto self = weak.lock();
                      auto table = self ? self->tableView() : nullptr;
                      if (table) kwEndLoading(*table, true);
                    }));
}

void KWZeltHomeDatasource::loadMoreIfNeeded() {
  auto table = tableView();
  if (!table || recentComplete_) return;
  // The distance still hidden below the visible part. With content 2000 high, an offset of 1300
  // and a table height of 667 it is 33. Content shorter than the table gives a negative number,
  // which also leads to a request.
  const double remaining =
      table->contentSize().height - table->contentOffset().y - table->bounds().size.height;
  if (remaining >= kLoadingRowHeight) return;
  kw_subscribeEmpty(fetchRecentVideoRefresh(false));
}

// Paging is checked when the table comes to rest, not at every scroll step.
void KWZeltHomeDatasource::scrollViewDidEndDecelerating(platform::ui::ScrollView&) {
  loadMoreIfNeeded();
}

// The point arrives in the header's coordinates and is converted to the table's, so the delegate
// can tell where the tap was. Without a table it is passed on unchanged.
void KWZeltHomeDatasource::ZeltTopVideoSectionHeaderViewDidSelectVideo(
    KWZeltTopVideoSectionHeaderView& header, const KWZeltVideo& video, platform::ui::Point point) {
  auto d = delegate_.lock();
  auto table = tableView();
  if (d)
    d->ZeltHomeDatasourceDidSelectVideo(*this, video,
                                        table ? header.convertPoint(point, table.get()) : point);
}

// Same path as for the top videos, but the point starts in the tapped cell's coordinates.
void KWZeltHomeDatasource::elementDidTapAtPoint(KWZeltVideoElement& element, platform::ui::Point point,
                                                platform::ui::View& cell) {
  auto d = delegate_.lock();
  auto table = tableView();
  if (d)
    d->ZeltHomeDatasourceDidSelectVideo(*this, element.video(),
                                        table ? cell.convertPoint(point, table.get()) : point);
}

void KWZeltHomeDatasource::ZeltLiveChannelSectionHeaderViewDidSelectChannel(
    KWZeltLiveChannelSectionHeaderView&, const KWZeltChannel& channel) {
  if (auto d = delegate_.lock()) d->ZeltHomeDatasourceDidSelectChannel(*this, channel);
}

}  // namespace tolvan
