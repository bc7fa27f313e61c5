/*
 * Connects the editor to the forum manager for editing a thread, writing a post and editing a
 * post. Loading fills the editor from the arguments given at construction, without asking the
 * server. To send, the editor's content becomes a payload, is checked against the length rules and
 * goes to the manager with the ids from the arguments. The sends do not repeat that check, so the
 * caller has to validate first.
 */
#include "forumv2/editor/ForumV2EditorUpdateAndPostLogics.h"

#include "forumv2/ForumV2Manager.h"
#include "hub/KWClientStream.h"
#include "ui/language/KWLanguage.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

namespace {

// Locks the hub anew for each send, so a logic does not keep the manager alive. The result is null
// once the hub is gone, and the callers turn that into a wrong session error.
std::shared_ptr<ForumV2Manager> forumV2ManagerOf(const KWScreenContext& context) {
  auto hub = context.lockHub();
  return hub ? hub->manager<ForumV2Manager>() : nullptr;
}

}  // namespace

ForumV2EditorThreadUpdateByBridgeLogic::ForumV2EditorThreadUpdateByBridgeLogic(KWScreenContext context,
                                                                               Args args)
    : ForumV2EditorLogic(EditorMode::thread, localizedPhraseForKey("ky_forumv2_update_thread")),
      context_(std::move(context)),
      args_(std::move(args)) {}

rx::SignalProducer<Ok> ForumV2EditorThreadUpdateByBridgeLogic::sendPayload(ForumV2ThreadPayload payload) {
  auto m = forumV2ManagerOf(context_);
  if (!m) return rx::SignalProducer<Ok>::error(KWErrorUtility::wrongSessionError());
  // The manager's result reaches both the caller and the observers of `didSend`. The early error
  // above bypasses this, so those observers hear nothing of it.
  return forwardingToDidSend(m->updateThread(args_.forumID, args_.threadID, std::move(payload)));
}

rx::Result<ForumV2ThreadPayload, platform::Error> ForumV2EditorThreadUpdateByBridgeLogic::makePayload(
    ForumV2EditorHost& editor) {
  return editor.makeThreadPayloadFromEditor();
}

std::optional<ForumV2PayloadError> ForumV2EditorThreadUpdateByBridgeLogic::validatePayload(
    const ForumV2ThreadPayload& payload) const {
  return validateThreadPayload(payload);
}

void ForumV2EditorThreadUpdateByBridgeLogic::editorDidLoad(const std::shared_ptr<ForumV2EditorHost>& editor) {
  if (!editor) return;
  editor->loadCategories(args_.forumID);
  editor->hideVoteView();
  editor->applyThreadPayloadToEditor(args_.payload);
}

ForumV2EditorPostCreateLogic::ForumV2EditorPostCreateLogic(KWScreenContext context, Args args)
    : ForumV2EditorLogic(EditorMode::post, localizedPhraseForKey("ky_forumv2_new_post_to_thread")),
      context_(std::move(context)),
      args_(args) {}

rx::SignalProducer<ForumV2PostCreateResponse> ForumV2EditorPostCreateLogic::sendPayload(
    ForumV2PostPayload payload) {
  auto m = forumV2ManagerOf(context_);
  if (!m) return rx::SignalProducer<ForumV2PostCreateResponse>::error(KWErrorUtility::wrongSessionError());
  return forwardingToDidSend(m->createPost(args_.forumID, args_.threadID, std::move(payload)));
}

rx::Result<ForumV2PostPayload, platform::Error> ForumV2EditorPostCreateLogic::makePayload(
    ForumV2EditorHost& editor) {
  // Parent 0 and no quote: the new post belongs to the thread itself and not to another post.
  return editor.makePostPayloadFromEditor(0, std::nullopt);
}

std::optional<ForumV2PayloadError> ForumV2EditorPostCreateLogic::validatePayload(
    const ForumV2PostPayload& payload) const {
  return validatePostPayload(payload);
}

// The base class is initialised before the members, so the mode is read from `args` while its
// payload is still whole; `args_` takes it over only afterwards.
ForumV2EditorPostUpdateLogic::ForumV2EditorPostUpdateLogic(KWScreenContext context, Args args)
    : ForumV2EditorLogic(args.payload.referredPost ? EditorMode::postWithRefer : EditorMode::post,
                         localizedPhraseForKey("ky_forumv2_update_post")),
      context_(std::move(context)),
      args_(std::move(args)) {}

rx::SignalProducer<Ok> ForumV2EditorPostUpdateLogic::sendPayload(ForumV2PostPayload payload) {
  auto m = forumV2ManagerOf(context_);
  if (!m) return rx::SignalProducer<Ok>::error(KWErrorUtility::wrongSessionError());
  // The quote is not the post's to change: only its content and attachments go.
  ForumV2PostUpdatePayload update{std::move(payload.content), std::move(payload.attachments)};
  return forwardingToDidSend(m->updatePost(args_.forumID, args_.threadID, args_.postID, std::move(update)));
}

rx::Result<ForumV2PostPayload, platform::Error> ForumV2EditorPostUpdateLogic::makePayload(
    ForumV2EditorHost& editor) {
  // Parent and quote come from the arguments, not from the editor, so a post under parent 77 still
  // has parent 77 after the edit.
  return editor.makePostPayloadFromEditor(args_.payload.parentPostID, args_.payload.referredPost);
}

std::optional<ForumV2PayloadError> ForumV2EditorPostUpdateLogic::validatePayload(
    const ForumV2PostPayload& payload) const {
  return validatePostPayload(payload);
}

void ForumV2EditorPostUpdateLogic::editorDidLoad(const std::shared_ptr<ForumV2EditorHost>& editor) {
  if (editor) editor->applyPostPayloadToEditor(args_.payload);
}

}  // namespace tolvan
