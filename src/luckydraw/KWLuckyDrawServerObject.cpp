/*
 * Maps a role entry's JSON members to fields and composes the text shown for it.
 */
#include "luckydraw/KWLuckyDrawServerObject.h"

namespace tolvan {

KW_JSON_SCHEMA(KWLuckyDrawServerObject, kwProperty(&KWLuckyDrawServerObject::appServerID, "app_server_id"),
               kwProperty(&KWLuckyDrawServerObject::serverName, "app_server_name"),
               kwProperty(&KWLuckyDrawServerObject::roleID, "app_role_id"),
               kwProperty(&KWLuckyDrawServerObject::roleName, "name"))

std::string KWLuckyDrawServerObject::displayName() const {
  // Only a missing name falls back to the id; an empty one is kept. Server id 12 without a name
  // and role "Ann" give "12 - Ann".
  const std::string server = serverName ? *serverName : std::to_string(appServerID);
  const std::string role = roleName ? *roleName : std::to_string(roleID);
  return server + " - " + role;
}

}  // namespace tolvan
