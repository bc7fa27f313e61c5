/*
 * Reads video ids and the page token out of a search reply by checking the type of each value
 * before using it, so an unexpected shape gives an empty list or none instead of an exception. The
 * cut-off is worked out separately, with ICU calendar arithmetic in the viewer's zone.
 */
#include "videochannel/KWZeltSearchReply.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>

namespace tolvan {

std::vector<std::string> kwZeltVideoIDsFromSearchReply(const nlohmann::json& reply) {
  std::vector<std::string> ids;
  if (!reply.is_object()) return ids;
  auto items = reply.find("items");
  if (items == reply.end() || !items->is_array()) return ids;
  for (const auto& item : *items) {
    if (!item.is_object()) continue;
    auto id = item.find("id");
    if (id == item.end() || !id->is_object()) continue;
    auto videoId = id->find("videoId");
    if (videoId != id->end() && videoId->is_string() && !videoId->get<std::string>().empty())
      ids.push_back(videoId->get<std::string>());
  }
  return ids;
}

std::optional<std::string> kwZeltNextPageToken(const nlohmann::json& reply) {
  if (!reply.is_object()) return std::nullopt;
  auto token = reply.find("nextPageToken");
  if (token == reply.end() || !token->is_string()) return std::nullopt;
  return token->get<std::string>();
}

std::string kwZeltTopViewedCutoff(platform::WallTime now, const std::string& viewerTimeZone) {
  UErrorCode status = U_ZERO_ERROR;
  icu::TimeZone* zone = viewerTimeZone.empty()
                            ? icu::TimeZone::createDefault()
                            : icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(viewerTimeZone));
  // The calendar takes ownership of the zone, so nothing here deletes it.
  icu::GregorianCalendar calendar(zone, status);
  calendar.setTime(static_cast<UDate>(
                       std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count()),
                   status);
  calendar.set(UCAL_HOUR_OF_DAY, 0);
  calendar.set(UCAL_MINUTE, 0);
  calendar.set(UCAL_SECOND, 0);
  calendar.set(UCAL_MILLISECOND, 0);
  // Going back by calendar days, not by 720 hours, keeps local midnight across a clock change. For
  // Singapore, 02:00 on 10 March becomes 00:00 on 10 March, then 00:00 on 8 February, written as
  // 16:00 UTC on 7 February.
  calendar.add(UCAL_DATE, -30, status);
  const auto seconds = static_cast<std::time_t>(calendar.getTime(status) / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace tolvan
