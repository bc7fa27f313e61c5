#pragma once
// The chat list's messages without the table: what the room and the
// viewer's own sends publish is queued (at most 50, others' messages dropped
// first, oldest first) and shown one line per half second (at most 150,
// oldest dropped). Each shown line has a sequence number of its own, so two
// equal lines are still two lines. The table driver above it answers whether
// the view rests at its bottom and follows the newest line.
//
// A message is taken off the queue when it is shown, not a turn later, so an
// intake that trims the queue in between can never drop a line that was not
// shown yet in place of the one that was.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "live/KWTVChatModels.h"
#include "platform/foundation/Disposable.h"

namespace tolvan {

class KWTVChatMessageList : public std::enable_shared_from_this<KWTVChatMessageList> {
 public:
  static constexpr size_t kMaxQueued = 50;
  static constexpr size_t kMaxShown = 150;
  static constexpr auto kDrainInterval = std::chrono::milliseconds(500);

  struct Entry {
    uint64_t sequence = 0;
    KWTVChatLine line;
  };
  struct Hooks {
    // After each line is shown; `removed` is the shown line it pushed out.
    std::function<void(const Entry& added, std::optional<uint64_t> removed)> didAdd;
    // Whether the view rests at its newest line (asked before each line).
    std::function<bool()> restsAtBottom;
    // Scrolls to the newest line without animation (a turn after it shows).
    std::function<void()> followNewest;
  };

  // `currentUserID` tells own lines from others' (system lines and send
  // replies are always own).
  static std::shared_ptr<KWTVChatMessageList> create(uint64_t currentUserID, Hooks hooks);
  ~KWTVChatMessageList();

  void intake(const KWTVChatLines& lines);
  const std::deque<Entry>& shown() const { return shown_; }
  const std::deque<Entry>& queued() const { return queue_; }
  bool isOwn(const KWTVChatLine& line) const;

 private:
  KWTVChatMessageList(uint64_t currentUserID, Hooks hooks);
  void drain();
  void trimQueue();

  uint64_t currentUserID_ = 0;
  Hooks hooks_;
  std::deque<Entry> queue_;
  std::deque<Entry> shown_;
  uint64_t nextSequence_ = 1;
  bool draining_ = false;
  platform::Disposable pendingDrain_;
};

}  // namespace tolvan
