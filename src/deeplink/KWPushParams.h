#pragma once
// The path of a notification (the value under "data" of its user
// information) read into one of six typed payloads. String paths ("s/ID",
// "d/ID", "c/ID", "system_chat" or JSON text) become dictionaries first
// (`payloadForPath`); the dictionary's "type" picks the kind, whose code
// selects the navigation. The same format serves remote notifications, the
// app's own message notifications, schedule reminders and search results.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "deeplink/KWZeltScheduleNotification.h"

namespace tolvan {

struct KWDeeplinkRequest;
class KWDeeplinkTypes;

struct KWPushParams {
  // Kind codes; any other "type" reads as 0.
  enum Type : uint8_t {
    kUnknown = 0,
    kPrivateChat = 1,
    kDiscussionChat = 2,
    kSystemChat = 3,
    kKESKLive = 4,
    kDeepLink = 5,
    kClanChat = 6,
  };

  uint8_t type = kUnknown;
  uint64_t userID = 0;                                      // "from_uid"
  uint64_t discussionID = 0;                                // "discussion_id"
  uint64_t clanID = 0;                                      // "clan_id"
  std::optional<KWZeltScheduleNotification> scheduleNotif;  // "data" (a reminder)
  std::shared_ptr<KWDeeplinkRequest> deepLinkRequest;       // "params"

  // The kind code of a "type" value; 0 outside the six.
  static uint8_t typeForString(const std::string& type);
  // The dictionary mapped into its kind; none without a known "type" or
  // when an id does not convert. A deep link's "params" read with `types`
  // besides the deep-link folder's own kinds.
  static std::optional<KWPushParams> fromJSONDictionary(const nlohmann::json& payload,
                                                        const KWDeeplinkTypes& types);
  // A string path as its payload dictionary, a dictionary unchanged; none
  // when it names nothing (an id of 0 or no number, text that is no JSON object).
  static std::optional<nlohmann::json> payloadForPath(const nlohmann::json& path);
};

}  // namespace tolvan
