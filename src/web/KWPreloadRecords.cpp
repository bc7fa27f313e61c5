/*
 * Turns the map of preload times into JSON bytes and back. Reading checks each record by itself,
 * so one bad entry costs only that entry, while a wrong outer shape gives an empty map.
 */
#include "web/KWPreloadRecords.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/OutsideTime.h"
#include "util/JSONNumbers.h"

namespace tolvan {

KWPreloadRecords KWPreloadRecords::fromData(const std::optional<platform::Bytes>& bytes) {
  KWPreloadRecords records;
  if (!bytes) return records;
  auto value = platform::parseBoundedJSON(std::span<const uint8_t>(bytes->data(), bytes->size()), 4);
  if (!value || !value->is_object()) return records;
  auto list = value->find("records");
  if (list == value->end() || !list->is_array()) return records;
  for (const auto& item : *list) {
    if (!item.is_object()) continue;
    auto url = item.find("url");
    auto ms = jsonIntegerAt<int64_t>(item, "preload_time");
    if (url == item.end() || !url->is_string() || !ms) continue;
    const auto& text = url->get_ref<const std::string&>();
    if (text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0) continue;
    // A record past the years the clock holds is dropped, not wrapped.
    const auto time = platform::wallTimeFromMilliseconds(double(*ms));
    if (!time) continue;
    // If an address is listed twice, the later entry wins.
    records.preloadTimeByURL[text] = *time;
  }
  return records;
}

platform::Bytes KWPreloadRecords::data() const {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [url, time] : preloadTimeByURL) {
    // Parts of a millisecond are cut off, so a time read back can be slightly earlier than the one
    // saved.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    list.push_back({{"url", url}, {"preload_time", ms}});
  }
  return platform::toBytes(nlohmann::json({{"records", list}}).dump());
}

void KWPreloadRecords::dropOlderThan(platform::Duration maxAge, platform::WallTime now) {
  // A record exactly maxAge old goes too, which matches the manager's test that skips only younger
  // ones. A time ahead of `now` gives a negative age and stays.
  std::erase_if(preloadTimeByURL, [&](const auto& record) { return now - record.second >= maxAge; });
}

}  // namespace tolvan
