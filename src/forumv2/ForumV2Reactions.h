#pragma once
// Reactions on a post (like, dislike, favourite): the kinds, the request's
// body and parameters, and its answer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "forumv2/ForumV2Coding.h"

namespace tolvan {

// Reactions on a post; coded as the raw text.
enum class EmotionalAction { like, dislike, favorite };
std::string_view rawValue(EmotionalAction action);
std::optional<EmotionalAction> emotionalActionFromRawValue(std::string_view text);
KWJSONReadError fv2Decode(const nlohmann::json& v, EmotionalAction& out, const DecodeContext& cx);
void fv2Encode(EmotionalAction v, nlohmann::json& out, const EncodeOptions& ex);

struct EmotionalActionsPayload {
  EmotionalAction actionType = EmotionalAction::like;
  KW_JSON_MODEL(EmotionalActionsPayload)
};
FORUMV2_CODING(EmotionalActionsPayload)

struct ForumV2EmotionalActionsParams {
  std::string sessionKey;
  uint64_t forumID = 0;
  uint64_t threadID = 0;
  uint64_t postID = 0;
  EmotionalActionsPayload payload;
  KW_JSON_MODEL(ForumV2EmotionalActionsParams)
};
FORUMV2_CODING(ForumV2EmotionalActionsParams)

struct ForumV2EmotionalActionsResponse {
  std::string status;
  KW_JSON_MODEL(ForumV2EmotionalActionsResponse)
};
FORUMV2_CODING(ForumV2EmotionalActionsResponse)

}  // namespace tolvan
