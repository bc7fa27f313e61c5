/*
 * Shows a quoted post in the editor and sends the new post as its child. On load the quote is
 * rendered to plain text for display; on send makePayload builds the quote again from the raw
 * content in args_, so the rendered text is not what it passes on. The payload is then checked and
 * handed to the forum manager.
 */
#include "forumv2/editor/screen/ForumV2EditorPostCreateFromActionsLogic.h"

#include "forumv2/ForumV2ContentTemplate.h"
#include "forumv2/ForumV2Manager.h"
#include "hub/KWClientStream.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "util/KWErrorUtility.h"
#include "webapi/CommonWebResponses.h"

namespace tolvan {

ForumV2EditorPostCreateFromActionsLogic::ForumV2EditorPostCreateFromActionsLogic(KWScreenContext context,
                                                                                 Args args)
    : ForumV2EditorLogic(EditorMode::postWithRefer, kwPhraseOf(context, "ky_forumv2_create_post")),
      context_(std::move(context)),
      args_(std::move(args)) {}

rx::SignalProducer<ForumV2PostCreateResponse> ForumV2EditorPostCreateFromActionsLogic::sendPayload(
    ForumV2PostPayload payload) {
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<ForumV2Manager>() : nullptr;
  // A hub that is gone or has no forum manager gives a producer that fails with the wrong-session
  // error.
  if (!manager)
    return rx::SignalProducer<ForumV2PostCreateResponse>::error(KWErrorUtility::wrongSessionError());
  return forwardingToDidSend(manager->createPost(args_.forumID, args_.threadID, std::move(payload)));
}

rx::Result<ForumV2PostPayload, platform::Error> ForumV2EditorPostCreateFromActionsLogic::makePayload(
    ForumV2EditorHost& editor) {
  const auto& post = args_.referedPost;
  // All three are dereferenced below. Only presence is tested, so an empty text still passes.
  if (!post.content || !post.userName || !post.avatar)
    return rx::Result<ForumV2PostPayload, platform::Error>::failure(makeError(CommonErrors::invalidParams));
  ForumV2ReferredPost referred;
  referred.content = *post.content;
  referred.user = ForumV2UserInit(post.uid, *post.userName, post.avatar->absoluteString());
  referred.floor = post.floor;
  return editor.makePostPayloadFromEditor(post.postID, std::move(referred));
}

std::optional<ForumV2PayloadError> ForumV2EditorPostCreateFromActionsLogic::validatePayload(
    const ForumV2PostPayload& payload) const {
  return validatePostPayload(payload);
}

void ForumV2EditorPostCreateFromActionsLogic::editorDidLoad(
    const std::shared_ptr<ForumV2EditorHost>& editor) {
  const auto& post = args_.referedPost;
  // Missing content does not stop the display, unlike in makePayload: the quote then shows an
  // empty text.
  if (!editor || !post.userName || !post.avatar) return;
  // The quote shows the post as plain text, its pictures and mentions rendered in.
  ForumV2AttachmentList attachments;
  // A true result from fv2Decode means failure, and the list is reset so that a half-filled one is
  // not rendered.
  if (post.attachments && fv2Decode(*post.attachments, attachments, DecodeContext())) attachments = {};
  ForumV2PostPayload shown;
  shown.parentPostID = post.postID;
  ForumV2ReferredPost referred;
  referred.content = renderContentTemplatePlainText(post.content.value_or(""), attachments);
  referred.user = ForumV2UserInit(post.uid, *post.userName, post.avatar->absoluteString());
  referred.floor = post.floor;
  shown.referredPost = std::move(referred);
  editor->applyPostPayloadToEditor(shown);
}

}  // namespace tolvan
