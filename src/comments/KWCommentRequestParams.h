#pragma once
// The bodies of the comment service's requests. Each parameter record
// answers `params` with the JSON object that is sent; "uid" goes with object
// requests in a user session only, with notification requests always.
// Every id and count is a JSON number; nulls are never sent.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "comments/KWCommentAttachment.h"
#include "comments/KWCommentTemplateScope.h"
#include "media/model/KWImageOrAsset.h"

namespace tolvan {

// Who is asking: the hub's session type and user at the time of the request.
struct KWCommentRequester {
  bool userSession = false;  // sessionType 1
  uint64_t currentUserID = 0;
};

// What a composer hands over on send; the sender sets `objectID`.
struct KWCommentCreateParams {
  std::string objectID;
  std::vector<KWImageOrAsset> images;
  std::string content;
  std::optional<std::string> contentTemplate;
  KWCommentScopes scopes;
};

struct KWCommentRequestParam {
  std::string objectID;
  nlohmann::json params(const KWCommentRequester& who) const;
};

struct KWCommentRequestParamGetOne : KWCommentRequestParam {
  uint64_t commentID = 0;
  uint64_t replies = 0;
  nlohmann::json params(const KWCommentRequester& who) const;
};

struct KWCommentRequestParamGet : KWCommentRequestParam {
  uint64_t startIndex = 0, size = 0, rootID = 0, replies = 0;
  uint32_t order = 0, repliesOrder = 0;
  nlohmann::json params(const KWCommentRequester& who) const;
};

// Delete and like: the comment id (0 likes the object itself).
struct KWCommentRequestParamCommentID : KWCommentRequestParam {
  uint64_t commentID = 0;
  nlohmann::json params(const KWCommentRequester& who) const;
};

struct KWCommentRequestParamCreate : KWCommentRequestParam {
  uint64_t commentID = 0;  // the comment or reply answered; 0 for a top-level comment
  std::string content;
  std::vector<KWCommentAttachment> attachments;
  std::optional<std::string> contentTemplate;
  std::vector<KWCommentScopePtr> scopes;
  std::vector<uint64_t> taggedUserIDs;

  // From a composer's params and the uploaded pictures' addresses: one
  // "image" attachment per address, the scopes' values, the users' ids.
  static KWCommentRequestParamCreate paramsWithCommentCreate(const KWCommentCreateParams& create,
                                                             const std::vector<std::string>& imageURLs);
  nlohmann::json params(const KWCommentRequester& who) const;
};

struct KWCommentRequestParamUpdate : KWCommentRequestParam {
  uint64_t commentID = 0;
  std::optional<std::string> content;
  nlohmann::json params(const KWCommentRequester& who) const;
};

struct KWCommentRequestParamCheckAdmin {
  uint64_t userID = 0;
  std::optional<std::string> region;
  uint32_t gameID = 0;
  std::optional<std::string> resourceType;
  nlohmann::json params() const;
};

struct KWCommentNotificationParams {
  std::optional<uint32_t> gameID;
  nlohmann::json params(const KWCommentRequester& who) const;
};

struct KWCommentNotificationParamsRead : KWCommentNotificationParams {
  std::vector<uint64_t> notifIDArr;
  nlohmann::json params(const KWCommentRequester& who) const;
};

struct KWCommentNotificationParamsGet : KWCommentNotificationParams {
  uint64_t start = 0, size = 0;
  nlohmann::json params(const KWCommentRequester& who) const;
};

}  // namespace tolvan
