/*
 * Takes a forum thread list from cache to server to paging. A new logic resets the state, shows
 * cached stickies, topic and first page, then asks the server. Answers go into the logic or the
 * members here, and refresh() has the builder make the rows from them. The first-page signal
 * applies its page itself, so callers subscribe to start it and to choose how long it lives.
 * Callbacks that change state lock a weak handle and compare the generation they captured with the
 * current one.
 */
#include "forum/screens/KWForumThreadListDatasource.h"

#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"

#include "forum/KWForumManager.h"
#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumThreadListElementBuilder.h"
#include "forum/screens/KWForumThreadListLogic.h"
#include "hub/KWClientStream.h"
#include "platform/ui/DisplayFrames.h"
#include "platform/ui/TableView.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWPullToRefresh.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using Batch = rx::Signal<KWForumThreadList>;

namespace {

std::shared_ptr<KWForumManager> forumOf(const KWForumThreadListLogic& logic) {
  auto hub = logic.hub().lock();
  return hub ? hub->manager<KWForumManager>() : nullptr;
}

}  // namespace

// Builder, delegate and table are set before refreshNewLogic, because that call already clears the
// builder's rows, tells the delegate about loading and may apply a cached page.
std::shared_ptr<KWForumThreadListDatasource> KWForumThreadListDatasource::create(
    const std::shared_ptr<platform::ui::TableView>& tableView, std::shared_ptr<KWForumThreadListLogic> logic,
    std::weak_ptr<KWForumThreadListDatasourceDelegate> delegate,
    std::shared_ptr<KWForumThreadListElementBuilderProtocol> builder,
    std::shared_ptr<KWForumNavigation> navigation) {
  auto ds = std::make_shared<KWForumThreadListDatasource>();
  ds->setUp(nullptr, {}, false);
  ds->delegate_ = std::move(delegate);
  ds->setDefaultSectionFooterHeight(kSectionFooterHeight);
  ds->builder_ = builder ? std::move(builder) : std::make_shared<KWForumThreadListElementBuilder>();
  ds->navigation_ = std::move(navigation);
  ds->RZElementsDatasource::setTableView(tableView);
  ds->refreshNewLogic(std::move(logic));
  ds->setUpPullToRefresh();
  kwRegisterThemeable(ds->navigation_ ? ds->navigation_->context() : KWScreenContext(), ds);
  // This rebuild also brings in the cached special users, which refreshNewLogic reads after its
  // own last refresh.
  ds->configureTheme();
  return ds;
}

// Subscriptions dereference logicLifetime_ without a test, so it exists from the start and is
// later replaced, not emptied.
KWForumThreadListDatasource::KWForumThreadListDatasource()
    : logicLifetime_(std::make_unique<platform::Lifetime>()) {}

KWForumThreadListDatasource::~KWForumThreadListDatasource() = default;

const std::vector<KWForumThread>& KWForumThreadListDatasource::threads() const {
  static const std::vector<KWForumThread> kNone;
  return logic_ ? logic_->threads() : kNone;
}

bool KWForumThreadListDatasource::pageHasMore(const KWForumThreadList& batch) {
  return batch.nextStart != 0 && batch.nextStart > batch.start;
}

void KWForumThreadListDatasource::setTableView(const std::shared_ptr<platform::ui::TableView>& tableView) {
  RZElementsDatasource::setTableView(tableView);
  setUpPullToRefresh();
}

void KWForumThreadListDatasource::configureTheme() {
  refresh();
}

void KWForumThreadListDatasource::buildElements() {
  if (builder_) builder_->buildElementsWithDatasource(*this);
}

void KWForumThreadListDatasource::showLoading() {
  if (auto d = delegate_.lock()) d->forumThreadListDatasourceNeedsDisplayLoading(*this);
}
void KWForumThreadListDatasource::hideLoading() {
  if (auto d = delegate_.lock()) d->forumThreadListDatasourceNeedsHideLoading(*this);
}
void KWForumThreadListDatasource::hideToTop() {
  if (auto d = delegate_.lock()) d->forumThreadListDatasourceNeedsHideToTop(*this);
}

void KWForumThreadListDatasource::scrollToTop() {
  if (auto table = tableView()) table->scrollRectToVisible(platform::ui::Rect{0, 0, 1, 1}, false);
}

// Asks for the topic again on a refresh or a pull. Stickies and special users are not asked for
// here, so they keep what the logic's opening brought.
void KWForumThreadListDatasource::subscribeTopic() {
  if (!logic_ || !logic_->hasTopic()) return;
  auto forum = forumOf(*logic_);
  if (!forum) return;
  auto weak = platform::weakSelf(this);
  const uint64_t generation = generation_;
  forum->forumTopicForForumID(logic_->forumID())
      .subscribe(*logicLifetime_, [weak, generation](const KWForumTopic& topic) {
        auto self = weak.lock();
        if (!self || !self->isCurrent(generation)) return;
        self->topic_ = topic;
        self->refresh();
      });
}

