#pragma once
// Forum V2 drafts: a remote draft stored on the server under a draft id, a
// local draft kept only on the device under a random local id, the draft of
// either kind, and the records of the draft endpoints.
//
// A draft's identity is its forum, id and category: a draft saved again with
// a new text keeps its identity. Local drafts are written to the device, so
// their times are coded with seconds since 2001 by the caller's options;
// remote drafts come from the web API (seconds since 1970).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "forum/KWForumThread.h"
#include "forumv2/ForumV2Payloads.h"

namespace tolvan {

struct ForumV2LocalDraft {
  uint64_t forumID = 0;
  platform::UUID localID;
  uint32_t categoryID = 0;
  std::string title;
  std::string content;
  ForumV2AttachmentList attachments;
  platform::WallTime updateTime;
  bool operator==(const ForumV2LocalDraft& o) const {
    return forumID == o.forumID && localID == o.localID && categoryID == o.categoryID;
  }
  KW_JSON_MODEL(ForumV2LocalDraft)
};
FORUMV2_CODING(ForumV2LocalDraft)

struct ForumV2RemoteDraft {
  uint64_t forumID = 0;  // not in the JSON
  uint64_t draftID = 0;
  uint32_t categoryID = 0;
  std::string title;
  std::string content;
  ForumV2AttachmentList attachments;
  platform::WallTime updateTime;
  bool operator==(const ForumV2RemoteDraft& o) const {
    return forumID == o.forumID && draftID == o.draftID && categoryID == o.categoryID;
  }
  KW_JSON_MODEL(ForumV2RemoteDraft)
};
FORUMV2_CODING(ForumV2RemoteDraft)

ForumV2LocalDraft ForumV2LocalDraftInit(uint64_t forumID, platform::UUID localID, uint32_t categoryID,
                                        std::string title, std::string content,
                                        ForumV2AttachmentList attachments, platform::WallTime updateTime);
ForumV2RemoteDraft ForumV2RemoteDraftInit(uint64_t forumID, uint64_t draftID, uint32_t categoryID,
                                          std::string title, std::string content,
                                          ForumV2AttachmentList attachments, platform::WallTime updateTime);

// One draft of either kind; a local draft never equals a remote one.
using ForumV2Draft = std::variant<ForumV2RemoteDraft, ForumV2LocalDraft>;

uint64_t ForumV2DraftForumID(const ForumV2Draft& draft);
platform::WallTime ForumV2DraftUpdateTime(const ForumV2Draft& draft);
ForumV2ThreadPayload ForumV2DraftPayload(const ForumV2Draft& draft);
bool ForumV2DraftHasVote(const ForumV2Draft& draft);
// The draft as the older forum's thread (the drafts screen's row); `now` is
// the builder's create time.
KWForumThread kwForumThreadFromDraft(const ForumV2Draft& draft, platform::WallTime now);
// Newest first; equal times keep their order.
void sortDraftsNewestFirst(std::vector<ForumV2Draft>& drafts);

struct ForumV2DraftHash {
  size_t operator()(const ForumV2RemoteDraft& d) const {
    return static_cast<size_t>(d.forumID ^ d.draftID ^ d.categoryID);
  }
  size_t operator()(const ForumV2LocalDraft& d) const;
  size_t operator()(const ForumV2Draft& d) const {
    return std::visit([this](const auto& v) { return (*this)(v); }, d);
  }
};

// Which answer the my-drafts endpoint gives; coded as the bare integer.
enum class ForumV2DraftFilter : int64_t { draftIDs = 1, draftInfoByID = 2 };
std::optional<ForumV2DraftFilter> forumV2DraftFilterFromRawValue(int64_t value);
KWJSONReadError fv2Decode(const nlohmann::json& v, ForumV2DraftFilter& out, const DecodeContext& cx);
void fv2Encode(ForumV2DraftFilter v, nlohmann::json& out, const EncodeOptions& ex);

struct ForumV2DraftIDListParams {
  uint64_t forumID = 0;
  std::string sessionKey;
  ForumV2DraftFilter filter = ForumV2DraftFilter::draftIDs;  // written, never read
  KW_JSON_MODEL(ForumV2DraftIDListParams)
};
FORUMV2_CODING(ForumV2DraftIDListParams)
ForumV2DraftIDListParams ForumV2DraftIDListParamsInit(uint64_t forumID, std::string sessionKey);

struct ForumV2DraftInfosParams {
  uint64_t forumID = 0;
  std::string sessionKey;
  ForumV2DraftFilter filter = ForumV2DraftFilter::draftInfoByID;  // written, never read
  std::string draftIDs;                                           // decimal ids joined by ","
  KW_JSON_MODEL(ForumV2DraftInfosParams)
};
FORUMV2_CODING(ForumV2DraftInfosParams)
ForumV2DraftInfosParams ForumV2DraftInfosParamsInit(uint64_t forumID, std::string sessionKey,
                                                    std::string draftIDs);
// The ids in decimal joined by "," with no spaces.
std::string ForumV2DraftIDsText(const std::vector<uint64_t>& ids);

// Full drafts; a draft that cannot be read drops out.
struct ForumV2DraftInfosResponse {
  std::vector<ForumV2RemoteDraft> drafts;
  KW_JSON_MODEL(ForumV2DraftInfosResponse)
};
FORUMV2_CODING(ForumV2DraftInfosResponse)

struct ForumV2RemoteDraftIDRecord {
  uint64_t draftID = 0;
  platform::WallTime updateTime;
};
FORUMV2_CODING(ForumV2RemoteDraftIDRecord)

// The user's draft ids; one bad record fails the whole answer.
struct ForumV2RemoteDraftIDList {
  std::vector<ForumV2RemoteDraftIDRecord> drafts;
  KW_JSON_MODEL(ForumV2RemoteDraftIDList)
};
FORUMV2_CODING(ForumV2RemoteDraftIDList)

struct ForumV2DraftDeleteParams {
  uint64_t forumID = 0;
  uint64_t draftID = 0;
  std::string sessionKey;
  ForumV2DeletePayload payload;
  KW_JSON_MODEL(ForumV2DraftDeleteParams)
};
FORUMV2_CODING(ForumV2DraftDeleteParams)
ForumV2DraftDeleteParams ForumV2DraftDeleteParamsInit(uint64_t forumID, uint64_t draftID,
                                                      std::string sessionKey, ForumV2DeletePayload payload);

}  // namespace tolvan
