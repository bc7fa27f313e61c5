/*
 * Feeds queued chat lines to the table one at a time. intake() appends, trims and starts drain()
 * unless a chain already runs; drain() shows one line, schedules the scroll for a later
 * main-scheduler turn and, if lines still wait then, itself half a second after that. draining_
 * spans the whole chain, so two cannot overlap. The callbacks hold the list weakly, and
 * pendingDrain_ keeps the outstanding step for the destructor to dispose.
 */
#include "live/chat/KWTVChatMessageList.h"

#include "platform/foundation/WeakSelf.h"
#include "rx/Scheduler.h"

namespace tolvan {

std::shared_ptr<KWTVChatMessageList> KWTVChatMessageList::create(uint64_t currentUserID, Hooks hooks) {
  // make_shared cannot reach the private constructor, hence the plain new.
  return std::shared_ptr<KWTVChatMessageList>(new KWTVChatMessageList(currentUserID, std::move(hooks)));
}

KWTVChatMessageList::KWTVChatMessageList(uint64_t currentUserID, Hooks hooks)
    : currentUserID_(currentUserID), hooks_(std::move(hooks)) {}

KWTVChatMessageList::~KWTVChatMessageList() {
  pendingDrain_.dispose();
}

bool KWTVChatMessageList::isOwn(const KWTVChatLine& line) const {
  auto* push = std::get_if<KWTVChatRoomMessageNotify>(&line);
  return !push || push->uid == currentUserID_;
}

void KWTVChatMessageList::intake(const KWTVChatLines& lines) {
  if (lines.empty()) return;
  for (const auto& line : lines) queue_.push_back({0, line});
  if (queue_.size() > kMaxQueued) trimQueue();
  if (!draining_) drain();
}

// Others' lines go first, oldest first; own lines only when they alone pass
// the cap (then the oldest of them).
void KWTVChatMessageList::trimQueue() {
  size_t own = 0;
  for (const auto& e : queue_) own += isOwn(e.line) ? 1 : 0;
  // With 60 queued and 3 own, 10 others go; with 55 own and 5 others, those 5 others and the 5
  // oldest own lines go.
  size_t dropOthers = own >= kMaxQueued ? queue_.size() - own : queue_.size() - kMaxQueued;
  size_t dropOwn = own > kMaxQueued ? own - kMaxQueued : 0;
  // The usual case, a busy room: the oldest entries are others' lines.
  while (dropOthers && !isOwn(queue_.front().line)) {
    queue_.pop_front();
    --dropOthers;
  }
  if (!dropOthers && !dropOwn) return;
  std::deque<Entry> kept;
  for (auto& e : queue_) {
    const bool ownLine = isOwn(e.line);
    size_t& drop = ownLine ? dropOwn : dropOthers;
    if (drop) {
      --drop;
      continue;
    }
    kept.push_back(std::move(e));
  }
  queue_ = std::move(kept);
}

void KWTVChatMessageList::drain() {
  if (queue_.empty()) {
    draining_ = false;
    return;
  }
  // Set before didAdd runs, so an intake() from inside that hook only queues its lines.
  draining_ = true;
  Entry entry = std::move(queue_.front());
  queue_.pop_front();
  entry.sequence = nextSequence_++;
  // Asked before the line is added, since a longer table may no longer rest at its bottom.
  const bool atBottom = !hooks_.restsAtBottom || hooks_.restsAtBottom();
  std::optional<uint64_t> removed;
  if (shown_.size() >= kMaxShown) {
    removed = shown_.front().sequence;
    shown_.pop_front();
  }
  shown_.push_back(entry);
  if (hooks_.didAdd) hooks_.didAdd(shown_.back(), removed);
  std::weak_ptr<KWTVChatMessageList> weak = platform::weakSelf(this);
  pendingDrain_ = rx::Scheduler::main().schedule([weak, atBottom] {
    auto self = weak.lock();
    if (!self) return;
    if (atBottom && self->hooks_.followNewest) self->hooks_.followNewest();
    if (self->queue_.empty()) {
      self->draining_ = false;
      return;
    }
    self->pendingDrain_ = rx::Scheduler::main().scheduleAfter(kDrainInterval, [weak] {
      if (auto me = weak.lock()) me->drain();
    });
  });
}

}  // namespace tolvan
