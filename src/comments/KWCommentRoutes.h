#pragma once
// The routes of the comment screens (shell/KWRoutes.h) that other features
// open: the comments' modules register them (the lists in comments/module,
// the reply composer in comments/compose/module, the notifications in
// comments/inbox/module), and a caller navigates with the UI manager's
// `navigateToRoute(path, params)`. They live here, the lowest comments
// folder, since no feature includes another's module.
//
// All four are for users only: outside a user session the lists and the
// notifications offer the guest login; the reply composer fails with the
// wrong-session error and shows nothing, so a page waiting for it hears so.

namespace tolvan {

// {"threadID": the comment object id, "forumID": number or absent}.
inline constexpr const char* kKWCommentListRoute = "comments/list";
// {"threadID", "commentID"}: the replies of a comment.
inline constexpr const char* kKWCommentReplyListRoute = "comments/replies";
// {"threadID", "commentID", "username": the reply tag, may be empty}.
inline constexpr const char* kKWCommentReplyComposerRoute = "comments/replyComposer";
// {"gameID": number or absent}: a game's comment notifications.
inline constexpr const char* kKWCommentNotifRoute = "comments/notifications";

}  // namespace tolvan
