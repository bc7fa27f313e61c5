#include "forumv2/ForumV2Drafts.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace tolvan {

using nlohmann::json;

KWJSONReadError fv2Decode(const json& v, ForumV2LocalDraft& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("forumID", out.forumID)
      .required("localID", out.localID)
      .required("categoryID", out.categoryID)
      .required("title", out.title)
      .required("content", out.content)
      .required("attachments", out.attachments)
      .required("updateTime", out.updateTime)
      .finish();
}
void fv2Encode(const ForumV2LocalDraft& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("forumID", v.forumID)
      .put("localID", v.localID)
      .put("categoryID", v.categoryID)
      .put("title", v.title)
      .put("content", v.content)
      .put("attachments", v.attachments)
      .put("updateTime", v.updateTime);
}
FORUMV2_JSON_SCHEMA(ForumV2LocalDraft)

KWJSONReadError fv2Decode(const json& v, ForumV2RemoteDraft& out, const DecodeContext& cx) {
  out.forumID = 0;
  return ObjectReader(v, cx)
      .required("draft_id", out.draftID)
      .required("category", out.categoryID)
      .required("attachments", out.attachments)
      .required("update_time", out.updateTime)
      .required("title", out.title)
      .required("content", out.content)
      .finish();
}
void fv2Encode(const ForumV2RemoteDraft& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("draft_id", v.draftID)
      .put("category", v.categoryID)
      .put("title", v.title)
      .put("content", v.content)
      .put("attachments", v.attachments)
      .put("update_time", v.updateTime);
}
FORUMV2_JSON_SCHEMA(ForumV2RemoteDraft)

ForumV2LocalDraft ForumV2LocalDraftInit(uint64_t forumID, platform::UUID localID, uint32_t categoryID,
                                        std::string title, std::string content,
                                        ForumV2AttachmentList attachments, platform::WallTime updateTime) {
  return ForumV2LocalDraft{forumID,
                           localID,
                           categoryID,
                           std::move(title),
                           std::move(content),
                           std::move(attachments),
                           fv2Microseconds(updateTime)};
}

ForumV2RemoteDraft ForumV2RemoteDraftInit(uint64_t forumID, uint64_t draftID, uint32_t categoryID,
                                          std::string title, std::string content,
                                          ForumV2AttachmentList attachments, platform::WallTime updateTime) {
  return ForumV2RemoteDraft{forumID,
                            draftID,
                            categoryID,
                            std::move(title),
                            std::move(content),
                            std::move(attachments),
                            fv2Microseconds(updateTime)};
}

uint64_t ForumV2DraftForumID(const ForumV2Draft& draft) {
  return std::visit([](const auto& d) { return d.forumID; }, draft);
}
platform::WallTime ForumV2DraftUpdateTime(const ForumV2Draft& draft) {
  return std::visit([](const auto& d) { return d.updateTime; }, draft);
}
ForumV2ThreadPayload ForumV2DraftPayload(const ForumV2Draft& draft) {
  return std::visit(
      [](const auto& d) {
        return ForumV2ThreadPayload{d.title, d.content, d.attachments, d.categoryID};
      },
      draft);
}
bool ForumV2DraftHasVote(const ForumV2Draft& draft) {
  return std::visit(
      [](const auto& d) {
        return std::any_of(d.attachments.begin(), d.attachments.end(), ForumV2AttachmentIsVote);
      },
      draft);
}

KWForumThread kwForumThreadFromDraft(const ForumV2Draft& draft, platform::WallTime now) {
  KWForumThreadObjectID id =
      std::holds_alternative<ForumV2RemoteDraft>(draft)
          ? KWForumThreadObjectID(std::get<ForumV2RemoteDraft>(draft).forumID,
                                  std::get<ForumV2RemoteDraft>(draft).draftID, true)
          : KWForumThreadObjectID::local(std::get<ForumV2LocalDraft>(draft).forumID,
                                         std::get<ForumV2LocalDraft>(draft).localID.string());
  KWForumThreadBuilder b(std::move(id), now);
  std::visit(
      [&b](const auto& d) {
        b.title = d.title;
        b.content = d.content;
        b.attachments = kwForumThreadAttachmentsFromForumV2Attachments(d.attachments);
        b.updateTime = d.updateTime;
      },
      draft);
  return KWForumThread(b);
}

void sortDraftsNewestFirst(std::vector<ForumV2Draft>& drafts) {
  std::stable_sort(drafts.begin(), drafts.end(), [](const ForumV2Draft& a, const ForumV2Draft& b) {
    return ForumV2DraftUpdateTime(a) > ForumV2DraftUpdateTime(b);
  });
}

size_t ForumV2DraftHash::operator()(const ForumV2LocalDraft& d) const {
  const auto& bytes = d.localID.bytes();
  uint64_t h = 0;
  for (uint8_t b : bytes) h = h * 1099511628211ULL + b;
  return static_cast<size_t>(d.forumID ^ h ^ d.categoryID);
}

