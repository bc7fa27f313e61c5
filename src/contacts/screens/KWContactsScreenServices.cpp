/*
 * Answers whether a discussion is muted through the hub's KWContactsScreenServices port; an unset
 * isChatMuted hook counts as not muted.
 */
#include "contacts/screens/KWContactsScreenServices.h"

#include "chat/KWChatIdentifiers.h"
#include "hub/KWHubPort.h"
#include "store/KWDiscussionVM.h"

namespace tolvan {

bool kwIsDiscussionMuted(const std::shared_ptr<KWClientStream>& hub, const KWDiscussionVM& discussion) {
  const auto& muted = kwHubPort<KWContactsScreenServices>(hub)->isChatMuted;
  return muted && muted(KWChatObjectID(discussion.discussionID(), KWChatTypeDiscussion));
}

}  // namespace tolvan
