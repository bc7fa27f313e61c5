#pragma once
// A schedule reminder of the video channel as its local notification carries
// it: the programme's start, title and key, its game and live channel. The
// payload is {"data": {"type": "kesklive", "data": <the reminder>}}, the date
// as seconds since 1970. This is the one reader and writer of that shape:
// the reminders (videochannel/KWZeltManager) write and list it, the push
// payloads (KWPushParams) read it back when the user opens one.

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "hub/KWRoute.h"
#include "platform/foundation/Clock.h"

namespace tolvan {

inline constexpr const char* kKWZeltReminderPayloadType = "kesklive";

struct KWZeltScheduleNotification {
  platform::WallTime date;  // the programme's start: the reminder fires then
  std::string title;
  std::string scheduleKey;
  std::string gameAlias;
  std::string channelID;  // the partner's channel id (text)

  // The five keys; "date" as seconds since 1970 (a floating number).
  nlohmann::json toJSON() const;
  // "date" may be a number or numeric text, "channelID" text or a whole
  // number; none without a readable date or a key.
  static std::optional<KWZeltScheduleNotification> fromJSON(const nlohmann::json& value);

  // The whole user information of the reminder's notification.
  nlohmann::json payload() const;
  // The reminder of such user information; none for any other.
  static std::optional<KWZeltScheduleNotification> fromPayload(const nlohmann::json& payload);
};

// An opened reminder plays its channel when the channel is live now: the
// video channel registers the route; without it the route answers "not
// offered" and the tap opens nothing.
inline constexpr KWRoute<KWZeltScheduleNotification> kKWZeltReminderRoute{"videochannel/reminder"};

}  // namespace tolvan
