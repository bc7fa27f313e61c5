#pragma once
// The manager of discussions: replaced with every session. For now it holds
// what a login runs: the check of the login info's discussion versions, the
// info refresh and the member-list refreshes; its feature fills in the rest.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/core/KWManager.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class MoxDataUserListVersion;

class KWDiscussionManager : public KWManager {
 public:
  explicit KWDiscussionManager(KWClientStream& stream) : KWManager(stream, "KWDiscussionManager") {}

  // Makes the discussions the list names (with the current user as a
  // member), removes stored ones it does not name (with their members; their
  // chats stay until the chat engine removes them), refreshes the info of
  // those whose info version differs, and
  // delivers one value: the signal of the member-list refreshes of those
  // whose list version differs (one empty value when none does).
  rx::Signal<rx::Signal<rx::Unit>> checkAndUpdateDiscussions(
      std::vector<std::shared_ptr<MoxDataUserListVersion>> versions);
  // Stores the info of the discussions (no request for an empty list).
  rx::Signal<rx::Unit> requestUpdateMoxDiscussionInfoArr(std::vector<uint64_t> discussionIDs);
  // The members become the server's list; its version is stored.
  rx::Signal<rx::Unit> requestUpdateMoxDiscussionMemberList(uint64_t discussionID);
};

}  // namespace tolvan
