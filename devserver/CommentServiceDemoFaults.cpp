// The comment service's faults in the demo world (make run): a like that is
// refused, a delete that is refused, and slow pages, so the lists' error
// paths and loading rows can be seen by hand.
#include <chrono>

#include "devserver/CommentService.h"
#include "devserver/DevServer.h"
#include "devserver/Faults.h"

namespace devserver {

void CommentService::addDemoFaults(DevServer& server, uint64_t demoUID) {
  uint64_t oldest = 0;
  uint64_t oldestOwn = 0;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [id, c] : comments_) {
      if (c.objectID != kDemoObjectID || c.parentID || c.deleted) continue;
      if (!oldest) oldest = id;
      if (!oldestOwn && c.uid == demoUID) oldestOwn = id;
    }
  }
  if (oldest) {
    editComment(oldest,
                "The server refuses likes on this comment: a like shows, then goes back with an alert.");
    refuseLikes(oldest);
  }
  if (oldestOwn) {
    editComment(oldestOwn, "The server refuses to delete this comment of yours.");
    refuseDeletes(oldestOwn);
  }
  server.faults().set("POST", "/api/comments/get/", Fault::delayed(std::chrono::milliseconds(1500)));
}

}  // namespace devserver
