#include "chat/KWMessageHistoryPager.h"

#include <algorithm>

#include "chat/KWChatManager.h"
#include "chat/KWChatStoreSteps.h"
#include "chat/KWMessageElementVM.h"
#include "chat/KWMessageGaps.h"
#include "chat/KWMessageVM.h"
#include "hub/KWClientStream.h"
#include "platform/store/FetchRequest.h"
#include "protocol/MoxDataMessageRange.h"
#include "rx/ProducerBridge.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxFetching.h"

namespace tolvan {
namespace {

using platform::store::FetchRequest;
using platform::store::key;
using platform::store::ObjectContext;

// Removed (bit 0) or hidden (bit 8): not shown, so not counted towards a page.
constexpr int32_t kInvisibleFlags = 257;
// The image viewer's app messages of display type 2 show one picture.
constexpr uint32_t kAppDisplayImage = 2;

std::shared_ptr<MoxDataMessageRange> rangeOf(const KWChatObjectID& chat, uint64_t start, uint64_t end) {
  auto range = std::make_shared<MoxDataMessageRange>();
  range->setSessionType(chat.chatType());
  range->setSessionId(chat.chatID());
  range->setStartMessageId(start);
  range->setEndMessageId(end);
  return range;
}

// The offset's record on the main context: by its store id, else by its message id.
MoxMessage offsetRecord(const KWMessageVM& offset, ObjectContext& main) {
  if (const auto& objectID = offset.objectID()) {
    auto found = kwObjectsWithIDs<MoxMessage>(main, {*objectID});
    if (!found.empty()) return found.front();
  }
  return MoxMessage::fetchMessageWithMessageID(offset.messageID(), main);
}

auto chatKey(const KWChatObjectID& chat) {
  return key("chatID") == static_cast<int64_t>(chat.chatID()) &&
         key("chatType") == static_cast<int64_t>(chat.chatType());
}

}  // namespace

KWChatFetchResult KWMessageHistoryPager::fetchSortedBeforeOffsetMessage(const MessageVMPtr& offset,
                                                                        uint64_t limit) const {
  auto manager = manager_.lock();
  auto stack = manager ? manager->stream().moxStorage() : nullptr;
  if (!offset || !stack) return KWChatFetchResult({}, std::nullopt);
  auto& main = *stack->mainContext();
  std::vector<MoxMessage> page;
  main.performAndWait([&] {
    auto anchor = offsetRecord(*offset, main);
    if (anchor) page = MoxMessage::fetchMessageArrBeforeMessage(anchor, limit, main);
  });
  std::vector<uint64_t> ids;
  ids.reserve(page.size());
  for (const auto& m : page) ids.push_back(static_cast<uint64_t>(m.messageIDValue()));
  const auto chat = offset->messageID().chatID();
  KWChatManager::RangeList ranges;
  for (const auto& hole : kwGapRanges(offset->messageID().messageID(), ids))
    ranges.push_back(rangeOf(chat, hole.start, hole.end));
  std::optional<rx::SignalProducer<KWChatFetchResult::MessageVMs>> gapRequest;
  if (!ranges.empty()) {
    std::weak_ptr<KWChatManager> weak = manager_;
    // Cold: each start asks the server again, as a retry helper expects.
    gapRequest = rx::toProducer(rx::Signal<KWChatFetchResult::MessageVMs>::defer([weak, ranges] {
      auto me = weak.lock();
      if (!me) return rx::Signal<KWChatFetchResult::MessageVMs>::empty();
      return me->requestMessageList(ranges).map([weak](const KWChatManager::MessageList& stored) {
        auto me = weak.lock();
        return me ? me->messageVMArrWithMoxMessageArr(stored) : KWChatFetchResult::MessageVMs();
      });
    }));
  }
  return KWChatFetchResult(manager->messageVMArrWithMoxMessageArr(page), std::move(gapRequest));
}

MoxMessage KWMessageHistoryPager::nearestVerifiedMessage(const MessageVMPtr& offset) const {
  auto manager = manager_.lock();
  auto stack = manager ? manager->stream().moxStorage() : nullptr;
  if (!offset || !stack) return MoxMessage();
  auto& main = *stack->mainContext();
  MoxMessage nearest;
  main.performAndWait([&] {
    auto anchor = offsetRecord(*offset, main);
    if (!anchor) return;
    const auto time = anchor.object()->value("createTime");
    const auto verified = chatKey(offset->messageID().chatID()) && key("status") == MoxMessage::kStatusNormal;
    auto first = [&](platform::store::Predicate where) {
      FetchRequest request(MoxMessage::kEntityName);
      request.where(std::move(where)).sortedBy("createTime").sortedBy("messageID");
      request.fetchLimit = 1;
      return MoxMessage(mox::fetchFirst(main, request));
    };
    nearest = first(verified && key("createTime") <= time);
    if (!nearest) nearest = first(verified && key("createTime") > time);
  });
  return nearest;
}

rx::Signal<uint64_t> KWMessageHistoryPager::fetchToCoreDataBeforeOffsetMessage(const MessageVMPtr& offset,
                                                                               uint64_t limit) const {
  if (!offset) return rx::Signal<uint64_t>::just(0);
  return fetchFromServerBeforeMessage(nearestVerifiedMessage(offset), limit);
}

rx::Signal<uint64_t> KWMessageHistoryPager::fetchFromServerBeforeMessage(const MoxMessage& from,
                                                                         uint64_t limit) const {
  if (!from) return rx::Signal<uint64_t>::just(0);
  return fetchFromServerBefore(from.messageObjectID(), limit);
}

rx::Signal<uint64_t> KWMessageHistoryPager::fetchFromServerBefore(KWMessageObjectID from,
                                                                  uint64_t limit) const {
  const uint64_t id = from.messageID();
  // The first message of a chat has nothing before it; a pending one (id 0)
  // has no place in the server's history, and a limit of 0 asks for nothing.
  if (id <= 1 || limit == 0) return rx::Signal<uint64_t>::just(0);
  const uint64_t start = id <= limit ? 1 : id - limit;
  auto range = rangeOf(from.chatID(), start, id - 1);
  std::weak_ptr<KWChatManager> weak = manager_;
  return rx::Signal<uint64_t>::defer([weak, range, from, limit]() -> rx::Signal<uint64_t> {
    auto me = weak.lock();
    if (!me) return rx::Signal<uint64_t>::empty();
    return me->requestMessageList({range}).flattenMap(
        [weak, from, limit](const KWChatManager::MessageList& stored) -> rx::Signal<uint64_t> {
          uint64_t visible = 0;
          KWMessageObjectID lowest = from;
          for (const auto& m : stored) {
            if ((m.flagValue() & kInvisibleFlags) == 0) ++visible;
            if (m.messageIDValue() < static_cast<int64_t>(lowest.messageID())) lowest = m.messageObjectID();
          }
          if (visible >= limit || lowest == from) return rx::Signal<uint64_t>::just(visible);
          KWMessageHistoryPager next(weak);
          return next.fetchFromServerBefore(lowest, limit - visible).map([visible](const uint64_t& more) {
            return more + visible;
          });
        });
  });
}

std::vector<std::shared_ptr<KWMessageElementVM>> KWMessageHistoryPager::fetchImageMessageForChatID(
    const KWChatObjectID& chat) const {
  std::vector<std::shared_ptr<KWMessageElementVM>> out;
  auto manager = manager_.lock();
  auto stack = manager ? manager->stream().moxStorage() : nullptr;
  if (!stack) return out;
  auto& main = *stack->mainContext();
  std::vector<MoxMessage> records;
  main.performAndWait([&] {
    FetchRequest request(MoxMessage::kEntityName);
    request.where(chatKey(chat) && key("messageType").in({1, 13}))
        .sortedBy("createTime")
        .sortedBy("messageID")
        .batches(20);
    records = mox::wrapAll<MoxMessage>(mox::fetchObjects(main, request));
  });
  for (const auto& record : records) {
    auto vm = manager->messageVMWithMoxMessage(record);
    if (!vm) continue;
    const auto& elements = vm->elements();
    for (size_t i = 0; i < elements.size(); ++i) {
      const auto& e = elements[i];
      const bool image = e.type == KWMessageElement::Image ||
                         (e.type == KWMessageElement::App && e.app->displayType == kAppDisplayImage);
      if (image) out.push_back(std::make_shared<KWMessageElementVM>(vm, i));
    }
  }
  return out;
}

std::vector<MoxMessage> KWMessageHistoryPager::fetchMessageArrWithRange(
    const MoxDataMessageRange& range) const {
  auto manager = manager_.lock();
  auto stack = manager ? manager->stream().moxStorage() : nullptr;
  if (!stack) return {};
  const KWChatObjectID chat(range.sessionId().value_or(0), range.sessionType().value_or(0));
  auto& main = *stack->mainContext();
  std::vector<MoxMessage> out;
  main.performAndWait([&] {
    FetchRequest request(MoxMessage::kEntityName);
    request.where(chatKey(chat) &&
                  key("messageID") >= static_cast<int64_t>(range.startMessageId().value_or(0)) &&
                  key("messageID") <= static_cast<int64_t>(range.endMessageId().value_or(0)));
    out = mox::wrapAll<MoxMessage>(mox::fetchObjects(main, request));
  });
  return out;
}

}  // namespace tolvan
