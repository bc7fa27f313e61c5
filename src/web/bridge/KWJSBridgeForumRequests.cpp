/*
 * Ties the members of the forum and comment requests to the JSON keys a page sends, one schema for
 * each request type. Most members go through the general kwProperty mapping. The trigger
 * rectangle, the video source type and the raw payload objects need the binders of
 * KWJSBridgeFields, which bring their own rules on wrong values. The keys are the contract with
 * the pages: renaming a member is harmless to them, while changing a key string breaks the pages
 * that send it. A new member needs an entry in its schema here, or the mapping does not know it.
 */
#include "web/bridge/KWJSBridgeForumRequests.h"

#include "web/bridge/KWJSBridgeFields.h"

namespace tolvan {

// Member and key names differ in places, so check the pair before reusing one. In the comment
// requests threadID is read from "object_id", but in the V2 requests from "thread_id". The post of
// the V2 create-reply request comes from "reply_to", that of the action alert from "post", and the
// user id of the profile request from "uid". In the picture-in-picture request a trigger_rect that
// is no object fails the read, while an unknown src_type passes as 0. The V2 payload and
// reply_to_post must be objects when given, and their contents are kept unchecked.
KW_JSON_SCHEMA(KWDiscoverJSBridgeShowCommentsRequest,
               kwProperty(&KWDiscoverJSBridgeShowCommentsRequest::threadID, "object_id"),
               kwProperty(&KWDiscoverJSBridgeShowCommentsRequest::shareURL, "share_url"),
               kwProperty(&KWDiscoverJSBridgeShowCommentsRequest::forumID, "forum_id"))
KW_JSBRIDGE_EMPTY_SCHEMA(KWDiscoverJSBridgeHideCommentsRequest)
KW_JSON_SCHEMA(KWDiscoverJSBridgeEnterCommentListRequest,
               kwProperty(&KWDiscoverJSBridgeEnterCommentListRequest::threadID, "object_id"),
               kwProperty(&KWDiscoverJSBridgeEnterCommentListRequest::forumID, "forum_id"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeEnterCommentReplyListRequest,
               kwProperty(&KWDiscoverJSBridgeEnterCommentReplyListRequest::threadID, "object_id"),
               kwProperty(&KWDiscoverJSBridgeEnterCommentReplyListRequest::commentID, "comment_id"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeForumCreateThreadRequest,
               kwProperty(&KWDiscoverJSBridgeForumCreateThreadRequest::forumID, "forum_id"),
               kwProperty(&KWDiscoverJSBridgeForumCreateThreadRequest::sessionKey, "session_key"))
KW_JSON_SCHEMA(KWDiscoverJSBridgeForumUpdateThreadRequest,
               kwProperty(&KWDiscoverJSBridgeForumUpdateThreadRequest::sessionKey, "session_key"),
               kwProperty(&KWDiscoverJSBridgeForumUpdateThreadRequest::thread, "thread"))
KW_JSON_SCHEMA(KWJSBridgeCommentReplyComment,
               kwProperty(&KWJSBridgeCommentReplyComment::threadID, "object_id"),
               kwProperty(&KWJSBridgeCommentReplyComment::commentID, "comment_id"),
               kwProperty(&KWJSBridgeCommentReplyComment::username, "username"))
KW_JSON_SCHEMA(KWJSBridgeOpenWebviewWithCommentList,
               kwProperty(&KWJSBridgeOpenWebviewWithCommentList::url, "url"),
               kwProperty(&KWJSBridgeOpenWebviewWithCommentList::threadID, "object_id"),
               kwProperty(&KWJSBridgeOpenWebviewWithCommentList::shareURL, "share_url"),
               kwProperty(&KWJSBridgeOpenWebviewWithCommentList::forumID, "forum_id"))
KW_JSON_SCHEMA(KWJSBridgeOpenPIPPlayerComments,
               kwProperty(&KWJSBridgeOpenPIPPlayerComments::commentObjectID, "comment_object_id"),
               kwProperty(&KWJSBridgeOpenPIPPlayerComments::videoURL, "video_url"),
               kwBridgeTriggerRect(&KWJSBridgeOpenPIPPlayerComments::triggerRect, "trigger_rect"),
               kwBridgeSourceType(&KWJSBridgeOpenPIPPlayerComments::srcType, "src_type"),
               kwProperty(&KWJSBridgeOpenPIPPlayerComments::forumID, "forum_id"))
KW_JSON_SCHEMA(KWJSBridgeAlertRequest, kwProperty(&KWJSBridgeAlertRequest::message, "message"),
               kwProperty(&KWJSBridgeAlertRequest::buttons, "buttons"))
KW_JSON_SCHEMA(KWJSBridgeForumV2CreateThread, kwProperty(&KWJSBridgeForumV2CreateThread::forumID, "forum_id"))
KW_JSON_SCHEMA(KWJSBridgeForumV2UpdateThread, kwProperty(&KWJSBridgeForumV2UpdateThread::forumID, "forum_id"),
               kwProperty(&KWJSBridgeForumV2UpdateThread::threadID, "thread_id"),
               kwBridgeObject(&KWJSBridgeForumV2UpdateThread::payload, "payload"))
KW_JSON_SCHEMA(KWJSBridgeForumV2CreatePost, kwProperty(&KWJSBridgeForumV2CreatePost::forumID, "forum_id"),
               kwProperty(&KWJSBridgeForumV2CreatePost::threadID, "thread_id"))
KW_JSON_SCHEMA(KWJSBridgeForumV2UpdatePost, kwProperty(&KWJSBridgeForumV2UpdatePost::forumID, "forum_id"),
               kwProperty(&KWJSBridgeForumV2UpdatePost::threadID, "thread_id"),
               kwProperty(&KWJSBridgeForumV2UpdatePost::postID, "post_id"),
               kwBridgeObject(&KWJSBridgeForumV2UpdatePost::payload, "payload"),
               kwBridgeObject(&KWJSBridgeForumV2UpdatePost::replyToPost, "reply_to_post"))
KW_JSON_SCHEMA(KWJSBridgeForumV2PostActionAlert,
               kwProperty(&KWJSBridgeForumV2PostActionAlert::forumID, "forum_id"),
               kwProperty(&KWJSBridgeForumV2PostActionAlert::threadID, "thread_id"),
               kwProperty(&KWJSBridgeForumV2PostActionAlert::post, "post"))
KW_JSON_SCHEMA(KWJSBridgeForumV2ShowAuthorOnly, kwProperty(&KWJSBridgeForumV2ShowAuthorOnly::show, "show"),
               kwProperty(&KWJSBridgeForumV2ShowAuthorOnly::selected, "selected"))
KW_JSON_SCHEMA(KWJSBridgeForumV2CreateReply, kwProperty(&KWJSBridgeForumV2CreateReply::forumID, "forum_id"),
               kwProperty(&KWJSBridgeForumV2CreateReply::threadID, "thread_id"),
               kwProperty(&KWJSBridgeForumV2CreateReply::post, "reply_to"))
KW_JSON_SCHEMA(KWJSBridgeForumV2UserThreadList,
               kwProperty(&KWJSBridgeForumV2UserThreadList::forumID, "forum_id"),
               kwProperty(&KWJSBridgeForumV2UserThreadList::user, "user"))
KW_JSON_SCHEMA(KWJSBridgeForumV2UserForumProfile,
               kwProperty(&KWJSBridgeForumV2UserForumProfile::userID, "uid"))

}  // namespace tolvan
