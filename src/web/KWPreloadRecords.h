#pragma once
// The preload records: when each address was last preloaded. Stored as JSON
// text ({"records": [{"url", "preload_time"}]}, times in whole milliseconds
// since 1970) under kFileName in the app-wide cache area. Reading outside
// bytes never fails: an unreadable file is an empty map, and a record whose
// address is no http(s) address or whose time is no whole number in range
// is left out.

#include <map>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Clock.h"

namespace tolvan {

struct KWPreloadRecords {
  static constexpr const char* kFileName = "com.tolvan.quorvalen.preloadedURLs.v7";

  std::map<std::string, platform::WallTime> preloadTimeByURL;

  static KWPreloadRecords fromData(const std::optional<platform::Bytes>& bytes);
  platform::Bytes data() const;
  // Leaves out the records older than `maxAge` at `now`.
  void dropOlderThan(platform::Duration maxAge, platform::WallTime now);
};

}  // namespace tolvan
