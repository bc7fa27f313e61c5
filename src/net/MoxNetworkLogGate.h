#pragma once
// Where the transport's network logs go: a slow request's round trip (the
// reply wait closes its log) and a slow host resolution of the UDP client are
// handed to a sink - the login manager's network-log queue - when they took
// longer than the network latency threshold of the server configuration in
// force. Copies of a gate share their settings, so a wait made before the
// sink was set still reports to it.

#include <cstdint>
#include <functional>
#include <memory>

namespace tolvan {

class KWNetworkLog;

class MoxNetworkLogSink {
 public:
  virtual ~MoxNetworkLogSink() = default;
  virtual void queueNetworkLog(std::shared_ptr<KWNetworkLog> log) = 0;
};

class MoxNetworkLogGate {
 public:
  // Seconds; used until a configuration provides its own.
  static constexpr std::int64_t kDefaultLatencyThreshold = 2;
  // The threshold in whole seconds, read at each decision.
  using ThresholdProvider = std::function<std::int64_t()>;

  MoxNetworkLogGate();

  void setSink(std::weak_ptr<MoxNetworkLogSink> sink);
  void setThresholdProvider(ThresholdProvider provider);
  std::int64_t latencyThreshold() const;

  // Queues `log` with the sink when `elapsedSeconds` exceeds the threshold;
  // true when it was queued.
  bool offer(const std::shared_ptr<KWNetworkLog>& log, double elapsedSeconds) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace tolvan
