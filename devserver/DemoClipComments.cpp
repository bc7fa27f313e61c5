#include "devserver/DemoClipComments.h"

#include <string>

#include "devserver/CommentService.h"

namespace devserver {

void addDemoClipComments(CommentService& comments, uint64_t demoUID) {
  struct Person {
    uint64_t uid;
    const char* name;
  };
  const Person people[] = {{10002, "Aino"}, {10004, "Chidi"}, {10005, "Dagny"}, {demoUID, "demo"}};
  for (const auto& p : people)
    comments.setUser(p.uid, p.name, "https://avatar.tolvan.test/" + std::to_string(p.uid) + ".png");
  const char* object = kDemoClipCommentObjectID;
  comments.addComment(object, 10005, "The comeback in the last round!");
  const uint64_t save = comments.addComment(object, 10002, "That triple save at 2:10 won it.");
  comments.addComment(object, 10004, "Watched it three times already.", save);
  comments.addComment(object, 10004, "Who was casting the final?");
}

}  // namespace devserver
