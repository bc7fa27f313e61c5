/*
 * Gives four users a name and an avatar in the comment service, then writes three comments and one
 * reply to a single thread.
 */
#include "devserver/DemoClipComments.h"

#include <string>

#include "devserver/CommentService.h"
#include "devserver/DemoAccount.h"

namespace devserver {

void addDemoClipComments(CommentService& comments, uint64_t demoUID) {
  for (uint64_t uid : {uint64_t{10002}, uint64_t{10004}, uint64_t{10005}, demoUID})
    comments.setUser(uid, demoUserName(uid), "https://avatar.tolvan.test/" + std::to_string(uid) + ".png");
  const char* object = kDemoClipCommentObjectID;
  comments.addComment(object, 10005, "The comeback in the last round!");
  // The id is kept because the reply below passes it on to hang under this comment.
  const uint64_t save = comments.addComment(object, 10002, "That triple save at 2:10 won it.");
  comments.addComment(object, 10004, "Watched it three times already.", save);
  comments.addComment(object, 10004, "Who was casting the final?");
}

}  // namespace devserver
