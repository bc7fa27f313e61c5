#include "forum/KWForumRequestParams.h"

#include <nlohmann/json.hpp>

#include "forum/KWForumJSONBinders.h"
#include "forum/KWForumThread.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

KW_JSON_SCHEMA(KWForumThreadDetailParams, kwProperty(&KWForumThreadDetailParams::forumID, "forum_id"),
               kwProperty(&KWForumThreadDetailParams::threadID, "thread_id"),
               kwProperty(&KWForumThreadDetailParams::draft, "draft"))

KW_JSON_SCHEMA(KWForumThreadListParams, kwProperty(&KWForumThreadListParams::forumID, "forum_id"),
               kwProperty(&KWForumThreadListParams::start, "offset"),
               kwProperty(&KWForumThreadListParams::limit, "limit"),
               kwProperty(&KWForumThreadListParams::sortBy, "sort_by"),
               kwProperty(&KWForumThreadListParams::filter, "filter"),
               kwProperty(&KWForumThreadListParams::keyword, "keyword"),
               kwProperty(&KWForumThreadListParams::authorUserID, "author_uid"))

KW_JSON_SCHEMA(KWForumThreadListByTagParams, kwProperty(&KWForumThreadListByTagParams::forumID, "forum_id"),
               kwProperty(&KWForumThreadListByTagParams::gameID, "game_id"),
               kwProperty(&KWForumThreadListByTagParams::tagDisplayID, "tag_display_id"),
               kwProperty(&KWForumThreadListByTagParams::type, "tag_type"),
               kwProperty(&KWForumThreadListByTagParams::start, "offset"),
               kwProperty(&KWForumThreadListByTagParams::size, "limit"))

namespace {

// "attachments" as the JSON text of the array. A list that cannot be
// written is left out here; parametersJSON() refuses it before that.
template <class M>
bool writeAttachments(const M& p, nlohmann::json& out) {
  if (!p.attachments) return false;
  auto text = kwForumAttachmentsJSONText(*p.attachments);
  if (!text) return false;
  out = std::move(*text);
  return true;
}

// From JSON (not used by the requests, kept for symmetry): the text's array.
template <class M>
KWJSONReadError forumRequestParamsReadAttachments(const nlohmann::json* value, M& p) {
  p.attachments.reset();
  if (!value || !value->is_string()) return std::nullopt;
  p.attachments = kwForumAttachmentsFromJSON(*value);
  return std::nullopt;
}

// The create keys, for the create parameters and (by the update's own type) the update's.
template <class M>
std::vector<KWJSONProperty> createProperties() {
  return {kwProperty<M, uint64_t>(&M::forumID, "forum_id"),
          kwProperty<M, std::optional<std::string>>(&M::title, "title"),
          kwProperty<M, std::optional<std::string>>(&M::content, "content"),
          kwForumCustom<M>("attachments", forumRequestParamsReadAttachments<M>, writeAttachments<M>),
          kwProperty<M, bool>(&M::draft, "draft")};
}

template <class M>
platform::Result<nlohmann::json> parametersOf(const M& p) {
  if (p.attachments && !kwForumAttachmentsJSONText(*p.attachments)) return KWErrorUtility::wrongParamError();
  nlohmann::json out;
  KWJSONAdaptor::JSONDictionaryFromModel(p, out);
  return out;
}

template <class P>
void fillFromThread(P& p, const KWForumThread& t, std::string region, std::optional<std::string> sessionKey) {
  p.forumID = t.forumID();
  p.title = t.title();
  p.content = t.content();
  p.attachments = t.attachments();
  p.draft = t.draft();
  p.region = std::move(region);
  p.sessionKey = std::move(sessionKey);
}

template <class P>
void fillFromBuilder(P& p, const KWForumThreadBuilder& b, std::string region,
                     std::optional<std::string> sessionKey) {
  p.forumID = b.threadObjID.forumID();
  p.title = b.title;
  p.content = b.content;
  p.attachments = b.attachments;
  p.draft = b.threadObjID.draft();
  p.region = std::move(region);
  p.sessionKey = std::move(sessionKey);
}

}  // namespace

