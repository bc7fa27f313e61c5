#include "forumv2/screens/ForumV2ThreadListDatasource.h"

#include <algorithm>

#include "forum/screens/KWForumEmptyElement.h"
#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumStickyElement.h"
#include "forum/screens/KWForumThreadLoadingElement.h"
#include "forum/screens/KWForumTopicElement.h"
#include "forumv2/ForumV2Manager.h"
#include "forumv2/screens/ForumV2ThreadElement.h"
#include "forumv2/screens/ForumV2ThreadListLogic.h"
#include "forumv2/screens/ForumV2ThreadSelectElement.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZRowGroup.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWPullToRefresh.h"
#include "util/KWAnalyticsModels.h"
#include "util/KWLog.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

const KWLogSource& listLog() {
  static const KWLogSource source = KWLogSource::ofClass("ForumV2ThreadListDatasource");
  return source;
}

void logLine(const std::string& text, const platform::Error& e) {
  KWLog::KWLogInfoSelf(listLog(), "reload", KWLogLevelError, "%@", text + e.describe());
}

bool isWebLink(const std::string& url) {
  auto parsed = platform::URL::parse(url);
  if (!parsed) return false;
  const auto scheme = parsed->scheme();
  return scheme == "http" || scheme == "https";
}

}  // namespace

std::shared_ptr<ForumV2ThreadListDatasource> ForumV2ThreadListDatasource::create(
    const std::shared_ptr<platform::ui::TableView>& tableView, std::shared_ptr<ForumV2ThreadListLogic> logic,
    KWScreenContext context, std::shared_ptr<KWForumNavigation> navigation) {
  auto ds = std::make_shared<ForumV2ThreadListDatasource>();
  ds->logic_ = std::move(logic);
  ds->context_ = std::move(context);
  ds->navigation_ = std::move(navigation);
  ds->setUp(nullptr, {}, false);
  ds->setDefaultSectionFooterHeight(kSectionFooterHeight);
  ds->RZElementsDatasource::setTableView(tableView);
  if (tableView) {
    tableView->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(ds));
    tableView->setDelegate(std::static_pointer_cast<platform::ui::TableViewDelegate>(ds));
    std::weak_ptr<ForumV2ThreadListDatasource> weak = ds;
    auto pulled = [weak] {
      if (auto self = weak.lock()) self->reload(true);
    };
    // A table that gets a new datasource (a new search) pulls for the new one.
    if (auto* observer = kwPullToRefreshObserver(*tableView))
      observer->triggeredBlock = pulled;
    else
      kwAddPullToRefresh(*tableView, pulled);
  }
  ds->reload(false);
  kwRegisterThemeable(ds->context_, ds);
  return ds;
}

ForumV2ThreadListDatasource::ForumV2ThreadListDatasource() = default;
ForumV2ThreadListDatasource::~ForumV2ThreadListDatasource() = default;

std::shared_ptr<ForumV2Manager> ForumV2ThreadListDatasource::manager() const {
  auto hub = context_.lockHub();
  return hub ? hub->manager<ForumV2Manager>() : nullptr;
}

void ForumV2ThreadListDatasource::setLoading(ForumV2Loading loading) {
  if (auto d = delegate_.lock()) d->setLoading(*this, loading);
}

void ForumV2ThreadListDatasource::endPullAnimation() {
  if (auto table = tableView()) kwEndLoading(*table, true);
}

void ForumV2ThreadListDatasource::configureTheme() {
  refresh();
}

