#pragma once
// The editor's logics that change an existing thread or write posts:
// `ForumV2EditorThreadUpdateByBridgeLogic` edits a thread a web page asked
// for (the poll part stays hidden), `ForumV2EditorPostCreateLogic` writes a
// new post (floor) in a thread, `ForumV2EditorPostUpdateLogic` edits a post
// (shown with its quote when it has one; only its content and attachments
// are sent). None keeps anything when the user goes back.

#include <cstdint>
#include <memory>

#include "forumv2/editor/ForumV2EditorLogic.h"
#include "hub/KWScreenContext.h"
#include "webapi/CommonWebResponses.h"

namespace tolvan {

class ForumV2Manager;

class ForumV2EditorThreadUpdateByBridgeLogic : public ForumV2EditorLogic<Ok, ForumV2ThreadPayload> {
 public:
  struct Args {
    uint64_t forumID = 0;
    uint64_t threadID = 0;
    ForumV2ThreadPayload payload;  // the thread as it stands
  };
  ForumV2EditorThreadUpdateByBridgeLogic(KWScreenContext context, Args args);
  const Args& args() const { return args_; }

  rx::SignalProducer<Ok> sendPayload(ForumV2ThreadPayload payload) override;
  rx::Result<ForumV2ThreadPayload, platform::Error> makePayload(ForumV2EditorHost& editor) override;
  std::optional<ForumV2PayloadError> validatePayload(const ForumV2ThreadPayload& payload) const override;
  void editorDidLoad(const std::shared_ptr<ForumV2EditorHost>& editor) override;

 private:
  KWScreenContext context_;
  Args args_;
};

class ForumV2EditorPostCreateLogic
    : public ForumV2EditorLogic<ForumV2PostCreateResponse, ForumV2PostPayload> {
 public:
  struct Args {
    uint64_t forumID = 0;
    uint64_t threadID = 0;
  };
  ForumV2EditorPostCreateLogic(KWScreenContext context, Args args);
  const Args& args() const { return args_; }

  rx::SignalProducer<ForumV2PostCreateResponse> sendPayload(ForumV2PostPayload payload) override;
  rx::Result<ForumV2PostPayload, platform::Error> makePayload(ForumV2EditorHost& editor) override;
  std::optional<ForumV2PayloadError> validatePayload(const ForumV2PostPayload& payload) const override;

 private:
  KWScreenContext context_;
  Args args_;
};

class ForumV2EditorPostUpdateLogic : public ForumV2EditorLogic<Ok, ForumV2PostPayload> {
 public:
  struct Args {
    uint64_t forumID = 0;
    uint64_t threadID = 0;
    uint64_t postID = 0;
    ForumV2PostPayload payload;  // the post as it stands
  };
  ForumV2EditorPostUpdateLogic(KWScreenContext context, Args args);
  const Args& args() const { return args_; }

  rx::SignalProducer<Ok> sendPayload(ForumV2PostPayload payload) override;
  rx::Result<ForumV2PostPayload, platform::Error> makePayload(ForumV2EditorHost& editor) override;
  std::optional<ForumV2PayloadError> validatePayload(const ForumV2PostPayload& payload) const override;
  void editorDidLoad(const std::shared_ptr<ForumV2EditorHost>& editor) override;

 private:
  KWScreenContext context_;
  Args args_;
};

}  // namespace tolvan
