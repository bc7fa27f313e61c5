#pragma once
// Bytes per channel and action. The shared accessor yields no instance, so
// nothing is counted unless a caller makes its own service; an instance counts
// on the main loop, a turn after each report.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tolvan {

inline constexpr const char* kNetworkUsageTCPClientKey = "kNetworkUsageTCPClientKey";
inline constexpr const char* kNetworkUsageFileClientKey = "kNetworkUsageFileClientKey";
inline constexpr const char* kNetworkUsageNSURLKey = "kNetworkUsageNSURLKey";
// The request count of a channel, beside its actions' byte counts.
inline constexpr const char* kNetworkUsageTotalKey = "Total Req/Res";

class RZNetworkUsageService : public std::enable_shared_from_this<RZNetworkUsageService> {
 public:
  // Always null: there is no shared counter.
  static std::shared_ptr<RZNetworkUsageService> sharedInstance();
  static std::shared_ptr<RZNetworkUsageService> create();

  // The three channels, empty.
  void resetEnvironment();
  void logUsage(std::string_view channel, double size, std::string_view action);
  void logTCPUsageSize(double size, std::string_view action);
  void logFileClientUsageSize(double size, std::string_view action);
  void logRZURLUsageSize(double size, std::string_view action);
  // A copy: channel -> {action: bytes (a float), "Total Req/Res": count}.
  nlohmann::json usage() const;

  ~RZNetworkUsageService();

 private:
  RZNetworkUsageService();
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tolvan