void ForumV2ThreadListDatasource::loadCached() {
  auto m = manager();
  if (!m) return;
  cached_.clear();
  auto weak = platform::weakSelf(this);
  const uint64_t forumID = logic_->forumID();
  auto keep = [this](platform::Subscription s) {
    cached_.push_back(std::make_unique<platform::Subscription>(std::move(s)));
  };
  // Stops at the first unreadable entry: what follows it is not read.
  auto failed = std::make_shared<bool>(false);
  keep(m->cachedThreadList(forumID, 0, logic_->type())
           .start({.value =
                       [weak](const std::optional<ForumV2ThreadList>& batch) {
                         auto self = weak.lock();
                         if (!self || !batch) return;
                         self->logic_->resetThreads();
                         self->logic_->appendBatch(*batch);
                         if (!self->logic_->threads().empty()) self->setLoading(ForumV2Loading::hide);
                         self->refresh();
                       },
                   .failed = [failed](const platform::Error&) { *failed = true; }}));
  if (*failed) return;
  if (logic_->has(kForumV2ThreadListStickies)) {
    keep(m->cachedStickyList(forumID).start({.value =
                                                 [weak](const std::optional<ForumV2StickyList>& v) {
                                                   auto self = weak.lock();
                                                   if (!self || !v) return;
                                                   self->stickies_ = v;
                                                   self->refresh();
                                                 },
                                             .failed =
                                                 [failed](const platform::Error& e) {
                                                   *failed = true;
                                                   logLine("Error: get cached sticky list: ", e);
                                                 }}));
    if (*failed) return;
  }
  if (logic_->has(kForumV2ThreadListShowUser)) {
    keep(m->cachedSpecialUsers(forumID).start({.value =
                                                   [weak](const std::optional<ForumV2SpecialUser>& v) {
                                                     auto self = weak.lock();
                                                     if (!self) return;
                                                     self->specialUser_ = v;
                                                     self->refresh();
                                                   },
                                               .failed =
                                                   [failed](const platform::Error& e) {
                                                     *failed = true;
                                                     logLine("Error: get special user: ", e);
                                                   }}));
    if (*failed) return;
  }
  if (logic_->has(kForumV2ThreadListTopic)) {
    keep(m->cachedTopic(forumID).start(
        {.value =
             [weak](const std::optional<ForumV2Topic>& v) {
               auto self = weak.lock();
               if (!self) return;
               self->topic_ = v;
               self->refresh();
             },
         .failed = [](const platform::Error& e) { logLine("Error: get cached topic: ", e); }}));
  }
}

void ForumV2ThreadListDatasource::reload(bool force) {
  // The side requests of an earlier reload end here; their answers never land.
  side_.clear();
  const uint64_t generation = ++reloadGeneration_;
  pendingSide_ = 0;
  if (!force) loadCached();
  auto m = manager();
  if (!m) {
    finishReload(true);
    return;
  }
  auto weak = platform::weakSelf(this);
  const uint64_t forumID = logic_->forumID();
  auto keep = [this](platform::Subscription s) {
    side_.push_back(std::make_unique<platform::Subscription>(std::move(s)));
  };
  auto ended = [weak, generation] {
    auto self = weak.lock();
    if (self && self->reloadGeneration_ == generation) self->sideRequestEnded();
  };
  if (logic_->threads().empty()) setLoading(ForumV2Loading::show);
  if (logic_->has(kForumV2ThreadListStickies)) {
    ++pendingSide_;
    KWLog::KWLogInfoSelf(listLog(), "fetchStickies", KWLogLevelInfo, "%@",
                         std::string("start fetch Stickies"));
    keep(m->requestStickyList(forumID, force)
             .start({.value =
                         [weak, generation](const ForumV2StickyList& v) {
                           auto self = weak.lock();
                           if (!self || self->reloadGeneration_ != generation) return;
                           self->stickies_ = v;
                           self->refresh();
                         },
                     .failed =
                         [ended](const platform::Error& e) {
                           logLine("Error: request sticky: ", e);
                           ended();
                         },
                     .completed = ended}));
  }
  if (logic_->has(kForumV2ThreadListShowUser)) {
    ++pendingSide_;
    keep(m->requestSpecialUsers(forumID, force)
             .start({.value =
                         [weak, generation](const ForumV2SpecialUser& v) {
                           auto self = weak.lock();
                           if (!self || self->reloadGeneration_ != generation) return;
                           self->specialUser_ = v;
                           self->refresh();
                         },
                     .failed =
                         [ended](const platform::Error& e) {
                           logLine("Error: get special user: ", e);
                           ended();
                         },
                     .completed = ended}));
  }
  if (logic_->has(kForumV2ThreadListTopic)) {
    ++pendingSide_;
    keep(m->requestTopic(forumID, force)
             .start({.value =
                         [weak, generation](const ForumV2Topic& v) {
                           auto self = weak.lock();
                           if (!self || self->reloadGeneration_ != generation) return;
                           self->topic_ = v;
                           self->refresh();
                         },
                     .failed =
                         [ended](const platform::Error& e) {
                           logLine("Error: request topic: ", e);
                           ended();
                         },
                     .completed = ended}));
  }
  reloadBatchPending_ = true;
  fetchBatch(0);
}

