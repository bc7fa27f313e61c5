/*
 * Converts a reminder to and from JSON on two levels: `toJSON` and `fromJSON` handle the reminder
 * itself, `payload` and `fromPayload` the envelope around it. Reading insists on a date and a key;
 * the other fields fall back to empty text.
 */
#include "deeplink/KWZeltScheduleNotification.h"

#include <chrono>
#include <cmath>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

namespace tolvan {

namespace {

using nlohmann::json;

// Missing and non-text values both give empty text, so callers need one check for either.
std::string zeltScheduleNotificationText(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<double> seconds(const json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    size_t used = 0;
    try {
      // stod reads as far as it can and throws when there is no number or it is out of range.
      // `used` tells how far it got: "12 h" uses 2 of 4 characters and is refused.
      double d = std::stod(s, &used);
      if (used == s.size()) return d;
    } catch (const std::exception&) {
    }
  }
  return std::nullopt;
}

}  // namespace

json KWZeltScheduleNotification::toJSON() const {
  const double secs = std::chrono::duration<double>(date.time_since_epoch()).count();
  return {{"scheduleKey", scheduleKey},
          {"title", title},
          {"date", secs},
          {"gameAlias", gameAlias},
          {"channelID", channelID}};
}

std::optional<KWZeltScheduleNotification> KWZeltScheduleNotification::fromJSON(const json& value) {
  if (!value.is_object()) return std::nullopt;
  auto date = value.find("date");
  if (date == value.end()) return std::nullopt;
  auto secs = seconds(*date);
  // Beyond a couple of centuries a date is no programme start (and would
  // overflow the clock's nanosecond ticks, which end in 2262).
  if (!secs || !std::isfinite(*secs) || std::fabs(*secs) > 9e9) return std::nullopt;
  KWZeltScheduleNotification out;
  // The cast cuts the fraction to the clock's ticks; it must come after the range check, as an
  // oversized value would not fit them.
  out.date = platform::WallTime(
      std::chrono::duration_cast<platform::WallTime::duration>(std::chrono::duration<double>(*secs)));
  out.scheduleKey = zeltScheduleNotificationText(value, "scheduleKey");
  if (out.scheduleKey.empty()) return std::nullopt;
  out.title = zeltScheduleNotificationText(value, "title");
  out.gameAlias = zeltScheduleNotificationText(value, "gameAlias");
  if (auto channel = value.find("channelID"); channel != value.end()) {
    // The unsigned test comes before the integer one, which is true for unsigned values as well
    // and would turn an id above the signed maximum negative. A fractional number leaves the id
    // empty.
    if (channel->is_string())
      out.channelID = channel->get<std::string>();
    else if (channel->is_number_unsigned())
      out.channelID = std::to_string(channel->get<uint64_t>());
    else if (channel->is_number_integer())
      out.channelID = std::to_string(channel->get<int64_t>());
  }
  return out;
}

json KWZeltScheduleNotification::payload() const {
  return {{"data", {{"type", kKWZeltReminderPayloadType}, {"data", toJSON()}}}};
}

std::optional<KWZeltScheduleNotification> KWZeltScheduleNotification::fromPayload(const json& payload) {
  if (!payload.is_object()) return std::nullopt;
  auto data = payload.find("data");
  // The type is checked before the inner data is read, so another notification with a similar
  // shape is not taken for a reminder.
  if (data == payload.end() || !data->is_object() ||
      zeltScheduleNotificationText(*data, "type") != kKWZeltReminderPayloadType)
    return std::nullopt;
  auto inner = data->find("data");
  return inner == data->end() ? std::nullopt : fromJSON(*inner);
}

}  // namespace tolvan
