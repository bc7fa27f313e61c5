#include "forum/screens/KWForumThreadListLogic.h"

#include "forum/KWForumManager.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/RunLoop.h"
#include "rx/ReplaySubject.h"

namespace tolvan {

KWForumThreadListLogic::KWForumThreadListLogic(KWScreenContext context, uint64_t forumID)
    : context_(std::move(context)), forumID_(forumID) {}

KWForumThreadListLogic::~KWForumThreadListLogic() = default;

std::shared_ptr<KWForumManager> KWForumThreadListLogic::manager() const {
  auto hub = context_.lockHub();
  return hub ? hub->manager<KWForumManager>() : nullptr;
}

void KWForumThreadListLogic::prefetchPlaceholderBatch() {
  if (!placeholderReadIsFixed()) return;
  auto read = fetchPlaceholderBatch();
  if (!read) return;
  // Replayed to whoever takes it; the read ends with the logic at the latest.
  auto replayed = rx::ReplaySubject<KWForumThreadList>::anyThread();
  read->subscribeObserver(lifetime_, replayed.observer());
  prefetched_ = std::make_shared<std::optional<Batch>>(replayed.signal());
  // Tasks posted to the main loop run in order: this one runs before the
  // read's answer can, and whatever has not taken the read by then sees none.
  platform::dispatchMain([weak = std::weak_ptr<std::optional<Batch>>(prefetched_)] {
    if (auto pending = weak.lock()) pending->reset();
  });
}

std::optional<KWForumThreadListLogic::Batch> KWForumThreadListLogic::placeholderBatch() {
  if (prefetched_ && *prefetched_) {
    auto read = std::move(*prefetched_);
    prefetched_.reset();
    return read;
  }
  prefetched_.reset();
  return fetchPlaceholderBatch();
}

void KWForumThreadListLogic::updateThreadsWithNextBatch(const KWForumThreadList& batch) {
  if (!batch.threads) return;
  for (const auto& thread : *batch.threads) {
    if (!members_.insert(thread).second) continue;
    threads_.push_back(thread);
  }
}

void KWForumThreadListLogic::clearThreads() {
  threads_.clear();
  members_.clear();
}

}  // namespace tolvan