void ForumV2ThreadListDatasource::sideRequestEnded() {
  --pendingSide_;
  if (pendingSide_ <= 0 && !reloadBatchPending_) finishReload(false);
}

void ForumV2ThreadListDatasource::finishReload(bool failed) {
  reloadBatchPending_ = false;
  endPullAnimation();
  setLoading(ForumV2Loading::hide);
  if (failed) {
    // The thread batch decides the whole: the other requests of this reload end.
    side_.clear();
    ++reloadGeneration_;
    pendingSide_ = 0;
    nextBatchState_ = ForumV2NextBatchState::done;
    fetchedFirstBatch_ = true;
    refresh();
  }
}

void ForumV2ThreadListDatasource::fetchBatch(uint64_t offset) {
  if (offset != 0 && nextBatchState_ != ForumV2NextBatchState::moreToFetch) return;
  auto m = manager();
  if (!m) return;
  // A first batch supersedes a later page still loading: that request ends
  // and its answer can no longer land.
  batch_.dispose();
  const uint64_t generation = ++batchGeneration_;
  // This request goes out after every removal so far: its answer knows of them.
  removedSinceBatch_.clear();
  nextBatchState_ = ForumV2NextBatchState::fetching;
  refresh();
  auto weak = platform::weakSelf(this);
  auto current = [weak, generation]() -> std::shared_ptr<ForumV2ThreadListDatasource> {
    auto self = weak.lock();
    return self && self->batchGeneration_ == generation ? self : nullptr;
  };
  batch_ = m->requestThreadList(logic_->forumID(), offset, logic_->type(), true)
               .start({.value =
                           [current, offset](const ForumV2ThreadList& answer) {
                             auto self = current();
                             if (!self) return;
                             const ForumV2ThreadList batch = self->withoutRemoved(answer);
                             if (offset == 0) {
                               // The ticks of threads still listed outlive the reload.
                               self->carriedTicks_ = self->selectedThreads();
                               self->cachedElems_.clear();
                               self->logic_->resetThreads();
                               self->fetchedFirstBatch_ = true;
                               if (batch.threadCount)
                                 if (auto d = self->delegate_.lock())
                                   d->didUpdateThreadCount(*self, *batch.threadCount);
                             }
                             self->logic_->appendBatch(batch);
                             self->nextBatchState_ = batch.nextOffset == 0
                                                         ? ForumV2NextBatchState::done
                                                         : ForumV2NextBatchState::moreToFetch;
                             self->refresh();
                           },
                       .failed =
                           [current, offset](const platform::Error&) {
                             auto self = current();
                             if (!self) return;
                             self->nextBatchState_ = ForumV2NextBatchState::done;
                             if (offset == 0 && self->reloadBatchPending_)
                               self->finishReload(true);
                             else
                               self->refresh();
                           },
                       .completed =
                           [current, offset] {
                             auto self = current();
                             if (!self || offset != 0 || !self->reloadBatchPending_) return;
                             self->reloadBatchPending_ = false;
                             if (self->pendingSide_ <= 0) self->finishReload(false);
                           }});
}

void ForumV2ThreadListDatasource::reset() {
  topic_.reset();
  stickies_.reset();
  specialUser_.reset();
  logic_->resetThreads();
  cachedElems_.clear();
  refresh();
}

void ForumV2ThreadListDatasource::scrollTableToTop(bool animated) {
  auto table = tableView();
  if (!table) return;
  if (table->numberOfSections() > 0 && table->numberOfRows(0) > 0)
    table->scrollToRow(platform::ui::IndexPath::forRow(0, 0), platform::ui::TableViewScrollPosition::None,
                       animated);
  else
    table->setContentOffset({0, 0});
}

