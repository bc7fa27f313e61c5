#pragma once
// Stand-in of the older forum's thread editor until that subsystem builds
// it: it keeps what it was opened with (forum, game, session key, the thread
// of an update or a draft) and its result signal, which sends a thread id
// each time a thread is sent (never, here) and fails with the error it was
// given when the user leaves the editor (the forum's cancel error).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWForumCreateThreadViewController : public KWPlaceholderViewController {
 public:
  KWForumCreateThreadViewController(uint64_t forumID, uint32_t gameID, std::string sessionKey,
                                    std::optional<uint64_t> threadID, platform::Error cancelError)
      : KWPlaceholderViewController("KWForumCreateThreadViewController", "New Post"),
        forumID_(forumID),
        gameID_(gameID),
        sessionKey_(std::move(sessionKey)),
        threadID_(threadID),
        cancelError_(std::move(cancelError)) {}

  uint64_t forumID() const { return forumID_; }
  uint32_t gameID() const { return gameID_; }
  const std::string& sessionKey() const { return sessionKey_; }
  const std::optional<uint64_t>& threadID() const { return threadID_; }
  bool popOnDraftImport() const { return popOnDraftImport_; }
  void setPopOnDraftImport(bool v) { popOnDraftImport_ = v; }

  rx::Signal<uint64_t> threadCreatedOrUpdated() const { return result_.signal(); }
  // What the editor sends when a thread is published (its id).
  void sendThreadID(uint64_t threadID) const { result_.sendNext(threadID); }
  // Leaving the editor: the result fails with the cancel error, once.
  void cancel() {
    if (ended_) return;
    ended_ = true;
    result_.sendError(cancelError_);
  }
  void didMoveToParentViewController(platform::ui::ViewController* parent) override {
    KWPlaceholderViewController::didMoveToParentViewController(parent);
    if (!parent) cancel();
  }

 private:
  uint64_t forumID_;
  uint32_t gameID_;
  std::string sessionKey_;
  std::optional<uint64_t> threadID_;
  platform::Error cancelError_;
  bool popOnDraftImport_ = false;
  bool ended_ = false;
  rx::Subject<uint64_t> result_;
};

}  // namespace tolvan
