/*
 * Feeds a table with the drafts of one forum as rows. Each route to new drafts, whether the first
 * local read, the sync, a pull or the manager's change signal, ends in applyDrafts(), which
 * filters them into drafts_ and refreshes. buildElements() then turns drafts_ into rows, taking
 * them from cachedElems_ or making them anew. The ticks have no list of their own: they live in
 * the cached select rows, so emptying that cache also drops them. The running work is held in
 * separate subscriptions, and its callbacks hold the list weakly.
 */
#include "forumv2/screens/ForumV2DraftsDatasource.h"

#include <algorithm>

#include "forum/screens/KWForumEmptyElement.h"
#include "forum/screens/KWForumThreadElement.h"
#include "forum/screens/KWForumThreadSelectElement.h"
#include "forumv2/ForumV2Manager.h"
#include "forumv2/screens/ForumV2Opts.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/WeakSelf.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWPullToRefresh.h"
#include "util/ReactiveErrors.h"

namespace tolvan {

namespace {

// Handed to KWForumEmptyElement as its view type; the list test expects the same 4 on the empty
// row.
constexpr uint32_t kDraftsEmptyViewType = 4;

bool keptBy(ForumV2DraftVCContentType type, const ForumV2Draft& draft) {
  switch (type) {
    case ForumV2DraftVCContentType::vote:
      return ForumV2DraftHasVote(draft);
    case ForumV2DraftVCContentType::normal:
      return !ForumV2DraftHasVote(draft);
    case ForumV2DraftVCContentType::all:
      break;
  }
  // Reached for `all`, and also for an int cast to the enum that matches no case, so an unknown
  // kind hides nothing.
  return true;
}

}  // namespace

// The set-up is done here and not in the constructor because the table is given shared pointers to
// the object, which must already be owned by one.
std::shared_ptr<ForumV2DraftsDatasource> ForumV2DraftsDatasource::create(
    const std::shared_ptr<platform::ui::TableView>& tableView, std::shared_ptr<ForumV2Opts> opts,
    KWScreenContext context, uint32_t portalGameID) {
  auto ds = std::make_shared<ForumV2DraftsDatasource>();
  ds->opts_ = std::move(opts);
  ds->context_ = std::move(context);
  ds->portalGameID_ = portalGameID;
  ds->setUp(nullptr, {}, false);
  ds->RZElementsDatasource::setTableView(tableView);
  if (tableView) {
    tableView->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(ds));
    tableView->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(ds));
  }
  // What the device holds shows without waiting for the server.
  ds->reload_ = ds->reloadDrafts().start({});
  // Held apart from reload_, so a reload set off by the change signal does not take the sync's
  // place.
  ds->sync_ = ds->syncAndReloadDrafts().start({});
  auto weak = platform::weakSelf(ds.get());
  if (tableView) {
    std::weak_ptr<platform::ui::TableView> weakTable = tableView;
    // The table holds this closure, so it captures the list and the table weakly; strong captures
    // would let the table keep both of them alive.
    kwAddPullToRefresh(*tableView, [weak, weakTable] {
      auto self = weak.lock();
      if (!self) return;
      auto end = [weakTable] {
        if (auto table = weakTable.lock()) kwEndLoading(*table, true);
      };
      // A failed sync keeps the list; the pull's indicator still ends.
      self->pull_ = self->syncAndReloadDrafts().start(
          {.value = [end](const Ok&) { end(); }, .failed = [end](const platform::Error&) { end(); }});
    });
  }
  // Without a manager there is nothing to observe: updates_ stays empty, and the two producers
  // above have been given the wrong-session error.
  if (auto m = ds->manager())
    ds->updates_ = m->didUpdateDrafts().observe({[weak](const Ok&) {
      if (auto self = weak.lock()) self->reload_ = self->reloadDrafts().start({});
    }});
  return ds;
}

ForumV2DraftsDatasource::ForumV2DraftsDatasource()
    : didSelectDraft_(rx::HotSignal<ForumV2Draft, rx::NoError>::pipe()) {}

// Ends the signal for its observers when the list goes away, so whoever waits for a pick also
// learns that none will come.
ForumV2DraftsDatasource::~ForumV2DraftsDatasource() {
  didSelectDraft_.input.sendCompleted();
}

// Looked up on each call and not stored, so it is null once the hub is gone and callers must check
// it.
std::shared_ptr<ForumV2Manager> ForumV2DraftsDatasource::manager() const {
  auto hub = context_.lockHub();
  return hub ? hub->manager<ForumV2Manager>() : nullptr;
}

// The two modes use different row classes, so cached rows cannot be carried over. Setting the mode
// it already has empties the cache too.
void ForumV2DraftsDatasource::setMode(uint32_t mode) {
  mode_ = mode;
  cachedElems_.clear();
  refresh();
}

// The manager and the options are checked when this is called, not when the producer is started;
// without either of them the producer only fails.
rx::SignalProducer<Ok> ForumV2DraftsDatasource::reloadDrafts() {
  auto m = manager();
  if (!m || !opts_) return rx::SignalProducer<Ok>::error(KWErrorUtility::wrongSessionError());
  auto weak = platform::weakSelf(this);
  // A failed read leaves the list as it was.
  return m->loadDrafts(opts_->forumID()).map([weak](const std::vector<ForumV2Draft>& drafts) {
    if (auto self = weak.lock()) self->applyDrafts(drafts);
    return Ok{};
  });
}