// The order matters: the old logic's state is dropped, cached content is shown, and the server is
// asked last. A null logic is allowed and leaves an empty list.
void KWForumThreadListDatasource::refreshNewLogic(std::shared_ptr<KWForumThreadListLogic> logic) {
  // The previous logic's fetches and signals end here: none of its late
  // answers reaches the new list.
  logicLifetime_ = std::make_unique<platform::Lifetime>();
  // Work outside the lifetime, such as the wait for a drawn frame or the detached pull-to-refresh
  // fetch, is not ended with it; it compares this number and stops.
  ++generation_;
  // Held apart from logicLifetime_, so replacing the lifetime does not end it.
  loadMore_.dispose();
  fetchedFirstBatch_ = false;
  logic_ = std::move(logic);
  nextBatchState_ = KWForumNextBatchStateEnd;
  lastBatch_.reset();
  topic_.reset();
  stickies_.reset();
  specialUser_.reset();
  if (builder_) builder_->clearCachedElements();
  if (!logic_) {
    hideToTop();
    refresh();
    return;
  }
  auto forum = forumOf(*logic_);
  const uint64_t forumID = logic_->forumID();
  bool cachedContent = false;
  if (logic_->hasSticky() && forum) {
    stickies_ = forum->cachedForumStickyForForumID(forumID);
    refresh();
    // An empty sticky list puts nothing on the screen, so it does not count as content and the
    // indicator still runs.
    cachedContent |= stickies_ && !stickies_->empty();
  }
  if (logic_->hasTopic() && forum) {
    topic_ = forum->cachedForumTopicForForumID(forumID);
    refresh();
    cachedContent |= topic_.has_value();
  }
  // Must come before the cached read: a page that arrives during that call hides the indicator,
  // and showing it afterwards would leave it over visible rows.
  if (!cachedContent) showLoading();
  scrollToTop();
  // What was cached shows first; the server is asked once the cached page is
  // in (or known to be missing), and a cached page on the screen before it:
  // a request's new connection sets up TLS on the main loop (key exchange,
  // the certificate checked), which takes longer than the cached page's
  // read, and the frame showing the page waited for it.
  auto weak = platform::weakSelf(this);
  const uint64_t generation = generation_;
  fetchFirstPlaceholderBatch([weak, generation] {
    auto self = weak.lock();
    if (!self || !self->isCurrent(generation)) return;
    auto table = self->tableView();
    if (!table || self->threads().empty()) {
      self->askServerForFirstContent();
      return;
    }
    platform::ui::DisplayFrames::performAfterNextFrame(*table, [weak, generation] {
      auto self = weak.lock();
      if (self && self->isCurrent(generation)) self->askServerForFirstContent();
    });
  });
  hideToTop();
  refresh();
  if (auto changes = logic_->didUpdateFirstBatch()) {
    changes->subscribe(*logicLifetime_, [weak, generation](const rx::Unit&) {
      auto self = weak.lock();
      if (!self || !self->isCurrent(generation)) return;
      if (auto first = self->fetchFirstBatch())
        first->subscribe(
            *self->logicLifetime_, [](const KWForumThreadList&) {},
            [](const rx::Error& e) { kw_logUnhandledError(e); });
    });
  }
  if (logic_->showUser() && forum) specialUser_ = forum->cachedSpecialUserForForumID(forumID);
}

// Starts up to four independent requests whose answers may come in varying order, so the handlers
// store their own part and rebuild. Special users leave the indicator alone, as they add no rows.
void KWForumThreadListDatasource::askServerForFirstContent() {
  if (!logic_) return;
  auto weak = platform::weakSelf(this);
  const uint64_t generation = generation_;
  auto forum = forumOf(*logic_);
  const uint64_t forumID = logic_->forumID();
  if (logic_->hasSticky() && forum) {
    forum->forumStickyForForumID(forumID).subscribe(
        *logicLifetime_, [weak, generation](const std::vector<KWForumSticky>& stickies) {
          auto self = weak.lock();
          if (!self || !self->isCurrent(generation)) return;
          self->stickies_ = stickies;
          self->refresh();
          // Cached stickies may have kept the indicator off. If the server now returns none and
          // there is no topic, no answered first page and no thread, the list is blank, so the
          // indicator is shown again.
          if (!stickies.empty())
            self->hideLoading();
          else if (!self->topic_ && !self->fetchedFirstBatch_ && self->threads().empty())
            self->showLoading();
        });
  }
  if (logic_->hasTopic() && forum) {
    forum->forumTopicForForumID(forumID).subscribe(*logicLifetime_,
                                                   [weak, generation](const KWForumTopic& topic) {
                                                     auto self = weak.lock();
                                                     if (!self || !self->isCurrent(generation)) return;
                                                     self->topic_ = topic;
                                                     self->refresh();
                                                     self->hideLoading();
                                                   });
  }
  if (auto first = fetchFirstBatch())
    first->subscribe(
        *logicLifetime_, [](const KWForumThreadList&) {},
        [](const rx::Error& e) { kw_logUnhandledError(e); });
  if (logic_->showUser() && forum) {
    forum->specialUserForForumID(forumID).subscribe(*logicLifetime_,
                                                    [weak, generation](const KWForumSpecialUser& users) {
                                                      auto self = weak.lock();
                                                      if (!self || !self->isCurrent(generation)) return;
                                                      self->specialUser_ = users;
                                                      self->refresh();
                                                    });
  }
}