void ForumV2ThreadListDatasource::scrollViewDidScroll(platform::ui::ScrollView& scrollView) {
  auto d = delegate_.lock();
  if (d && !d->shouldHandleScroll(*this)) return;
  const double offset = scrollView.contentOffset().y;
  if (d) d->setScrollToTopVisible(*this, offset >= scrollView.frame().height());
  const double remaining = scrollView.contentSize().height - offset - scrollView.bounds().height();
  if (remaining < kLoadMoreDistance && logic_->lastBatch() &&
      nextBatchState_ == ForumV2NextBatchState::moreToFetch)
    fetchBatch(logic_->lastBatch()->nextOffset);
}

void ForumV2ThreadListDatasource::scrollViewDidScrollToTop(platform::ui::ScrollView&) {
  if (auto d = delegate_.lock()) {
    d->setScrollToTopVisible(*this, false);
    d->didScrollToTop(*this);
  }
}

uint32_t ForumV2ThreadListDatasource::portalGameID() const {
  if (!navigation_ || !navigation_->services().portalGameID) return 0;
  return navigation_->services().portalGameID().value_or(0);
}

void ForumV2ThreadListDatasource::openLink(const std::string& url, bool logTopic) {
  if (!isWebLink(url) || !navigation_) return;
  const auto& services = navigation_->services();
  if (services.navigateToWebViewControllerWithURL)
    kw_subscribeEmpty(services.navigateToWebViewControllerWithURL(url));
  if (logTopic && services.logAnalytics && services.portalGameID && services.portalGameID())
    services.logAnalytics(KWAnalyticsForumTopic(*services.portalGameID(), url));
}

std::shared_ptr<RZElement> ForumV2ThreadListDatasource::elementForThread(const ForumV2Thread& thread) {
  auto& row = cachedElems_[thread];
  if (row) return row;
  auto weak = platform::weakSelf(this);
  ForumV2ThreadElementProtocol* fields = nullptr;
  if (mode_ == 1) {
    auto select = std::make_shared<ForumV2ThreadSelectElement>(thread, context_);
    if (std::find(carriedTicks_.begin(), carriedTicks_.end(), thread) != carriedTicks_.end())
      select->setChecked(true);
    select->setOnTap([weak](RZElement& tapped) {
      auto self = weak.lock();
      auto* element = dynamic_cast<ForumV2ThreadSelectElement*>(&tapped);
      if (!self || !element) return;
      element->setChecked(!element->checked());
      self->refresh();
    });
    fields = select.get();
    row = select;
  } else {
    auto plain = std::make_shared<ForumV2ThreadElement>(thread, context_);
    plain->setOnTap([weak](RZElement& tapped) {
      auto self = weak.lock();
      auto* element = dynamic_cast<ForumV2ThreadElement*>(&tapped);
      if (!self || !element) return;
      if (auto d = self->delegate_.lock()) d->didSelectThread(*self, element->threadContent());
    });
    fields = plain.get();
    row = plain;
  }
  bool special = false;
  if (specialUser_)
    for (auto uid : specialUser_->userIDs) special |= uid == thread.author.userID;
  fields->setIsSpecialUser(special);
  fields->setForumUserTagID(thread.author.tagID.value_or(0));
  fields->setShowUser(logic_->has(kForumV2ThreadListShowUser));
  fields->setShowViewComment(logic_->has(kForumV2ThreadListShowViewAndCommentCounts));
  return row;
}

void ForumV2ThreadListDatasource::setMode(uint32_t mode) {
  mode_ = mode;
  carriedTicks_.clear();
  cachedElems_.clear();
  refresh();
}

std::vector<ForumV2Thread> ForumV2ThreadListDatasource::selectedThreads() const {
  std::vector<ForumV2Thread> out;
  for (const auto& [thread, row] : cachedElems_)
    if (auto* select = dynamic_cast<ForumV2ThreadSelectElement*>(row.get()); select && select->checked())
      out.push_back(thread);
  return out;
}

