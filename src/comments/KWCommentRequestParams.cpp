/*
 * Builds the JSON bodies for comment, admin check and notification requests. Most records start
 * from their base's object and add their own keys, so the common ids are written in one place.
 * `params` is not virtual: a call through a base reference leaves out the derived record's keys.
 * Optional fields are left out when unset rather than sent as null.
 */
#include "comments/KWCommentRequestParams.h"

#include <nlohmann/json.hpp>

namespace tolvan {

using nlohmann::json;

json KWCommentRequestParam::params(const KWCommentRequester& who) const {
  json out = json::object();
  // Outside a user session the key is absent, rather than sent as 0.
  if (who.userSession) out["uid"] = who.currentUserID;
  out["obj_id"] = objectID;
  return out;
}

json KWCommentRequestParamGetOne::params(const KWCommentRequester& who) const {
  json out = KWCommentRequestParam::params(who);
  out["comment_id"] = commentID;
  out["replies"] = replies;
  return out;
}

json KWCommentRequestParamGet::params(const KWCommentRequester& who) const {
  json out = KWCommentRequestParam::params(who);
  out["root_id"] = rootID;
  out["replies"] = replies;
  out["start"] = startIndex;
  out["size"] = size;
  out["order"] = order;
  out["replies_order"] = repliesOrder;
  return out;
}

json KWCommentRequestParamCommentID::params(const KWCommentRequester& who) const {
  json out = KWCommentRequestParam::params(who);
  out["comment_id"] = commentID;
  return out;
}

// The pictures must be uploaded beforehand, since `create.images` is not read here and only the
// addresses count. `commentID` stays 0, so a caller answering a comment has to set it afterwards.
KWCommentRequestParamCreate KWCommentRequestParamCreate::paramsWithCommentCreate(
    const KWCommentCreateParams& create, const std::vector<std::string>& imageURLs) {
  KWCommentRequestParamCreate p;
  p.objectID = create.objectID;
  p.content = create.content;
  p.contentTemplate = create.contentTemplate;
  for (const auto& url : imageURLs) p.attachments.push_back({"image", url});
  for (const auto& [key, scope] : create.scopes) {
    // Null scopes are dropped here because `params` dereferences each stored scope without a
    // check.
    if (!scope) continue;
    p.scopes.push_back(scope);
    // Only scopes that are users contribute an id; the others are still sent as template scopes. A
    // user tagged under two keys appears twice.
    if (auto user = std::dynamic_pointer_cast<const KWCommentTemplateUser>(scope))
      p.taggedUserIDs.push_back(user->userID);
  }
  return p;
}

json KWCommentRequestParamCreate::params(const KWCommentRequester& who) const {
  json out = KWCommentRequestParam::params(who);
  // For a new comment `commentID` names the parent, hence the different key from the other
  // requests.
  out["parent_id"] = commentID;
  json extra = json::object();
  // Text and lists are left out when empty, so a comment with pictures only sends no "content".
  if (!content.empty()) extra["content"] = content;
  if (!attachments.empty()) extra["attachments"] = kwCommentAttachmentsToJSON(attachments);
  if (contentTemplate) extra["content_template"] = *contentTemplate;
  if (!scopes.empty()) {
    json list = json::array();
    for (const auto& s : scopes) list.push_back(s->toJSON());
    extra["template_scope"] = std::move(list);
  }
  if (!taggedUserIDs.empty()) extra["tagged_uids"] = taggedUserIDs;
  extra["type"] = 1;
  out["extra_data"] = std::move(extra);
  return out;
}

json KWCommentRequestParamUpdate::params(const KWCommentRequester& who) const {
  json out = KWCommentRequestParam::params(who);
  out["comment_id"] = commentID;
  json extra = json::object();
  // Unlike on create, an empty string is sent here; only an unset value leaves the content out.
  if (content) extra["content"] = *content;
  extra["type"] = 1;
  out["extra_data"] = std::move(extra);
  return out;
}

json KWCommentRequestParamCheckAdmin::params() const {
  json out = {{"uid", userID}, {"app_id", gameID}};
  if (region) out["region"] = *region;
  if (resourceType) out["resource_type"] = *resourceType;
  return out;
}

json KWCommentNotificationParams::params(const KWCommentRequester& who) const {
  // The user id goes out whatever the session, and the read and get requests inherit that.
  json out = {{"uid", who.currentUserID}};
  if (gameID) out["game_id"] = *gameID;
  return out;
}

json KWCommentNotificationParamsRead::params(const KWCommentRequester& who) const {
  json out = KWCommentNotificationParams::params(who);
  out["noti_ids"] = notifIDArr;
  return out;
}

json KWCommentNotificationParamsGet::params(const KWCommentRequester& who) const {
  json out = KWCommentNotificationParams::params(who);
  out["start"] = start;
  out["size"] = size;
  return out;
}

}  // namespace tolvan
