#include "clans/screens/KWClanMessageDatasource.h"

#include <any>

#include "chat/KWChatVM.h"
#include "chat/KWClanChatVM.h"
#include "chat/KWMessageElementVM.h"
#include "chat/KWMessageVM.h"
#include "chat/screens/KWMessageListReads.h"
#include "clans/screens/KWClanMessageSource.h"
#include "platform/foundation/WeakSelf.h"
#include "webapi/KWRequestRetryConfig.h"
#include "webapi/KWRequestRetryHelper.h"

namespace tolvan {

namespace {

uint64_t serverIDOf(const KWMessageVM& m) {
  return m.messageID().messageID();
}

}  // namespace

std::shared_ptr<KWClanMessageDatasource> KWClanMessageDatasource::create(
    std::shared_ptr<KWChatVM> chat, const std::shared_ptr<platform::ui::TableView>& tableView,
    std::weak_ptr<KWMessageProtocol> delegate, std::weak_ptr<KWMessageBaseDatasourceDelegate> listDelegate,
    std::shared_ptr<KWClanMessageSource> source, KWScreenContext context,
    std::weak_ptr<KWOverrideNextResponderProtocol> responder) {
  auto ds = std::make_shared<KWClanMessageDatasource>(std::move(context));
  ds->setDelegates(std::move(delegate), std::move(listDelegate));
  ds->setUpList(tableView, std::move(chat), std::move(responder));
  ds->source_ = std::move(source);
  if (ds->chat() && ds->source_) {
    ds->clanChat_ = ds->source_->clanChatVMForChatID(ds->chat()->chatID());
    ds->showFirstBatch();
  }
  ds->refreshWithScrollBottomAnimated(false);
  ds->subscribeToSource();
  return ds;
}

KWClanMessageDatasource::~KWClanMessageDatasource() {
  released_.sendNext(rx::Unit());
  released_.sendCompleted();
}

void KWClanMessageDatasource::showFirstBatch() {
  auto batch = source_->fetchFirstBatchFromMemory(chat()->chatID());
  if (!batch.empty()) prependEarlierMessages(batch);
  // The next page is shown as soon as it comes while the list holds less
  // than a page; with nothing shown that is the newest page, which reaches
  // the chat's latest message by itself.
  if (messages().size() < kPageSize) {
    addFetchedMessageToCurrentList_ = true;
    scrollToBottomWhenAddFetch_ = true;
  }
  fetchMoreMessageFromServer();
  if (!messages().empty()) checkGap();
}

void KWClanMessageDatasource::subscribeToSource() {
  if (!source_) return;
  std::weak_ptr<KWClanMessageDatasource> weak = platform::weakSelf(this);
  source_->didUpdateUsers().subscribe(lifetime(), [weak](const std::vector<uint64_t>& ids) {
    if (auto s = weak.lock()) s->didUpdateUsers(ids);
  });
  source_->didReceiveNewClanMessage().subscribe(lifetime(), [weak](const MessageVMPtr& m) {
    if (auto s = weak.lock()) s->didReceiveNewClanMessage(m);
  });
  source_->didDeleteMessages().subscribe(lifetime(), [weak](const std::vector<KWMessageObjectID>& ids) {
    if (auto s = weak.lock()) s->didDeleteMessages(ids);
  });
  source_->didUpdateMessageStatus().subscribe(lifetime(), [weak](const KWClanMessageSendStatusBuilder& b) {
    if (auto s = weak.lock()) s->didUpdateMessageStatus(b);
  });
  source_->didUpdateChatList().subscribe(lifetime(), [weak](const rx::Unit&) {
    if (auto s = weak.lock()) s->didUpdateChatList();
  });
}

std::shared_ptr<KWMessageDatasourceElementBase> KWClanMessageDatasource::datasourceElementForMessageElement(
    const KWMessageElementVM& element) {
  auto row = KWNonSystemMessageDatasource::datasourceElementForMessageElement(element);
  // Senders of history the store has not met yet: their records come a
  // moment later, and the rows are made again with their names.
  const uint64_t sender = element.messageVM() ? element.messageVM()->fromUserID() : 0;
  if (row && sender != kwListCurrentUserID(listContext())) watchUsersNotYetKnown({sender});
  return row;
}

// --- Older history -------------------------------------------------------------

KWClanMessageDatasource::MessageVMPtr KWClanMessageDatasource::oldestVerifiedMessage() const {
  for (const auto& m : messages())
    if (serverIDOf(*m) != 0) return m;
  return nullptr;
}

KWClanMessageDatasource::MessageVMPtr KWClanMessageDatasource::newestVerifiedMessage() const {
  MessageVMPtr newest;
  for (const auto& m : messages())
    if (serverIDOf(*m) != 0 && (!newest || serverIDOf(*m) > serverIDOf(*newest))) newest = m;
  return newest;
}

std::shared_ptr<RZElement> KWClanMessageDatasource::topRow() const {
  if (messages().empty()) return nullptr;
  auto rows = rowsOfMessage(messages().front());
  return rows.empty() ? nullptr : rows.front();
}

void KWClanMessageDatasource::fetchMoreMessageFromServer() {
  if (currentRequestingMsgID_ != kNoPageRequest || !source_ || !chat()) return;
  // Older than the oldest message the server numbered (pending ones of this
  // device have no place in its history); with none, the newest page.
  std::optional<platform::WallTime> start;
  if (auto oldest = oldestVerifiedMessage()) {
    currentRequestingMsgID_ = serverIDOf(*oldest);
    start = oldest->createTime();
  } else {
    currentRequestingMsgID_ = 0;
    start = platform::clock().now();
  }
  std::weak_ptr<KWClanMessageDatasource> weak = platform::weakSelf(this);
  auto answered = std::make_shared<bool>(false);
  // A failed page, or one that never comes, frees the slot: reaching the
  // top asks again. Older history may still exist, so the loading row shows.
  auto failed = [weak, answered] {
    auto s = weak.lock();
    if (!s || *answered) return;
    *answered = true;
    s->currentRequestingMsgID_ = kNoPageRequest;
    if (!s->hasMoreMessages()) {
      s->setHasMoreMessages(true);
      s->refreshWithLoadingOffset();
    }
  };
  source_->fetchWithStartID(currentRequestingMsgID_, start, std::nullopt, 0, chat()->chatID())
      .take(1)
      .subscribe(
          lifetime(),
          [weak, answered](const MessageVMList& page) {
            auto s = weak.lock();
            if (!s || *answered) return;
            *answered = true;
            s->didReceivePage(page);
          },
          [failed](const platform::Error&) { failed(); }, failed);
}

void KWClanMessageDatasource::didReceivePage(const MessageVMList& page) {
  currentRequestingMsgID_ = kNoPageRequest;
  const bool full = page.size() == kPageSize;
  if (!addFetchedMessageToCurrentList_) {
    fetchedMessage_ = page;
    setHasMoreMessages(!fetchedMessage_.empty());
    return;
  }
  addFetchedMessageToCurrentList_ = false;
  if (page.empty()) {
    setHasMoreMessages(false);
    refresh();
    return;
  }
  auto top = topRow();
  prependEarlierMessages(page);
  // A page of exactly 20 is the sign that more exist.
  setHasMoreMessages(full);
  if (scrollToBottomWhenAddFetch_) {
    scrollToBottomWhenAddFetch_ = false;
    refreshWithScrollBottomAnimated(false);
  } else {
    refreshAndScrollWithOffsetTopElem(top);
  }
  if (full) fetchMoreMessageFromServer();
}

void KWClanMessageDatasource::fetchMoreMessagesIfNeeded() {
  if (!fetchedMessage_.empty()) {
    auto top = topRow();
    const MessageVMList page = std::move(fetchedMessage_);
    fetchedMessage_.clear();
    const bool full = page.size() == kPageSize;
    prependEarlierMessages(page);
    setHasMoreMessages(full);
    refreshAndScrollWithOffsetTopElem(top);
    if (full) fetchMoreMessageFromServer();
    return;
  }
  if (!hasMoreMessages()) {
    refresh();
    return;
  }
  // The page in flight, or a new one, shows as soon as it comes.
  addFetchedMessageToCurrentList_ = true;
  fetchMoreMessageFromServer();
}

// --- The gap ---------------------------------------------------------------------

bool KWClanMessageDatasource::checkGap() {
  if (fetchingGap_ || !clanChat_) return false;
  auto latest = clanChat_->latestMsg();
  auto local = newestVerifiedMessage();
  if (!latest || !local || serverIDOf(*latest) <= serverIDOf(*local)) return false;
  // The chat's latest message shows at once; the messages between follow.
  appendNewMessages({latest});
  fetchingGap_ = true;
  fetchGap(latest, local);
  return true;
}

void KWClanMessageDatasource::fetchGap(MessageVMPtr newer, MessageVMPtr older) {
  std::weak_ptr<KWClanMessageDatasource> weak = platform::weakSelf(this);
  auto producer = [weak, newer, older]() -> std::optional<rx::Signal<std::any>> {
    auto s = weak.lock();
    if (!s || !s->source_ || !s->chat()) return std::nullopt;
    return s->source_
        ->fetchWithStartID(serverIDOf(*newer), newer->createTime(), older->createTime(), serverIDOf(*older),
                           s->chat()->chatID())
        .map([](const MessageVMList& page) { return std::any(page); });
  };
  auto config =
      std::make_shared<KWRequestRetryConfigReachability>(released_.signal(), source_->reachability());
  auto helper = KWRequestRetryHelper::create(std::move(producer), std::move(config), nullptr, {});
  auto answered = std::make_shared<bool>(false);
  helper->signal().subscribe(
      lifetime(),
      [weak, answered, newer, older](const std::any& value) {
        auto s = weak.lock();
        if (!s || *answered) return;
        *answered = true;
        s->didReceiveGapPage(std::any_cast<MessageVMList>(value), newer, older);
      },
      {},
      [weak, answered, newer, older] {
        // Given up (an error no network change mends): the fetch ends, and
        // the next chat list change asks for the rest of the gap again.
        auto s = weak.lock();
        if (!s || *answered) return;
        s->fetchingGap_ = false;
        s->unfilledGap_ = std::make_pair(newer, older);
      });
  helper->startRequest();
}

void KWClanMessageDatasource::didReceiveGapPage(const MessageVMList& page, const MessageVMPtr& newer,
                                                const MessageVMPtr& older) {
  const auto& list = messages();
  int64_t at = static_cast<int64_t>(list.size()) - 1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == older || list[i]->isEqual(*older)) at = static_cast<int64_t>(i);
  for (const auto& m : page) {
    if (!m || isInMessages(m)) continue;
    at = insertMessageAround(m, at);
    at = std::min(at, static_cast<int64_t>(messages().size()) - 1);
  }
  // A full page asks for the next one below it, as long as the pages move
  // towards the older bound (a server that answers the same page again
  // ends the fetch instead of looping).
  const MessageVMPtr next = page.empty() ? nullptr : page.front();
  if (page.size() == kPageSize && next && serverIDOf(*next) > serverIDOf(*older) &&
      serverIDOf(*next) < serverIDOf(*newer)) {
    fetchGap(next, older);
    return;
  }
  refreshWithScrollBottomAnimated(false);
  fetchingGap_ = false;
}

