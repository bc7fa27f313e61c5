/*
 * Answers whether a discussion is muted by asking the session's KWChats port with the discussion's
 * id and chat type; a missing hub or port counts as not muted.
 */
#include "contacts/screens/KWContactsNavigation.h"

#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "ports/KWChats.h"
#include "store/KWDiscussionVM.h"
#include "store/MoxChat.h"

namespace tolvan {

bool kwIsDiscussionMuted(const std::shared_ptr<KWClientStream>& hub, const KWDiscussionVM& discussion) {
  auto chats = hub ? hub->ports().find<KWChats>() : nullptr;
  return chats && chats->isChatMuted(KWChatObjectID(discussion.discussionID(), MoxChat::kTypeDiscussion));
}

}  // namespace tolvan
