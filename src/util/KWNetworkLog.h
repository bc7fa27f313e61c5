#pragma once
// Records of slow network work that the messenger connection reports: the
// round trip of a request (type 1) and the DNS resolution of a host (type 2),
// with their report form.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"

namespace tolvan {

class KWNetworkLog {
 public:
  explicit KWNetworkLog(uint64_t type) : type_(type) {}
  virtual ~KWNetworkLog() = default;
  uint64_t type() const { return type_; }
  // The report form; null for the base kind.
  virtual nlohmann::json stastisticsJSON() const;

 private:
  uint64_t type_;
};

class KWNetworkCommandLog : public KWNetworkLog {
 public:
  // From the outgoing packet's header: its id and command. Starts now.
  KWNetworkCommandLog(uint64_t requestID, uint32_t command);
  // Sets the end to now and recomputes the elapsed time.
  void logEndTime();
  uint64_t requestID() const { return requestID_; }
  uint32_t command() const { return command_; }
  platform::WallTime startTime() const { return startTime_; }
  platform::WallTime endTime() const { return endTime_; }
  double timeElasped() const { return timeElasped_; }
  nlohmann::json stastisticsJSON() const override;

 private:
  uint64_t requestID_;
  uint32_t command_;
  platform::WallTime startTime_;
  platform::WallTime endTime_{};
  double timeElasped_ = 0;
};

class KWDNSResolveLog : public KWNetworkLog {
 public:
  KWDNSResolveLog(std::string host, platform::WallTime startTime, platform::WallTime endTime);
  const std::string& host() const { return host_; }
  double timeElasped() const { return timeElasped_; }
  nlohmann::json stastisticsJSON() const override;

 private:
  std::string host_;
  platform::WallTime startTime_, endTime_;
  double timeElasped_;
};

}  // namespace tolvan
