/*
 * Turns the inbox screens' requests into route navigation and red-dot calls on a hub that is
 * looked up at each call, so a tap that outlives the hub has no effect.
 */
#include "comments/inbox/module/KWCommentInboxBinding.h"

#include "hub/KWClientStream.h"
#include "notifications/KWRedDotManager.h"
#include "ports/KWCommentRoutes.h"
#include "ports/KWWebRoutes.h"
#include "shell/KWUIManager.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

void KWCommentInboxBinding::openWebPage(const std::string& url) {
  kw_subscribeEmpty(kwNavigate(hub_, kKWWebLinkRoute, {.url = url}));
}

// The third argument is left unnamed because the route is given just the thread and the root
// comment.
void KWCommentInboxBinding::openReplyScreen(uint64_t rootCommentID, const std::string& objectID,
                                            const std::optional<std::string>&) {
  // The comment screens register the reply list; without them the route is
  // not offered (and logged).
  kw_subscribeEmpty(
      kwNavigate(hub_, kKWCommentReplyListRoute, {.threadID = objectID, .commentID = rootCommentID}));
}

// The locked pointer keeps the hub alive until the dot is cleared.
void KWCommentInboxBinding::clearGameRedDot(uint32_t gameID) {
  auto hub = hub_.lock();
  if (auto dots = hub ? hub->manager<KWRedDotManager>() : nullptr)
    dots->clearRedDotWithId(KWRedDotManager::gameRedDotIDForGameID(gameID), true);
}

}  // namespace tolvan
