/*
 * Converts the scopes of a comment template between JSON and a map by key. Reading goes element by
 * element through kwCommentScopeFromJSON, whose null empties the whole set, while a scope without
 * a key is only skipped. Writing goes through the virtual toJSON, so a user keeps its id and name
 * under the same member names the reader looks up.
 */
#include "comments/KWCommentTemplateScope.h"

#include <nlohmann/json.hpp>

#include "util/JSONNumbers.h"

namespace tolvan {

nlohmann::json KWCommentTemplateScope::toJSON() const {
  return {{"key", key}, {"type", type}};
}

KWCommentTemplateUser::KWCommentTemplateUser(std::string k, std::string t, uint64_t uid, std::string name)
    : userID(uid), displayName(std::move(name)) {
  key = std::move(k);
  type = std::move(t);
}

nlohmann::json KWCommentTemplateUser::toJSON() const {
  return {{"key", key}, {"type", type}, {"uid", userID}, {"display_name", displayName}};
}

KWCommentScopePtr kwCommentScopeFromJSON(const nlohmann::json& object) {
  if (!object.is_object()) return nullptr;
  // A missing or null member succeeds and leaves `out` as it was; only a value of another kind
  // fails. A missing type therefore stays empty and is refused by the check below.
  auto text = [&](const char* name, std::string& out) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
  };
  std::string type;
  if (!text("type", type)) return nullptr;
  if (type != "user" && type != "username") return nullptr;
  auto user = std::make_shared<KWCommentTemplateUser>();
  user->type = type;
  if (!text("key", user->key) || !text("display_name", user->displayName)) return nullptr;
  // Without a uid the user keeps id 0.
  if (const auto* uid = jsonMember(object, "uid"); uid && !uid->is_null()) {
    auto value = jsonUInt64(*uid);
    if (!value) return nullptr;
    user->userID = *value;
  }
  return user;
}

KWCommentScopes kwCommentScopesFromJSON(const nlohmann::json& value) {
  if (!value.is_array()) return {};
  KWCommentScopes out;
  for (const auto& element : value) {
    auto scope = kwCommentScopeFromJSON(element);
    if (!scope) return {};
    if (scope->key.empty()) continue;
    // std::move is only a cast here, so scope->key is still readable when the index is evaluated.
    out[scope->key] = std::move(scope);
  }
  return out;
}

nlohmann::json kwCommentScopesToJSON(const KWCommentScopes& scopes) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& [key, scope] : scopes)
    if (scope) out.push_back(scope->toJSON());
  return out;
}

}  // namespace tolvan
