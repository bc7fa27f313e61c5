#pragma once
// The editor's logic for a new post that quotes another post, opened from a
// post's actions on the thread page: the quote (author, floor, the post's
// text as plain text) shows above the content, and the new post is sent as
// a child of the quoted one. A quoted post without its text, author name or
// avatar cannot be built into a payload: the send ends `didSend` with the
// invalid-parameters error. Nothing is kept when the user goes back.

#include <cstdint>
#include <memory>

#include "forumv2/editor/ForumV2EditorLogic.h"
#include "hub/KWScreenContext.h"
#include "web/bridge/KWJSBridgePost.h"

namespace tolvan {

class ForumV2EditorPostCreateFromActionsLogic
    : public ForumV2EditorLogic<ForumV2PostCreateResponse, ForumV2PostPayload> {
 public:
  struct Args {
    uint64_t forumID = 0;
    uint64_t threadID = 0;
    KWJSBridgePost referedPost;
  };
  ForumV2EditorPostCreateFromActionsLogic(KWScreenContext context, Args args);
  const Args& args() const { return args_; }

  rx::SignalProducer<ForumV2PostCreateResponse> sendPayload(ForumV2PostPayload payload) override;
  rx::Result<ForumV2PostPayload, platform::Error> makePayload(ForumV2EditorHost& editor) override;
  std::optional<ForumV2PayloadError> validatePayload(const ForumV2PostPayload& payload) const override;
  void editorDidLoad(const std::shared_ptr<ForumV2EditorHost>& editor) override;

 private:
  KWScreenContext context_;
  Args args_;
};

}  // namespace tolvan
