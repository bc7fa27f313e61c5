#pragma once
// Test-only: what the store's crash test and its child process share: the
// user, the batch of messages the child writes per save, and the descriptor
// it acknowledges saves on.

#include <cstdint>
#include <vector>

#include "store/MoxChat.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxMessage.h"

namespace tolvan::testing {

constexpr int64_t kCrashUser = 77;
constexpr int kBatchSize = 40;
constexpr int kChats = 7;
constexpr int kAckFd = 3;  // the child's acknowledgements
// The child's executable, beside the test executable.
constexpr const char* kCrashChildName = "tolvan_store_crash_child";

// Batch b's messages: chat b % kChats, server ids b * 1000 + 1 ... + kBatchSize.
inline void writeBatch(MoxCoreDataStack& stack, int64_t batch) {
  auto& ctx = *stack.privateContext();
  KWChatObjectID chatID(uint64_t(batch % kChats) + 1, MoxChat::kTypeBuddy);
  auto chats = MoxChat::getOrCreateChatMapWithChatObjectIDArr({chatID}, ctx);
  std::vector<KWMessageObjectID> ids;
  for (int i = 1; i <= kBatchSize; ++i) ids.emplace_back(chatID, uint64_t(batch * 1000 + i), 0);
  auto messages = MoxMessage::getOrCreateMessageMapWithMessageIDArr(ids, chats, ctx);
  MoxMessage last;
  for (const auto& id : ids) {
    auto m = messages.at(id);
    m.setMessageValue(std::vector<uint8_t>(200, uint8_t(batch)));
    m.setCreateTimeValue(platform::WallTime(std::chrono::seconds(batch)));
    m.setMessageTypeValue(1);
    last = m;
  }
  chats.at(chatID).setLatestMessage(last);
  chats.at(chatID).setLatestVerifiedMessage(last);
}

}  // namespace tolvan::testing