// The present rows stay until the new first page replaces them, and a load-more in progress goes
// on until that page drops it.
void KWForumThreadListDatasource::refreshCurrentLogic() {
  subscribeTopic();
  if (auto first = fetchFirstBatch())
    first->subscribe(
        *logicLifetime_, [](const KWForumThreadList&) {},
        [](const rx::Error& e) { kw_logUnhandledError(e); });
  scrollToTop();
  hideToTop();
}

void KWForumThreadListDatasource::fetchFirstPlaceholderBatch() {
  fetchFirstPlaceholderBatch({});
}

// `then` also runs at once when there is no logic or no cached read, so a caller can put its next
// step there without testing for a cache.
void KWForumThreadListDatasource::fetchFirstPlaceholderBatch(std::function<void()> then) {
  if (!logic_) {
    if (then) then();
    return;
  }
  auto cached = logic_->placeholderBatch();
  if (!cached) {
    if (then) then();
    return;
  }
  auto weak = platform::weakSelf(this);
  const uint64_t generation = generation_;
  // `then` runs once, when the read ends (a page, none or an error).
  auto ended = [then = std::move(then)] {
    if (then) then();
  };
  // The page handler applies the rows before completion calls `then`, which can therefore decide
  // by whether threads exist. `ended` makes no generation check; the function passed in does.
  cached->subscribe(
      *logicLifetime_,
      [weak, generation](const KWForumThreadList& batch) {
        auto self = weak.lock();
        if (!self || !self->isCurrent(generation) || !self->logic_) return;
        // The service's page wins: a cache read that ends after it changes nothing.
        if (self->fetchedFirstBatch_ && self->lastBatch_) return;
        // lastBatch_, fetchedFirstBatch_ and the delegate's count stay untouched, so paging still
        // waits for the server even if the state below becomes More.
        if (self->builder_) self->builder_->clearCachedElements();
        self->logic_->clearThreads();
        self->logic_->updateThreadsWithNextBatch(batch);
        if (!self->logic_->threads().empty()) self->hideLoading();
        self->nextBatchState_ = pageHasMore(batch) ? KWForumNextBatchStateMore : KWForumNextBatchStateEnd;
        self->refresh();
      },
      [ended](const rx::Error&) { ended(); }, ended);
}

// Nothing is fetched until the result is subscribed to. An error still reaches the subscriber
// after applyFirstBatchError, so it can end a pull or log it.
std::optional<Batch> KWForumThreadListDatasource::fetchFirstBatch() {
  if (!logic_) return std::nullopt;
  auto first = logic_->fetchFirstBatch();
  if (!first) return std::nullopt;
  auto weak = platform::weakSelf(this);
  const uint64_t generation = generation_;
  return first
      ->doNext([weak, generation](const KWForumThreadList& batch) {
        auto self = weak.lock();
        if (self && self->isCurrent(generation)) self->applyFirstBatch(batch);
      })
      .doError([weak, generation](const rx::Error&) {
        auto self = weak.lock();
        if (self && self->isCurrent(generation)) self->applyFirstBatchError();
      });
}

// Callers have checked the generation, so logic_ is the non-null one that was asked. The flag and
// lastBatch_ are set before refresh, since builders can read them while rebuilding.
void KWForumThreadListDatasource::applyFirstBatch(const KWForumThreadList& batch) {
  hideLoading();
  fetchedFirstBatch_ = true;
  lastBatch_ = batch;
  // A load-more begun before this page would append to a list it no longer
  // continues.
  loadMore_.dispose();
  nextBatchState_ = pageHasMore(batch) ? KWForumNextBatchStateMore : KWForumNextBatchStateEnd;
  if (builder_) builder_->clearCachedElements();
  // updateThreadsWithNextBatch adds to the threads held, so the old page, cached or from the
  // server, is cleared first.
  logic_->clearThreads();
  logic_->updateThreadsWithNextBatch(batch);
  if (auto d = delegate_.lock()) d->forumThreadListDatasourceUpdateWithThreadCount(*this, batch.threadCount);
  refresh();
}

