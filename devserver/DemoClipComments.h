#pragma once
// The thread of the bridge page's finals clip: the Forum V2 demo forum's
// "Tournament highlights #39" (forum 701), with comments and a reply of its
// own, so the clip's picture-in-picture window shows its thread's comments
// headed by the thread. Call after ForumV2Api::addDemoForums.

#include <cstdint>

namespace devserver {

class CommentService;

inline constexpr const char* kDemoClipCommentObjectID = "sg_7_forum_39";
inline constexpr uint64_t kDemoClipForumID = 701;

void addDemoClipComments(CommentService& comments, uint64_t demoUID);

}  // namespace devserver