// --- Live changes ---------------------------------------------------------------------

void KWClanMessageDatasource::didReceiveNewClanMessage(const MessageVMPtr& m) {
  if (!m || !chat() || !(m->messageID().chatID() == chat()->chatID())) return;
  if (isInMessages(m)) {
    // The same message again (a page and the notify crossed): one copy.
    rearrangeMessages({m});
    refresh();
    return;
  }
  appendNewMessages({m});
  if (!isInMessages(m)) return;  // nothing of it can be shown
  const bool own = m->fromUserID() == kwListCurrentUserID(listContext());
  followArrival(!own, m);
}

void KWClanMessageDatasource::didUpdateMessageStatus(const KWClanMessageSendStatusBuilder& status) {
  if (!chat() || !(status.messageID.chatID() == chat()->chatID())) return;
  for (const auto& m : messages()) {
    if (m->messageID() == status.messageID) {
      m->updateWithClanMessageStatusBuilder(status);
      refresh();
      return;
    }
  }
}

void KWClanMessageDatasource::didUpdateChatList() {
  if (!chat() || !source_) return;
  clanChat_ = source_->clanChatVMForChatID(chat()->chatID());
  if (!fetchingGap_ && unfilledGap_) {
    auto [newer, older] = *unfilledGap_;
    unfilledGap_.reset();
    fetchingGap_ = true;
    fetchGap(newer, older);
  }
  if (checkGap()) refreshWithScrollBottomAnimated(true);
}

// --- For the screen ----------------------------------------------------------------------

void KWClanMessageDatasource::saveLatestBatch() {
  const auto& all = messages();
  if (all.empty() || !source_ || !chat()) return;
  const size_t from = all.size() > kPageSize ? all.size() - kPageSize : 0;
  source_->saveFirstBatch(MessageVMList(all.begin() + static_cast<std::ptrdiff_t>(from), all.end()),
                          chat()->chatID());
}

std::optional<std::vector<std::shared_ptr<KWMessageElementVM>>> KWClanMessageDatasource::imageMessageVMArr()
    const {
  std::vector<std::shared_ptr<KWMessageElementVM>> pictures;
  for (const auto& m : messages()) {
    const auto& elements = m->elements();
    for (size_t i = 0; i < elements.size(); ++i) {
      const auto& e = elements[i];
      const bool picture = e.type == KWMessageElement::Image ||
                           (e.type == KWMessageElement::App && e.app->displayType == KWAppInfo::Image);
      if (picture) pictures.push_back(std::make_shared<KWMessageElementVM>(m, i));
    }
  }
  return pictures;
}

}  // namespace tolvan