void ForumV2ThreadListDatasource::removeSelectedThreads() {
  const auto removed = selectedThreads();
  for (const auto& thread : removed) removedSinceBatch_.push_back(thread.threadID);
  logic_->removeThreads(removed);
  refresh();
}

ForumV2ThreadList ForumV2ThreadListDatasource::withoutRemoved(const ForumV2ThreadList& batch) const {
  ForumV2ThreadList kept = batch;
  if (removedSinceBatch_.empty()) return kept;
  std::erase_if(kept.threads, [this](const ForumV2Thread& t) {
    return std::find(removedSinceBatch_.begin(), removedSinceBatch_.end(), t.threadID) !=
           removedSinceBatch_.end();
  });
  const auto dropped = static_cast<uint32_t>(batch.threads.size() - kept.threads.size());
  if (kept.threadCount) kept.threadCount = *kept.threadCount > dropped ? *kept.threadCount - dropped : 0;
  return kept;
}

void ForumV2ThreadListDatasource::buildElements() {
  auto& root = *rootElement();
  auto table = tableView();
  auto theme = kwAppThemeOf(context_);
  auto weak = platform::weakSelf(this);
  std::vector<std::shared_ptr<RZSectionElement>> sections;
  if (topic_ && topic_->postCount >= 1) {
    auto row = std::make_shared<KWForumTopicElement>(kwForumTopicFromForumV2Topic(*topic_));
    row->flushTopSeperator();
    row->flushBottomSeperator();
    const std::string url = topic_->linkURL;
    row->setOnTap([weak, url](RZElement&) {
      if (auto self = weak.lock()) self->openLink(url, true);
    });
    sections.push_back(RZSectionElement::create({row}));
  }
  if (stickies_ && !stickies_->stickyThreads.empty()) {
    std::vector<std::shared_ptr<RZElement>> rows;
    for (const auto& sticky : stickies_->stickyThreads) {
      auto row = std::make_shared<KWForumStickyElement>(kwForumStickyFromForumV2Sticky(sticky));
      const std::string url = sticky.url;
      row->setOnTap([weak, url](RZElement&) {
        if (auto self = weak.lock()) self->openLink(url, false);
      });
      rows.push_back(row);
    }
    rz_closeRowGroup(rows);
    sections.push_back(RZSectionElement::create(rows));
  }
  if (logic_->threads().empty() && fetchedFirstBatch_ && logic_->has(kForumV2ThreadListEmptyView)) {
    auto empty = std::make_shared<KWForumEmptyElement>(portalGameID(), logic_->emptyViewType());
    if (table && theme) table->setBackgroundColor(theme->common()->bgColor());
    root.setSections({RZSectionElement::create({empty})});
    return;
  }
  if (table && theme) table->setBackgroundColor(theme->common()->tableGapColor());
  std::vector<std::shared_ptr<RZElement>> rows;
  for (const auto& thread : logic_->threads()) {
    auto row = elementForThread(thread);
    // A row that was last in an earlier build gets its usual separators back.
    row->setLayoutBottomSeperator({});
    row->setLayoutTopSeperator({});
    row->setBorderStyle(RZElementBorderStyleBottom);
    rows.push_back(row);
  }
  if (nextBatchState_ == ForumV2NextBatchState::fetching)
    rows.push_back(std::make_shared<KWForumThreadLoadingElement>());
  if (logic_->sectionTitle()) {
    auto title = std::make_shared<KWLabelElement>(*logic_->sectionTitle());
    title->setTitleFont(KWTheme::fontOfSize(12));
    title->setCellContentPadding({11, 11, 11, 11});
    if (theme) {
      title->setTitleColor(theme->common()->primaryLighterTextColor());
      title->setBackgroundColor(theme->common()->bgColor());
    }
    title->setLayoutBottomSeperator([](const Rect& bounds, platform::ui::View& line) {
      line.setFrame(Rect{12, bounds.height() - KWTheme::pixel(), bounds.width(), KWTheme::pixel()});
    });
    rows.insert(rows.begin(), title);
  }
  rz_closeRowGroup(rows);
  sections.push_back(RZSectionElement::create(rows));
  root.setSections(std::move(sections));
}

}  // namespace tolvan
