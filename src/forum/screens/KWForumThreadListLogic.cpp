#include "forum/screens/KWForumThreadListLogic.h"

#include "forum/KWForumManager.h"
#include "hub/KWClientStream.h"

namespace tolvan {

KWForumThreadListLogic::KWForumThreadListLogic(KWScreenContext context, uint64_t forumID)
    : context_(std::move(context)), forumID_(forumID) {}

KWForumThreadListLogic::~KWForumThreadListLogic() = default;

std::shared_ptr<KWForumManager> KWForumThreadListLogic::manager() const {
  auto hub = context_.lockHub();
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
