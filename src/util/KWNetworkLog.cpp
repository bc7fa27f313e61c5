/*
 * Times network work by the wall clock and reports it as JSON, with times and durations in
 * seconds. A command log stamps its start on construction and needs logEndTime() before its report
 * is complete, while a DNS log is given both times at once.
 */
#include "util/KWNetworkLog.h"

#include <nlohmann/json.hpp>

namespace tolvan {
namespace {
double networkLogSeconds(platform::WallTime t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}
// Start goes first: from 100.0 to 101.5 gives 1.5. The result is negative if the wall clock was
// set back in between.
double between(platform::WallTime a, platform::WallTime b) {
  return std::chrono::duration<double>(b - a).count();
}
}  // namespace

nlohmann::json KWNetworkLog::stastisticsJSON() const {
  return nullptr;
}

KWNetworkCommandLog::KWNetworkCommandLog(uint64_t requestID, uint32_t command)
    : KWNetworkLog(1), requestID_(requestID), command_(command), startTime_(platform::clock().now()) {}

void KWNetworkCommandLog::logEndTime() {
  endTime_ = platform::clock().now();
  timeElasped_ = between(startTime_, endTime_);
}

// Before logEndTime() is called, end_time and elapsed_time are both 0.
nlohmann::json KWNetworkCommandLog::stastisticsJSON() const {
  return {{"cmd", command_},
          {"request_id", requestID_},
          {"start_time", networkLogSeconds(startTime_)},
          {"end_time", networkLogSeconds(endTime_)},
          {"elapsed_time", timeElasped_}};
}

KWDNSResolveLog::KWDNSResolveLog(std::string host, platform::WallTime startTime, platform::WallTime endTime)
    : KWNetworkLog(2),
      host_(std::move(host)),
      startTime_(startTime),
      endTime_(endTime),
      timeElasped_(between(startTime, endTime)) {}

nlohmann::json KWDNSResolveLog::stastisticsJSON() const {
  return {{"host", host_},
          {"start_time", networkLogSeconds(startTime_)},
          {"end_time", networkLogSeconds(endTime_)},
          {"elapsed_time", timeElasped_}};
}

}  // namespace tolvan
