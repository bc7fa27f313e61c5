/*
 * Shows one chat in a table: pages and signals from the source change messages_, and a refresh
 * redraws the sections made from it. Older messages come from the store first and, when its page
 * is short, from the server. Server results and signals reach the datasource through weak
 * references, so those arriving after its end do nothing. scrollState_ links scrolling and
 * redrawing: 0 until the list first moves, 2 from the start of a drag, 1 once it is at rest or
 * sent to the bottom.
 */
#include "chat/screens/KWMessageBaseDatasource.h"

#include <algorithm>
#include <chrono>

#include "chat/KWChatVM.h"
#include "chat/KWMessageVM.h"
#include "chat/screens/KWMessageAccessories.h"
#include "chat/screens/KWMessageElementFactory.h"
#include "chat/screens/KWMessageListReads.h"
#include "chat/screens/KWMessageListSource.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/TableView.h"
#include "rx/ProducerBridge.h"
#include "store/KWUserVM.h"
#include "ui/elements/RZRootElement.h"
#include "util/KWLog.h"

namespace tolvan {

using platform::ui::IndexPath;

std::shared_ptr<KWMessageBaseDatasource> KWMessageBaseDatasource::create(
    const std::shared_ptr<platform::ui::TableView>& tableView, std::shared_ptr<KWChatVM> chat,
    std::shared_ptr<KWMessageListSource> source, KWScreenContext context,
    std::weak_ptr<KWOverrideNextResponderProtocol> responder) {
  // Set-up is a second step because it takes weak and shared references to the datasource, which
  // exist only once a shared_ptr owns it.
  auto ds = std::make_shared<KWMessageBaseDatasource>(std::move(context));
  ds->setUpDatasource(tableView, std::move(chat), std::move(source), std::move(responder));
  return ds;
}

KWMessageBaseDatasource::KWMessageBaseDatasource(KWScreenContext context)
    : listContext_(std::move(context)) {}
KWMessageBaseDatasource::~KWMessageBaseDatasource() {
  // Ends the retry helpers of this list's requests.
  released_.sendNext(rx::Unit());
  released_.sendCompleted();
}

uint64_t KWMessageBaseDatasource::currentUserIDForRequestRetryConfigTCPLogin() {
  return kwListCurrentUserID(listContext_);
}

std::optional<rx::Signal<rx::Unit>> KWMessageBaseDatasource::onTCPLoginForRequestRetryHelper() {
  // A list set up through setUpList() alone has no source, and so no login signal to retry on.
  return source_ ? source_->onTCPLogin() : std::nullopt;
}

void KWMessageBaseDatasource::runWithRetry(std::function<std::optional<rx::Signal<std::any>>()> producer,
                                           std::function<void(const std::any&)> onValue) {
  auto me = platform::sharedSelf(this);
  // The config and the helper ask this datasource for the user and the login signal, but hold it
  // weakly, so a waiting request does not keep it alive.
  auto config = std::make_shared<KWRequestRetryConfigTCPLogin>(
      released_.signal(), std::weak_ptr<KWRequestRetryConfigTCPLoginDelegate>(me));
  auto helper = KWRequestRetryHelper::create(std::move(producer), std::move(config), nullptr,
                                             std::weak_ptr<KWRequestRetryHelperDelegate>(me));
  // Subscribed before the start, so that a value the request yields at once still reaches onValue.
  helper->signal().subscribe(lifetime_, std::move(onValue));
  helper->startRequest();
}

void KWMessageBaseDatasource::setUpDatasource(const std::shared_ptr<platform::ui::TableView>& tableView,
                                              std::shared_ptr<KWChatVM> chat,
                                              std::shared_ptr<KWMessageListSource> source,
                                              std::weak_ptr<KWOverrideNextResponderProtocol> responder) {
  setUpList(tableView, std::move(chat), std::move(responder));
  source_ = std::move(source);
  if (chat_ && source_) {
    // The latest message is shown ahead of the first page and serves as its offset: the page is
    // read from before it.
    if (auto latest = source_->latestMessageVM(*chat_)) {
      messages_.push_back(latest);
      // A message with id 0 may be shown but does not count as verified.
      if (latest->messageID().messageID() != 0) latestVerified_ = latest;
    }
  }
  buildElements();
  fetchFirstMessageBatch();
  subscribeToSource();
}

void KWMessageBaseDatasource::setUpList(const std::shared_ptr<platform::ui::TableView>& tableView,
                                        std::shared_ptr<KWChatVM> chat,
                                        std::weak_ptr<KWOverrideNextResponderProtocol> responder) {
  setUp(tableView, {}, false);
  chat_ = std::move(chat);
  responder_ = std::move(responder);
  if (tableView) {
    tableView->setContentOffset({0, 0});
    tableView->setAllowsSelection(false);
  }
}

void KWMessageBaseDatasource::subscribeToSource() {
  if (!source_) return;
  // The subscriptions live as long as lifetime_, a member of this object; a strong capture in them
  // would be a cycle that keeps the datasource from ending.
  auto weak = platform::weakSelf(this);
  source_->didReceiveNewMessages().subscribe(lifetime_, [weak](const MessageVMList& m) {
    if (auto s = weak.lock()) s->didReceiveNewMessages(m);
  });
  source_->didDeleteMessages().subscribe(lifetime_, [weak](const std::vector<KWMessageObjectID>& ids) {
    if (auto s = weak.lock()) s->didDeleteMessages(ids);
  });
  source_->didUpdateMessages().subscribe(lifetime_, [weak](const KWMessageUpdateInfo& info) {
    if (auto s = weak.lock()) s->didUpdateMessages(info);
  });
  source_->didUpdateUsers().subscribe(lifetime_, [weak](const std::vector<uint64_t>& ids) {
    if (auto s = weak.lock()) s->didUpdateUsers(ids);
  });
}

// --- Rows -------------------------------------------------------------------

std::shared_ptr<KWMessageDatasourceElementBase> KWMessageBaseDatasource::datasourceElementForMessageElement(
    const KWMessageElementVM& element) {
  auto row = KWMessageElementFactory::messageElementForMessageElement(element, listContext_);
  // An element the factory has no row for gives null, and none of its users are watched.
  if (!row) return nullptr;
  row->setResponderToBeOverriden(responder_);
  addUsersToUpdateWatchList(row->usersForUpdateAndReloadTable());
  row->setElementBaseDelegate(platform::sharedSelf(this));
  return row;
}

void KWMessageBaseDatasource::messageDatasourceElementBaseRequiresReloadTableView(
    KWMessageDatasourceElementBase&) {
  refreshWithScrollBottomAnimated(true);
}

void KWMessageBaseDatasource::addUsersToUpdateWatchList(const std::vector<std::shared_ptr<KWUserVM>>& users) {
  for (const auto& user : users) {
    // The first record stays as the one the rows were made with. Overwriting it with a newer one
    // would hide the change from didUpdateUsers(), which compares against it.
    if (!user || watchedUsers_.count(user->userId)) continue;
    watchedUsers_[user->userId] = WatchedUser{user->avatarId, user->displayName()};
  }
}

void KWMessageBaseDatasource::fetchAndAddUsersToUpdateWatchList(const std::vector<uint64_t>& userIDs) {
  std::vector<std::shared_ptr<KWUserVM>> users;
  for (uint64_t id : userIDs) {
    if (watchedUsers_.count(id)) continue;
    if (auto user = kwListUser(listContext_, id)) users.push_back(std::move(user));
  }
  addUsersToUpdateWatchList(users);
}

void KWMessageBaseDatasource::watchUsersNotYetKnown(const std::vector<uint64_t>& userIDs) {
  for (uint64_t id : userIDs) {
    if (id == 0 || watchedUsers_.count(id) || kwListUser(listContext_, id)) continue;
    // The blank record differs from a user who arrives with a picture or a name, and that
    // difference is what makes didUpdateUsers() rebuild the rows.
    watchedUsers_[id] = WatchedUser{};
  }
}

bool KWMessageBaseDatasource::watchUserTheRowMissed(uint64_t userID) {
  if (userID == 0) return false;
  // Leaves a record that is already there. If the store still has no such user, didUpdateUsers()
  // compares the later news with it.
  watchedUsers_.try_emplace(userID);
  auto user = kwListUser(listContext_, userID);
  if (!user) return false;
  // Overwrites, unlike addUsersToUpdateWatchList(): the caller makes the row again from this same
  // record, so its late news finds no difference and causes no second rebuild.
  watchedUsers_[userID] = WatchedUser{user->avatarId, user->displayName()};
  return true;
}

// --- Building ---------------------------------------------------------------

KWMessageBaseDatasource::SectionPtr KWMessageBaseDatasource::loadingSection() {
  if (!hasMoreMessages_) return nullptr;
  // The section is made once and stays in the dictionary after hasMoreMessages_ turns false, so
  // code that looks it up there must check the flag too.
  auto& section = sectionDict_[kLoadingSectionKey];
  if (!section) {
    section = KWMessageSection::accessorySection(kLoadingSectionKey);
    section->setRows({std::make_shared<KWMessageAccessoryLoading>()});
  }
  return section;
}

std::vector<std::shared_ptr<RZSectionElement>> KWMessageBaseDatasource::baseSections() {
  std::vector<std::shared_ptr<RZSectionElement>> sections;
  // With a loading section in front, indexes in this list run one ahead of those in sectionList().
  if (auto loading = loadingSection()) sections.push_back(loading);
  for (const auto& s : sectionList()) {
    s->updateHeaderView();
    sections.push_back(s);
  }
  return sections;
}

void KWMessageBaseDatasource::buildElements() {
  rootElement()->setSections(baseSections());
}

// --- Engine signals -----------------------------------------------------------

void KWMessageBaseDatasource::didReceiveNewMessages(const MessageVMList& incoming) {
  if (!chat_) return;
  MessageVMList kept;
  MessageVMPtr newest;
  for (const auto& m : incoming) {
    if (!m || !(m->messageID().chatID() == chat_->chatID())) continue;
    kept.push_back(m);
    if (!newest || m->messageID().messageID() > newest->messageID().messageID()) newest = m;
  }
  if (kept.empty()) return;
  // Read before the append fills the list. A list that was empty had no message to page back from,
  // so its first page is asked for again now that there is one.
  const bool wasEmpty = messages_.empty();
  followArrival(appendNewMessages(kept));
  if (wasEmpty) fetchFirstMessageBatch();
}

void KWMessageBaseDatasource::followArrival(bool byOther, const MessageVMPtr& previewed) {
  if (!byOther) {
    refresh();
    scrollToBottom(true);
    return;
  }
  // Asked before the refresh adds rows: afterwards, a list that stood at its bottom would have new
  // content below it and no longer measure as being there.
  const bool bottom = shouldScrollToBottom();
  refresh();
  if (bottom) {
    scrollToBottom(true);
  } else if (auto d = messageBaseDelegate(); d && !messages_.empty()) {
    // A message can give several elements, each with its own row; the last one stands for it in
    // the preview.
    auto elements = kwElementVMArr(previewed ? previewed : messages_.back());
    if (!elements.empty()) d->showMessagePreviewForMessageElement(elements.back());
  }
}

void KWMessageBaseDatasource::didDeleteMessages(const std::vector<KWMessageObjectID>& ids) {
  if (!chat_) return;
  bool removed = false;
  for (const auto& id : ids) {
    if (!(id.chatID() == chat_->chatID())) continue;
    // The call stands left of || so that it runs for each id of this chat. The other way round,
    // the first hit would short-circuit the rest and leave their messages in the list.
    removed = removeMessage(id) != kNotFound || removed;
  }
  if (removed) refresh();
}

void KWMessageBaseDatasource::didUpdateMessages(const KWMessageUpdateInfo& info) {
  if (!chat_) return;
  MessageVMList mine;
  for (const auto& m : info.messageArr()) {
    if (m && m->messageID().chatID() == chat_->chatID()) mine.push_back(m);
  }
  if (mine.empty()) return;
  rearrangeMessages(mine);
  refresh();
  // The user's own sending message brings the list down wherever it stands; other updates make no
  // scroll call.
  if (info.isMySendingMessage()) {
    KWLog::KWLogInfoSelf(KWLogSource::instance("KWMessageBaseDatasource", this), "didUpdateMessages", 8,
                         "Scroll to bottom after update my sending message");
    scrollToBottom(true);
  }
}

void KWMessageBaseDatasource::didUpdateUsers(const std::vector<uint64_t>& userIDs) {
  for (uint64_t id : userIDs) {
    auto it = watchedUsers_.find(id);
    if (it == watchedUsers_.end()) continue;
    auto user = kwListUser(listContext_, id);
    if (!user) continue;
    if (user->avatarId != it->second.avatarID || user->displayName() != it->second.displayName) {
      // One difference is enough to drop the sections, the rows and the watch list together, so
      // that rows are made anew from current users, who are then watched again. The loop has to
      // end after this, since `it` points into the map being cleared.
      clearSectionList();
      entries_.clear();
      watchedUsers_.clear();
      // This section is one of those just dropped, so there is no header left to bring back.
      hiddenHeaderSection_.reset();
      refresh();
      // The new sections' headers all show: at rest the top one goes again.
      if (scrollState_ != 2) hideFirstSectionHeader();
      return;
    }
  }
}

// --- Loading ----------------------------------------------------------------

std::optional<rx::Signal<uint64_t>> KWMessageBaseDatasource::fetchMoreMessagesFromDBAndServerIfNeeded() {
  // A full page of 20 from the store returns nullopt, and the server is not asked. A shorter one,
  // say 7, returns a signal that asks the server for what comes before the oldest of those 7; the
  // caller has to subscribe to it.
  if (!source_) return std::nullopt;
  auto page =
      source_->fetchSortedBeforeOffsetMessage(messages_.empty() ? nullptr : messages_.front(), kPageSize);
  auto weak = platform::weakSelf(this);
  // A gap request runs on its own beside the page: its messages are filed by rearrangeMessages()
  // when they come, and the returned signal does not wait for them.
  if (page.gapRequest) {
    auto request = rx::toSignal(*page.gapRequest);
    runWithRetry(
        [request]() -> std::optional<rx::Signal<std::any>> {
          return request.map([](const MessageVMList& fetched) { return std::any(fetched); });
        },
        [weak](const std::any& value) {
          auto s = weak.lock();
          // The cast names exactly the type boxed by the map above; any other would throw
          // std::bad_any_cast.
          const auto& fetched = std::any_cast<const MessageVMList&>(value);
          if (!s || fetched.empty()) return;
          s->rearrangeMessages(fetched);
          s->refreshWithScrollBottomAnimated(false);
        });
  }
  // Done before the server is asked, because messages_.front() must by then be the oldest of this
  // page. Otherwise the server would be asked for the stretch just read.
  if (!page.messageVMs.empty()) prependEarlierMessages(page.messageVMs);
  // A short page clears the flag for now. The server's answer sets it again if it stored a full
  // 20; with 12 or 0 it stays false and no loading section is built.
  hasMoreMessages_ = page.messageVMs.size() == kPageSize;
  if (page.messageVMs.size() >= kPageSize) return std::nullopt;
  return source_
      ->fetchToCoreDataBeforeOffsetMessage(messages_.empty() ? nullptr : messages_.front(), kPageSize)
      .doNext([weak](const uint64_t& stored) {
        if (auto s = weak.lock(); s && stored == kPageSize) s->hasMoreMessages_ = true;
      })
      .doError([weak](const platform::Error&) {
        auto s = weak.lock();
        if (!s) return;
        // Keep the loading row so that scrolling to the top tries again.
        s->hasMoreMessages_ = true;
        s->refreshWithLoadingOffset();
      });
}

void KWMessageBaseDatasource::fetchFirstMessageBatch() {
  auto weak = platform::weakSelf(this);
  // A failed first page is asked again after the next messenger login.
  runWithRetry(
      [weak]() -> std::optional<rx::Signal<std::any>> {
        auto s = weak.lock();
        if (!s) return std::nullopt;
        auto server = s->fetchMoreMessagesFromDBAndServerIfNeeded();
        // Shows the store's page without waiting for the server. If that page was full, there is
        // no request to make and the producer ends with nullopt.
        s->refreshWithScrollBottomAnimated(false);
        if (!server) return std::nullopt;
        return server->map([](const uint64_t& stored) { return std::any(stored); });
      },
      [weak](const std::any&) {
        auto s = weak.lock();
        if (!s) return;
        s->fetchAgainAfterServerPage();
        s->refreshWithScrollBottomAnimated(false);
      });
}

// The store may hold more once the server's page is in: one more look, and a
// redraw when that one fails.
void KWMessageBaseDatasource::fetchAgainAfterServerPage() {
  auto again = fetchMoreMessagesFromDBAndServerIfNeeded();
  if (!again) return;
  auto weak = platform::weakSelf(this);
  // The value handler is empty because the count is already dealt with in the signal's own doNext
  // step.
  again->subscribe(
      lifetime_, [](const uint64_t&) {},
      [weak](const platform::Error&) {
        if (auto s = weak.lock()) s->refresh();
      });
}

void KWMessageBaseDatasource::fetchMoreMessagesIfNeeded() {
  if (messages_.empty() || !hasMoreMessages_) return;
  std::shared_ptr<RZElement> top;
  auto rows = rowsOfMessage(messages_.front());
  // Remembered before the fetch puts older messages in front: where this row lands after the
  // refresh tells how far the content has moved.
  if (!rows.empty()) top = rows.front();
  auto server = fetchMoreMessagesFromDBAndServerIfNeeded();
  if (!server) {
    refreshAndScrollWithOffsetTopElem(top);
    return;
  }
  auto weak = platform::weakSelf(this);
  // An error becomes a count of 0, so a failed request still goes on to the second look at the
  // store and the scroll correction.
  server->catchTo(rx::Signal<uint64_t>::just(0)).subscribe(lifetime_, [weak, top](const uint64_t&) {
    auto s = weak.lock();
    if (!s) return;
    s->fetchAgainAfterServerPage();
    s->refreshAndScrollWithOffsetTopElem(top);
  });
}

// --- Display ------------------------------------------------------------------

void KWMessageBaseDatasource::refreshWithScrollBottomAnimated(bool animated) {
  const bool bottom = shouldScrollToBottom();
  refresh();
  if (bottom) scrollToBottom(animated);
}

void KWMessageBaseDatasource::refreshWithLoadingOffset() {
  refresh();
  auto table = tableView();
  auto loading = sectionDict_.count(kLoadingSectionKey) ? sectionDict_[kLoadingSectionKey] : nullptr;
  if (!table || !hasMoreMessages_ || !loading || loading->rows().empty()) return;
  // The height interface is a second base beside RZElement, hence the cast across; a row without
  // it counts as height 0.
  auto* row = dynamic_cast<RZElementDynamicHeight*>(loading->rows().front().get());
  const double h = row ? row->requiredHeightForWidth(table->bounds().width()) : 0;
  auto offset = table->contentOffset();
  // With a loading row 40 high, an offset of 0 becomes 40, which puts the row just above the view,
  // and reaching the top again takes a new scroll. An offset of 55 stays.
  if (offset.y < h) table->setContentOffset({offset.x, h});
}

void KWMessageBaseDatasource::refreshAndScrollWithOffsetTopElem(
    const std::shared_ptr<RZElement>& topElement) {
  refresh();
  auto table = tableView();
  if (!table) return;
  const auto old = table->contentOffset();
  double y = old.y;
  // Keeps the reader's place. If 940 of content now precedes the former top row, an old offset of
  // 0 becomes 0 - 50 + 940 = 890, leaving at least 50 of the older content in view above it. A row
  // no longer in the tree leaves the offset as it was.
  if (auto ip = indexPathOfMessage(topElement))
    y = std::max(0.0, old.y - 50 + contentOffsetDiffForIndexPathAtTop(*ip));
  auto loading = sectionDict_.count(kLoadingSectionKey) ? sectionDict_[kLoadingSectionKey] : nullptr;
  // While more may exist, the offset is at least the loading row's height, so the list does not
  // come to rest on that row.
  if (hasMoreMessages_ && loading && !loading->rows().empty()) {
    auto* row = dynamic_cast<RZElementDynamicHeight*>(loading->rows().front().get());
    if (row) y = std::max(y, row->requiredHeightForWidth(table->bounds().width()));
  }
  table->setContentOffset({old.x, y});
  // Comes last, since it picks the header from the rows visible at the new offset.
  hideFirstSectionHeader();
}

bool KWMessageBaseDatasource::shouldScrollToBottom() const {
  // State 0 lets a list that has not moved yet go to its newest message even when it does not
  // measure as being at the bottom.
  return isScrollAtBottom() || scrollState_ == 0;
}

void KWMessageBaseDatasource::scrollToBottom(bool animated) {
  auto table = tableView();
  if (table && table->numberOfSections() > 0) {
    const int64_t last = table->numberOfSections() - 1;
    const int64_t rows = table->numberOfRows(last);
    // Four sections with five rows in the last give the path {3, 4}. An empty last section has no
    // row to aim at, so nothing scrolls.
    if (rows > 0)
      table->scrollToRow(IndexPath{last, rows - 1}, platform::ui::TableViewScrollPosition::Bottom, animated);
  }
  // Set even when there was no row to scroll to, so the special case of state 0 ends with the
  // first call.
  scrollState_ = 1;
  hideFirstSectionHeader();
}

std::optional<IndexPath> KWMessageBaseDatasource::indexPathOfMessage(
    const std::shared_ptr<RZElement>& element) const {
  if (!element) return std::nullopt;
  const auto& sections = rootElement()->sections();
  for (size_t s = 0; s < sections.size(); ++s) {
    const auto& rows = sections[s]->rows();
    for (size_t r = 0; r < rows.size(); ++r) {
      // Rows match by identity, so a row made anew for the same message is not found. The cast
      // limits the search to message rows: the loading row has no path here.
      if (rows[r] == element && std::dynamic_pointer_cast<KWMessageDatasourceElementBase>(rows[r])) {
        return IndexPath{static_cast<int64_t>(s), static_cast<int64_t>(r)};
      }
    }
  }
  return std::nullopt;
}

double KWMessageBaseDatasource::contentOffsetDiffForIndexPathAtTop(const IndexPath& ip) {
  auto table = tableView();
  const int64_t sections = rootElement()->numberOfSections();
  // Only paths inside the tree count: a stale path measures nothing.
  if (!table || ip.section < 0 || ip.row < 0 || ip.section >= sections ||
      ip.row > rootElement()->numberOfRowsInSection(ip.section)) {
    return 0;
  }
  // For the path {2, 1} this adds the headers and rows of sections 0 and 1 and then row 0 of
  // section 2. The header of section 2 itself is not counted.
  double sum = 0;
  for (int64_t s = 0; s < ip.section; ++s) {
    // A negative header height counts as zero, so it cannot pull the sum down.
    sum += std::max(0.0, heightForHeader(*table, s));
    for (int64_t r = 0; r < rootElement()->numberOfRowsInSection(s); ++r)
      sum += heightForRow(*table, IndexPath{s, r});
  }
  for (int64_t r = 0; r < ip.row; ++r) sum += heightForRow(*table, IndexPath{ip.section, r});
  return sum;
}

KWMessageBaseDatasource::SectionPtr KWMessageBaseDatasource::firstVisibleMainMsgSection() const {
  auto table = tableView();
  if (!table) return nullptr;
  const auto& sections = rootElement()->sections();
  for (const auto& ip : table->indexPathsForVisibleRows()) {
    // Keeps the lookup in range when the table's visible paths and the root's sections disagree.
    if (ip.section < 0 || ip.section >= static_cast<int64_t>(sections.size())) continue;
    auto section = std::dynamic_pointer_cast<KWMessageSection>(sections[static_cast<size_t>(ip.section)]);
    // Only accessory sections are passed over. A section of another class makes the cast null, and
    // the search ends there with null.
    if (section && section->sectionType() == KWMessageSection::Accessory) continue;
    return section;
  }
  return nullptr;
}

bool KWMessageBaseDatasource::headerFloats(const SectionPtr& section) const {
  auto table = tableView();
  if (!table || !section) return false;
  const auto& sections = rootElement()->sections();
  // With a header placed at 300 and a top inset of 64, an offset of 250 puts the visible top at
  // 314, so the header floats; at 236 the two are level and it does not. A section outside the
  // root never floats.
  for (size_t s = 0; s < sections.size(); ++s)
    if (sections[s] == section)
      return table->rectForHeaderInSection(static_cast<int64_t>(s)).minY() <
             table->contentOffset().y + table->contentInset().top;
  return false;
}

void KWMessageBaseDatasource::showFirstSectionHeader() {
  // hiddenHeaderSection_ names the one header hidden at a time, so showing it and forgetting it go
  // together.
  if (hiddenHeaderSection_) hiddenHeaderSection_->showSectionHeaderAnimated(true);
  hiddenHeaderSection_.reset();
}

void KWMessageBaseDatasource::hideFirstSectionHeader() {
  auto first = firstVisibleMainMsgSection();
  std::shared_ptr<RZSectionElement> firstMessageSection;
  // Searched by type, because the loading section may stand before the first messages.
  for (const auto& s : rootElement()->sections()) {
    auto ms = std::dynamic_pointer_cast<KWMessageSection>(s);
    if (ms && ms->sectionType() == KWMessageSection::Message) {
      firstMessageSection = s;
      break;
    }
  }
  // The list's first date stays while it stands in its own place above the
  // first messages; once the list rests scrolled into that section, its
  // header floats over the top rows and goes like any other.
  const bool hides = first && !(first == firstMessageSection && !headerFloats(first));
  // The right header is already hidden; going on would show it and hide it again, with both
  // animations.
  if (hides && first == hiddenHeaderSection_) return;
  // Runs before another header is hidden, and also when none is to be: with no message section in
  // view, the one hidden earlier comes back.
  showFirstSectionHeader();
  if (!hides) return;
  hiddenHeaderSection_ = first;
  first->hideSectionHeaderAnimated(true);
}

void KWMessageBaseDatasource::scrollViewWillBeginDragging(platform::ui::ScrollView&) {
  scrollState_ = 2;
  auto& menu = platform::ui::MenuController::shared();
  if (menu.isMenuVisible()) menu.hideMenu();
  // Dates show while the list moves; the handlers for its coming to rest hide the top one again.
  showFirstSectionHeader();
}

void KWMessageBaseDatasource::scrollViewDidEndDragging(platform::ui::ScrollView& scrollView,
                                                       bool willDecelerate) {
  // The list is still moving, so scrollViewDidEndDecelerating() does the work below once it rests.
  // Until then the state stays 2.
  if (willDecelerate) return;
  scrollState_ = 1;
  hideFirstSectionHeader();
  if (isScrollAtBottom()) {
    if (auto d = messageBaseDelegate()) d->messageBaseDatasourceHideMessagePreview(*this);
  }
  (void)scrollView;
}

void KWMessageBaseDatasource::scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) {
  scrollState_ = 1;
  hideFirstSectionHeader();
  const auto offset = scrollView.contentOffset();
  // Only a rest at exactly the top asks for older messages. After a fetch the offset is moved
  // below the loading row, so one arrival there does not set off page after page.
  if (offset.x == 0 && offset.y == 0) fetchMoreMessagesIfNeeded();
  if (isScrollAtBottom()) {
    if (auto d = messageBaseDelegate()) d->messageBaseDatasourceHideMessagePreview(*this);
  }
}

void KWMessageBaseDatasource::scrollViewDidEndScrollingAnimation(platform::ui::ScrollView&) {
  scrollState_ = 1;
}

void KWMessageBaseDatasource::scrollViewDidScrollToTop(platform::ui::ScrollView&) {
  auto weak = platform::weakSelf(this);
  // The fetch runs 200 milliseconds after the table reports the top, and
  // fetchMoreMessagesIfNeeded() checks at that moment whether there is more to load.
  scrollToTopFetch_ = platform::ScheduledTask(std::chrono::milliseconds(200), [weak] {
    if (auto s = weak.lock()) s->fetchMoreMessagesIfNeeded();
  });
}

}  // namespace tolvan
