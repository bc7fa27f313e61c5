#pragma once
// Facebook game connect's records: one game app with its connection state
// (and, once connected, the Facebook user's id, nickname and picture), the
// service's list of them with when the app built it, and the create reply.
// Mapped from the connect service's JSON (unsigned ids in range, else the
// entry fails); the list is archived with its build time.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/URL.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWFBGameConnectApp {
  uint32_t appID = 0;                      // "app_id"
  uint32_t platform = 0;                   // "platform"
  uint32_t fbAppID = 0;                    // "fb_app_id"
  uint64_t fbUID = 0;                      // "fb_uid"
  std::optional<platform::URL> fbIconURL;  // "fb_icon"
  uint32_t state = 0;                      // "status": 1 can connect, 2 refused, 3 and 4 shown
  std::string fbNickname;                  // "fb_nickname"
  KW_JSON_MODEL(KWFBGameConnectApp)
  bool operator==(const KWFBGameConnectApp&) const = default;
};

struct KWFBGameConnectList {
  uint32_t version = 0;
  std::vector<KWFBGameConnectApp> apps;
  // When the list was built from a reply; travels with the archived list.
  platform::WallTime createdAt{};
  KW_JSON_MODEL(KWFBGameConnectList)
  bool operator==(const KWFBGameConnectList&) const = default;

  // The service's reply ("version", "apps") as a list built now.
  static platform::Result<KWFBGameConnectList> fromReply(const nlohmann::json& reply);
  // States 1, 3 and 4, in order.
  std::vector<KWFBGameConnectApp> displayApps() const;
  // State 1, in order.
  std::vector<KWFBGameConnectApp> canConnectApps() const;
};

struct KWFBGameConnectCreateResponseItem {
  uint32_t result = 0;
  KW_JSON_MODEL(KWFBGameConnectCreateResponseItem)
  bool success() const { return result == 0; }
};

}  // namespace tolvan