// The flag means answered, not succeeded. Rows, lastBatch_ and the paging state are kept, so a
// failed refresh takes nothing off the screen.
void KWForumThreadListDatasource::applyFirstBatchError() {
  fetchedFirstBatch_ = true;
  hideLoading();
  refresh();
}

// Runs on scroll events near the end; the state test keeps it to one request at a time, since
// Fetching and End both return here.
void KWForumThreadListDatasource::fetchNextBatchIfNeeded() {
  if (!logic_ || nextBatchState_ != KWForumNextBatchStateMore) return;
  // Paging continues the current logic's service pages only.
  if (!lastBatch_) return;
  if (auto table = tableView()) {
    if (auto* pull = kwPullToRefreshView(*table); pull && pull->state() != KWPullToRefreshStateNormal) return;
  }
  auto next = logic_->fetchNextBatchWithStart(lastBatch_->nextStart);
  if (!next) return;
  // Set before subscribing: an answer that comes during subscribe sets the final state, which a
  // later assignment would turn back to Fetching, blocking further pages.
  nextBatchState_ = KWForumNextBatchStateFetching;
  refresh();
  auto weak = platform::weakSelf(this);
  const uint64_t generation = generation_;
  loadMore_ = next->subscribe(
      [weak, generation](const KWForumThreadList& batch) {
        auto self = weak.lock();
        if (self && self->isCurrent(generation)) self->applyNextBatch(batch);
      },
      [weak, generation](const rx::Error&) {
        auto self = weak.lock();
        if (!self || !self->isCurrent(generation)) return;
        // A failure ends paging instead of retrying on the next scroll event; a later first page
        // that has more opens it again.
        self->nextBatchState_ = KWForumNextBatchStateEnd;
        self->refresh();
      });
}

void KWForumThreadListDatasource::applyNextBatch(const KWForumThreadList& batch) {
  nextBatchState_ = pageHasMore(batch) ? KWForumNextBatchStateMore : KWForumNextBatchStateEnd;
  lastBatch_ = batch;
  logic_->updateThreadsWithNextBatch(batch);
  if (auto d = delegate_.lock())
    d->forumThreadListDatasourceUpdateWithThreadCount(*this, logic_->threads().size());
  refresh();
}

void KWForumThreadListDatasource::setUpPullToRefresh() {
  auto table = tableView();
  if (!table || kwHasPullToRefresh(*table)) return;
  auto weak = platform::weakSelf(this);
  std::weak_ptr<platform::ui::TableView> weakTable = table;
  kwAddPullToRefresh(*table, [weak, weakTable] {
    auto self = weak.lock();
    // Needs the table alone, so the pull can end even when the datasource is gone or has no logic.
    auto endPull = [weakTable] {
      if (auto t = weakTable.lock()) kwEndLoading(*t, true);
    };
    if (!self) return endPull();
    self->subscribeTopic();
    auto first = self->fetchFirstBatch();
    if (!first) return endPull();
    // Keeps the datasource until the first batch answers, so the pull always ends.
    first
        ->subscribe([self, endPull](const KWForumThreadList&) { endPull(); },
                    [endPull](const rx::Error& e) {
                      endPull();
                      kw_logUnhandledError(e);
                    })
        .detach();
  });
}

// The back-to-top control appears once a full table height is scrolled: with a height of 600,
// offset 599 hides it and 600 shows it.
void KWForumThreadListDatasource::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
  if (auto d = delegate_.lock(); d && !d->forumThreadListDatasourceDidScroll(*this)) return;
  const double offset = scrollView.contentOffset().y;
  if (auto d = delegate_.lock()) {
    if (offset >= scrollView.frame().height())
      d->forumThreadListDatasourceNeedsDisplayToTop(*this);
    else
      d->forumThreadListDatasourceNeedsHideToTop(*this);
  }
  // With content 1000 high and 600 visible, offset 360 leaves 40 and loads, while 359.5 leaves
  // 40.5 and does not. Content shorter than the table gives a negative distance and loads too.
  if (scrollView.contentSize().height - offset - scrollView.bounds().height() <= kLoadMoreDistance)
    fetchNextBatchIfNeeded();
}

void KWForumThreadListDatasource::scrollViewDidScrollToTop(platform::ui::ScrollView&) {
  if (auto d = delegate_.lock()) d->forumThreadListDatasourceDidScrollToTop(*this);
  hideToTop();
}

}  // namespace tolvan