const KWJSONSchema& KWForumThreadCreateParams::jsonSchema() {
  static const KWJSONSchema schema("KWForumThreadCreateParams",
                                   createProperties<KWForumThreadCreateParams>());
  return schema;
}

const KWJSONSchema& KWForumThreadUpdateParams::jsonSchema() {
  static const KWJSONSchema schema("KWForumThreadUpdateParams", [] {
    auto properties = createProperties<KWForumThreadUpdateParams>();
    properties.push_back(kwProperty(&KWForumThreadUpdateParams::threadID, "thread_id"));
    return properties;
  }());
  return schema;
}

KWForumThreadCreateParams KWForumThreadCreateParams::paramsWithThread(const KWForumThread& thread,
                                                                      std::string region,
                                                                      std::optional<std::string> sessionKey) {
  KWForumThreadCreateParams p;
  fillFromThread(p, thread, std::move(region), std::move(sessionKey));
  return p;
}

KWForumThreadCreateParams KWForumThreadCreateParams::paramsWithThreadBuilder(
    const KWForumThreadBuilder& builder, std::string region, std::optional<std::string> sessionKey) {
  KWForumThreadCreateParams p;
  fillFromBuilder(p, builder, std::move(region), std::move(sessionKey));
  return p;
}

platform::Result<nlohmann::json> KWForumThreadCreateParams::parametersJSON() const {
  return parametersOf(*this);
}

KWForumThreadUpdateParams KWForumThreadUpdateParams::paramsWithThread(const KWForumThread& thread,
                                                                      std::string region,
                                                                      std::optional<std::string> sessionKey) {
  KWForumThreadUpdateParams p;
  fillFromThread(p, thread, std::move(region), std::move(sessionKey));
  p.threadID = thread.threadID();
  return p;
}

KWForumThreadUpdateParams KWForumThreadUpdateParams::paramsWithThreadBuilder(
    const KWForumThreadBuilder& builder, std::string region, std::optional<std::string> sessionKey) {
  KWForumThreadUpdateParams p;
  fillFromBuilder(p, builder, std::move(region), std::move(sessionKey));
  p.threadID = builder.threadObjID.threadID();
  return p;
}

platform::Result<nlohmann::json> KWForumThreadUpdateParams::parametersJSON() const {
  return parametersOf(*this);
}

KW_JSON_SCHEMA(KWForumThreadDeleteParams, kwProperty(&KWForumThreadDeleteParams::forumID, "forum_id"),
               kwProperty(&KWForumThreadDeleteParams::threadIDs, "thread_ids"),
               kwProperty(&KWForumThreadDeleteParams::draft, "draft"))

KW_JSON_SCHEMA(KWForumSearchTagListParams, kwProperty(&KWForumSearchTagListParams::forumID, "forum_id"),
               kwProperty(&KWForumSearchTagListParams::type, "type"))

KW_JSON_SCHEMA(KWForumSpecialUserParams, kwProperty(&KWForumSpecialUserParams::forumID, "forum_id"))

KW_JSON_SCHEMA(KWForumTopicParams, kwProperty(&KWForumTopicParams::forumID, "forum_id"))

KW_JSON_SCHEMA(KWForumThreadLikeParams, kwProperty(&KWForumThreadLikeParams::forumID, "forum_id"),
               kwProperty(&KWForumThreadLikeParams::gameID, "game_id"),
               kwProperty(&KWForumThreadLikeParams::threadID, "thread_id"))

namespace {

bool writeTargetUids(const KWForumFollowersParams& p, nlohmann::json& out) {
  std::string text;
  for (size_t i = 0; i < p.targetUids.size(); ++i) {
    if (i) text += ',';
    text += std::to_string(p.targetUids[i]);
  }
  out = std::move(text);
  return true;
}

}  // namespace

KW_JSON_SCHEMA(KWForumFollowersParams,
               kwForumCustom<KWForumFollowersParams>("target_uids", {}, writeTargetUids))

}  // namespace tolvan
