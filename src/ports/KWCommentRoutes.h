#pragma once
// The routes of the comment screens (shell/KWRoutes.h) that other features
// open: the comments' modules register them (the lists in comments/module,
// the reply composer in comments/compose/module, the notifications in
// comments/inbox/module), and a caller navigates with the UI manager's
// `navigate(route, params)`.
//
// All four are for users only: outside a user session the lists and the
// notifications offer the guest login; the reply composer fails with the
// wrong-session error and shows nothing, so a page waiting for it hears so.

#include <cstdint>
#include <optional>
#include <string>

#include "hub/KWRoute.h"

namespace tolvan {

// A thread's comment list: the comment object id, and its forum when known.
struct KWCommentListParams {
  std::string threadID;
  std::optional<uint64_t> forumID;
};
inline constexpr KWRoute<KWCommentListParams> kKWCommentListRoute{"comments/list"};
// The replies of a comment.
struct KWCommentRepliesParams {
  std::string threadID;
  uint64_t commentID = 0;
};
inline constexpr KWRoute<KWCommentRepliesParams> kKWCommentReplyListRoute{"comments/replies"};
// A reply to a comment, tagged with the user replied to (may be empty).
struct KWCommentReplyParams {
  std::string threadID;
  uint64_t commentID = 0;
  std::string username;
};
inline constexpr KWRoute<KWCommentReplyParams> kKWCommentReplyComposerRoute{"comments/replyComposer"};
// A game's comment notifications (every game's without one).
struct KWCommentNotifParams {
  std::optional<uint32_t> gameID;
};
inline constexpr KWRoute<KWCommentNotifParams> kKWCommentNotifRoute{"comments/notifications"};

}  // namespace tolvan
