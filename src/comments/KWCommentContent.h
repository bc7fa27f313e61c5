#pragma once
// What a comment and a reply share, and what a comment row reads of either.
// Both are reference objects (std::shared_ptr): several holders (the first
// batch, a cached page, a list row) may keep the same one, and the manager's
// updates are told apart from a model's own by object identity. Two contents
// of one class are equal when their server ids are (`sameComment`).
//
// Main loop only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "comments/KWCommentAttachment.h"
#include "comments/KWCommentTemplateScope.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Error.h"

namespace tolvan {

class KWCommentContent {
 public:
  virtual ~KWCommentContent() = default;

  // 0 for a comment, 1 for a reply, whatever the JSON said.
  virtual uint32_t type() const = 0;
  // The template a row renders; none when there is neither template nor text to stand for it.
  virtual std::optional<std::string> fullContentTemplate() const = 0;
  // The placeholders by key (a reply adds its tag once, on first read).
  virtual const KWCommentScopes& scopes() { return scopes_; }
  const KWCommentScopes& storedScopes() const { return scopes_; }
  void setScopes(KWCommentScopes scopes) { scopes_ = std::move(scopes); }

  uint64_t commentID = 0;
  std::optional<std::string> avatarImage;  // URL text
  std::string userDisplayName;
  uint64_t userID = 0;
  uint64_t likeCount = 0;
  bool didSelfLike = false;
  platform::WallTime createdTime{};
  platform::WallTime editedTime{};
  // 0 from the server; 1 just created here and not fetched back yet.
  uint64_t localStatus = 0;
  std::string message;
  std::vector<KWCommentAttachment> attachments;
  std::optional<std::string> contentTemplate;
  std::vector<uint64_t> taggedUserIDs;
  // The comment object id the content belongs to; never read from JSON.
  std::string objectID;

 protected:
  KWCommentScopes scopes_;
};

// Same object, or the same class with the same server id.
bool sameComment(const KWCommentContent* a, const KWCommentContent* b);

// ---- the comment JSON's shared readers (KWCommentContent.cpp) ----

// Seconds since 1970 as a JSON number or a string holding a number (fractions
// kept). Anything else, a null included, is a mapping failure.
std::optional<platform::WallTime> kwCommentTimeFromJSON(const nlohmann::json& value);
double kwCommentSecondsOf(platform::WallTime time);
// The mapping error of the comment JSON: the client's wrong-result error naming the key.
platform::Error kwCommentMappingError(const std::string& keyPath);
// An unsigned count or id at `key`: absent or null keeps `out`; false for a
// value that is no whole unsigned 64-bit number.
bool kwReadCommentCount(const nlohmann::json& object, const char* key, uint64_t& out);

// Reads the members both share from one server object; a failure names the key.
std::optional<platform::Error> kwReadCommentContent(const nlohmann::json& object, KWCommentContent& into);
// The stored fields under their names (the archives of the first batch).
void kwArchiveCommentContent(const KWCommentContent& content, nlohmann::json& out);
// Reads back what kwArchiveCommentContent wrote; false when a field does not read.
bool kwUnarchiveCommentContent(const nlohmann::json& archive, KWCommentContent& into);

}  // namespace tolvan
