/*
 * Maps the connect service's JSON to records and back, and picks apps by their state. A reply is
 * first reduced to the fields the service owns, then mapped, then stamped with the current time.
 * The same list mapping, with its time, serves the archived copy.
 */
#include "games/KWFBGameConnect.h"

#include <nlohmann/json.hpp>

#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

KW_JSON_SCHEMA(KWFBGameConnectApp, kwProperty(&KWFBGameConnectApp::appID, "app_id"),
               kwProperty(&KWFBGameConnectApp::platform, "platform"),
               kwProperty(&KWFBGameConnectApp::fbAppID, "fb_app_id"),
               kwProperty(&KWFBGameConnectApp::fbUID, "fb_uid"),
               kwProperty(&KWFBGameConnectApp::fbIconURL, "fb_icon"),
               kwProperty(&KWFBGameConnectApp::state, "status"),
               kwProperty(&KWFBGameConnectApp::fbNickname, "fb_nickname"))

KW_JSON_SCHEMA(KWFBGameConnectList, kwProperty(&KWFBGameConnectList::version, "version"),
               kwProperty(&KWFBGameConnectList::apps, "apps"),
               kwDate(&KWFBGameConnectList::createdAt, "createdAt", KWDateEpoch::Since1970))

KW_JSON_SCHEMA(KWFBGameConnectCreateResponseItem,
               kwProperty(&KWFBGameConnectCreateResponseItem::result, "result"))

platform::Result<KWFBGameConnectList> KWFBGameConnectList::fromReply(const nlohmann::json& reply) {
  if (!reply.is_object())
    return KWJSONAdaptor::transformerError("Not a connect list", "not an object", nullptr);
  // A missing "version" becomes 0 and missing "apps" an empty list, so neither fails the mapping.
  // Other keys are dropped, so a "createdAt" in the reply has no effect.
  nlohmann::json body = {{"version", reply.contains("version") ? reply["version"] : nlohmann::json(0)},
                         {"apps", reply.contains("apps") ? reply["apps"] : nlohmann::json::array()}};
  auto list = KWJSONAdaptor::modelOfClass<KWFBGameConnectList>(body);
  if (!list) return list;
  // Stamped after mapping; the list's age is counted from here.
  list->createdAt = platform::clock().now();
  return list;
}

std::vector<KWFBGameConnectApp> KWFBGameConnectList::displayApps() const {
  std::vector<KWFBGameConnectApp> out;
  // States 1, 2, 3, 4 give 1, 3, 4; unknown states are left out too.
  for (const auto& app : apps)
    if (app.state == 1 || app.state == 3 || app.state == 4) out.push_back(app);
  return out;
}

std::vector<KWFBGameConnectApp> KWFBGameConnectList::canConnectApps() const {
  std::vector<KWFBGameConnectApp> out;
  for (const auto& app : apps)
    if (app.state == 1) out.push_back(app);
  return out;
}

}  // namespace tolvan
