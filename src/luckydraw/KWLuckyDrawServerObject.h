#pragma once
// One of the user's servers and roles in a game: an entry of the role-info
// answer's "roles". The server chooser shows its displayName.

#include <cstdint>
#include <optional>
#include <string>

#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWLuckyDrawServerObject {
  uint64_t appServerID = 0;               // "app_server_id"
  std::optional<std::string> serverName;  // "app_server_name"
  uint64_t roleID = 0;                    // "app_role_id"
  std::optional<std::string> roleName;    // "name"

  // "<server> - <role>": each name, or its id in decimal when the name is missing.
  std::string displayName() const;

  bool operator==(const KWLuckyDrawServerObject&) const = default;
  KW_JSON_MODEL(KWLuckyDrawServerObject)
};

}  // namespace tolvan
