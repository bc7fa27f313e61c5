#pragma once
// One placeholder of a content template ("{{key}}"), and the one kind the
// service sends: a user (a mention, a reply's tag, the author prefix of a
// reply preview), whose display name stands in the placeholder's place.
//
// Scopes arrive as a JSON array; the class of each element is chosen by its
// "type" ("user" and "username" both make a user). An element of any other
// type, or one that does not read, drops every scope of the content: the
// comment then shows its plain message.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tolvan {

class KWCommentTemplateScope {
 public:
  virtual ~KWCommentTemplateScope() = default;
  std::string key;
  std::string type;
  // The text shown in the placeholder's place; a plain scope has none.
  virtual std::optional<std::string> replaceString() const { return std::nullopt; }
  virtual nlohmann::json toJSON() const;
};

class KWCommentTemplateUser : public KWCommentTemplateScope {
 public:
  KWCommentTemplateUser() = default;
  KWCommentTemplateUser(std::string key, std::string type, uint64_t userID, std::string displayName);
  uint64_t userID = 0;
  std::string displayName;  // with a leading "@" when the composer wrote it
  std::optional<std::string> replaceString() const override { return displayName; }
  nlohmann::json toJSON() const override;
};

using KWCommentScopePtr = std::shared_ptr<const KWCommentTemplateScope>;
using KWCommentScopes = std::map<std::string, KWCommentScopePtr>;

// "extra_data.template_scope": an array of scope objects keyed by their "key"
// (a later one replaces an earlier; scopes without a key are skipped). Any
// element that fails gives no scopes at all.
KWCommentScopes kwCommentScopesFromJSON(const nlohmann::json& value);
// One scope object, or null when its type has no class or a member is of the wrong kind.
KWCommentScopePtr kwCommentScopeFromJSON(const nlohmann::json& object);
nlohmann::json kwCommentScopesToJSON(const KWCommentScopes& scopes);

}  // namespace tolvan
