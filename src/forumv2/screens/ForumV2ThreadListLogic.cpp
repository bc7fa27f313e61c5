/*
 * Keeps the thread vector and its position index in step as batches are added, threads removed or
 * the list emptied.
 */
#include "forumv2/screens/ForumV2ThreadListLogic.h"

namespace tolvan {

void ForumV2ThreadListLogic::appendBatch(const ForumV2ThreadList& batch) {
  lastBatch_ = batch;
  for (const auto& thread : batch.threads) {
    if (index_.count(thread)) continue;
    index_.emplace(thread, threads_.size());
    threads_.push_back(thread);
  }
}

void ForumV2ThreadListLogic::resetThreads() {
  threads_.clear();
  index_.clear();
}

void ForumV2ThreadListLogic::removeThreads(const std::vector<ForumV2Thread>& threads) {
  bool removed = false;
  for (const auto& t : threads) removed |= index_.erase(t) > 0;
  if (!removed) return;
  std::vector<ForumV2Thread> kept;
  for (auto& t : threads_) {
    if (index_.count(t)) kept.push_back(std::move(t));
  }
  threads_ = std::move(kept);
  // Positions behind a gap have shifted: with A, B, C at 0, 1, 2, removing B leaves C at 1.
  for (size_t i = 0; i < threads_.size(); ++i) index_[threads_[i]] = i;
}

}  // namespace tolvan
