#include "forum/screens/KWForumThreadListLogic.h"

#include "forum/KWForumManager.h"
#include "hub/KWClientStream.h"

namespace tolvan {

KWForumThreadListLogic::KWForumThreadListLogic(std::weak_ptr<KWClientStream> hub, uint64_t forumID)
    : hub_(std::move(hub)), forumID_(forumID) {}

KWForumThreadListLogic::~KWForumThreadListLogic() = default;

std::shared_ptr<KWForumManager> KWForumThreadListLogic::manager() const {
  auto hub = hub_.lock();
  return hub ? hub->manager<KWForumManager>() : nullptr;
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