std::optional<ForumV2DraftFilter> forumV2DraftFilterFromRawValue(int64_t value) {
  if (value == 1) return ForumV2DraftFilter::draftIDs;
  if (value == 2) return ForumV2DraftFilter::draftInfoByID;
  return std::nullopt;
}
KWJSONReadError fv2Decode(const json& v, ForumV2DraftFilter& out, const DecodeContext& cx) {
  int64_t raw = 0;
  if (auto e = fv2Decode(v, raw, cx)) return e;
  auto filter = forumV2DraftFilterFromRawValue(raw);
  if (!filter) return cx.error(ForumV2DecodingErrorCode::dataCorrupted, "unknown draft filter");
  out = *filter;
  return std::nullopt;
}
void fv2Encode(ForumV2DraftFilter v, json& out, const EncodeOptions&) {
  out = static_cast<int64_t>(v);
}

KWJSONReadError fv2Decode(const json& v, ForumV2DraftIDListParams& out, const DecodeContext& cx) {
  out.filter = ForumV2DraftFilter::draftIDs;
  return ObjectReader(v, cx)
      .required("forum_id", out.forumID)
      .required("session_key", out.sessionKey)
      .finish();
}
void fv2Encode(const ForumV2DraftIDListParams& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("forum_id", v.forumID)
      .put("session_key", v.sessionKey)
      .put("draft_filter", v.filter);
}
FORUMV2_JSON_SCHEMA(ForumV2DraftIDListParams)

ForumV2DraftIDListParams ForumV2DraftIDListParamsInit(uint64_t forumID, std::string sessionKey) {
  return ForumV2DraftIDListParams{forumID, std::move(sessionKey), ForumV2DraftFilter::draftIDs};
}

KWJSONReadError fv2Decode(const json& v, ForumV2DraftInfosParams& out, const DecodeContext& cx) {
  out.filter = ForumV2DraftFilter::draftInfoByID;
  return ObjectReader(v, cx)
      .required("forum_id", out.forumID)
      .required("session_key", out.sessionKey)
      .required("draft_ids", out.draftIDs)
      .finish();
}
void fv2Encode(const ForumV2DraftInfosParams& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("forum_id", v.forumID)
      .put("session_key", v.sessionKey)
      .put("draft_filter", v.filter)
      .put("draft_ids", v.draftIDs);
}
FORUMV2_JSON_SCHEMA(ForumV2DraftInfosParams)

ForumV2DraftInfosParams ForumV2DraftInfosParamsInit(uint64_t forumID, std::string sessionKey,
                                                    std::string draftIDs) {
  return ForumV2DraftInfosParams{forumID, std::move(sessionKey), ForumV2DraftFilter::draftInfoByID,
                                 std::move(draftIDs)};
}

std::string ForumV2DraftIDsText(const std::vector<uint64_t>& ids) {
  std::string out;
  for (uint64_t id : ids) {
    if (!out.empty()) out += ",";
    out += std::to_string(id);
  }
  return out;
}

KWJSONReadError fv2Decode(const json& v, ForumV2DraftInfosResponse& out, const DecodeContext& cx) {
  return ObjectReader(v, cx).lenientList("drafts", out.drafts).finish();
}
void fv2Encode(const ForumV2DraftInfosResponse& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("drafts", v.drafts);
}
FORUMV2_JSON_SCHEMA(ForumV2DraftInfosResponse)

KWJSONReadError fv2Decode(const json& v, ForumV2RemoteDraftIDRecord& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("draft_id", out.draftID)
      .required("update_time", out.updateTime)
      .finish();
}
void fv2Encode(const ForumV2RemoteDraftIDRecord& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("draft_id", v.draftID).put("update_time", v.updateTime);
}

KWJSONReadError fv2Decode(const json& v, ForumV2RemoteDraftIDList& out, const DecodeContext& cx) {
  return ObjectReader(v, cx).required("drafts", out.drafts).finish();
}
void fv2Encode(const ForumV2RemoteDraftIDList& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex).put("drafts", v.drafts);
}
FORUMV2_JSON_SCHEMA(ForumV2RemoteDraftIDList)

KWJSONReadError fv2Decode(const json& v, ForumV2DraftDeleteParams& out, const DecodeContext& cx) {
  return ObjectReader(v, cx)
      .required("forum_id", out.forumID)
      .required("draft_id", out.draftID)
      .required("session_key", out.sessionKey)
      .required("payload", out.payload)
      .finish();
}
void fv2Encode(const ForumV2DraftDeleteParams& v, json& out, const EncodeOptions& ex) {
  ObjectWriter(out, ex)
      .put("forum_id", v.forumID)
      .put("draft_id", v.draftID)
      .put("session_key", v.sessionKey)
      .put("payload", v.payload);
}
FORUMV2_JSON_SCHEMA(ForumV2DraftDeleteParams)

ForumV2DraftDeleteParams ForumV2DraftDeleteParamsInit(uint64_t forumID, uint64_t draftID,
                                                      std::string sessionKey, ForumV2DeletePayload payload) {
  return ForumV2DraftDeleteParams{forumID, draftID, std::move(sessionKey), payload};
}

}  // namespace tolvan