rx::SignalProducer<Ok> ForumV2DraftsDatasource::syncAndReloadDrafts() {
  auto m = manager();
  if (!m || !opts_) return rx::SignalProducer<Ok>::error(KWErrorUtility::wrongSessionError());
  auto weak = platform::weakSelf(this);
  // The list may go away while the sync runs, so it is looked up again before the reload is
  // chained on. A failed sync never gets to the reload.
  return m->syncDrafts(opts_->forumID()).flatMap(rx::FlattenStrategy::latest, [weak](const Ok&) {
    auto self = weak.lock();
    return self ? self->reloadDrafts()
                : rx::SignalProducer<Ok>::error(reactiveError(ReactiveErrors::weakRefIsNil));
  });
}

void ForumV2DraftsDatasource::applyDrafts(const std::vector<ForumV2Draft>& drafts) {
  std::vector<ForumV2Draft> kept;
  for (const auto& d : drafts)
    if (keptBy(contentType_, d)) kept.push_back(d);
  drafts_ = std::move(kept);
  // A reload (the manager's change signal, a pull) keeps the ticks of the
  // drafts that are still there: the person is choosing what to delete.
  const auto ticked = selectedDrafts();
  cachedElems_.clear();
  // Comes before the loop because the loop looks up the new rows that buildElements() puts in the
  // cache. With A and B ticked and B and C arriving, B gets its tick back, A is not found and C
  // stays unticked.
  refresh();
  for (const auto& draft : ticked)
    if (auto it = cachedElems_.find(draft); it != cachedElems_.end())
      if (auto* select = dynamic_cast<KWForumThreadSelectElement*>(it->second.get()))
        select->setChecked(true);
  // The rows were shown before their ticks were set, so they need a second refresh; with no ticks
  // the first one is enough.
  if (!ticked.empty()) refresh();
}

// Mode 1 makes a row that can be ticked, every other value a plain one. The clock is read here
// once, and the cached row keeps that thread until the cache is emptied.
std::shared_ptr<RZElement> ForumV2DraftsDatasource::makeDraftElement(const ForumV2Draft& draft) {
  const KWForumThread thread = kwForumThreadFromDraft(draft, platform::clock().now());
  auto weak = platform::weakSelf(this);
  if (mode_ == 1) {
    auto row = std::make_shared<KWForumThreadSelectElement>(thread, context_);
    // The row sits in this object's cache, so a strong capture would make a cycle that keeps both
    // alive.
    row->setOnTap([weak](RZElement& tapped) {
      auto self = weak.lock();
      auto* element = dynamic_cast<KWForumThreadSelectElement*>(&tapped);
      if (!self || !element) return;
      element->setChecked(!element->checked());
      self->refresh();
    });
    row->setShowUser(false);
    row->setShowViewComment(false);
    return row;
  }
  auto row = std::make_shared<KWForumThreadElement>(thread, context_);
  // The draft is captured by value because drafts_ can be replaced while the row still exists.
  row->setOnTap([weak, draft](RZElement&) {
    if (auto self = weak.lock()) self->didSelectDraft_.input.sendValue(draft);
  });
  row->setShowUser(false);
  row->setShowViewComment(false);
  return row;
}

// Rebuilds the root's only section from drafts_ each time. The empty row and the draft rows go on
// different backgrounds, so each branch sets its own.
void ForumV2DraftsDatasource::buildElements() {
  auto theme = kwAppThemeOf(context_);
  auto table = tableView();
  auto& root = *rootElement();
  if (drafts_.empty()) {
    auto empty = std::make_shared<KWForumEmptyElement>(portalGameID_, kDraftsEmptyViewType);
    root.setSections({RZSectionElement::create({empty})});
    if (table && theme) table->setBackgroundColor(theme->common()->bgColor());
    return;
  }
  std::vector<std::shared_ptr<RZElement>> rows;
  for (const auto& draft : drafts_) {
    // Looking up a new draft inserts a null entry, which the next line fills. Equal drafts share
    // one entry and so one row object.
    auto& row = cachedElems_[draft];
    if (!row) row = makeDraftElement(draft);
    rows.push_back(row);
  }
  root.setSections({RZSectionElement::create(rows)});
  if (table && theme) table->setBackgroundColor(theme->common()->tableGapColor());
}

// The result comes in the order of the hash map, not of the list. Plain rows fail the cast, so
// outside selection mode it is empty.
std::vector<ForumV2Draft> ForumV2DraftsDatasource::selectedDrafts() const {
  std::vector<ForumV2Draft> out;
  for (const auto& [draft, row] : cachedElems_)
    if (auto* select = dynamic_cast<KWForumThreadSelectElement*>(row.get()); select && select->checked())
      out.push_back(draft);
  return out;
}

// Changes only what is shown: a draft the manager still holds comes back with the next reload.
// Emptying the cache leaves no row ticked.
void ForumV2DraftsDatasource::removeSelectedDrafts() {
  const auto selected = selectedDrafts();
  std::erase_if(drafts_, [&](const ForumV2Draft& d) {
    return std::find(selected.begin(), selected.end(), d) != selected.end();
  });
  cachedElems_.clear();
  refresh();
}

}  // namespace tolvan
