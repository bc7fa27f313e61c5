/*
 * Hands a finished network log to a weakly held sink when its request took longer than the
 * threshold, which offer reads afresh from the provider or takes from the default.
 */
#include "net/MoxNetworkLogGate.h"

namespace tolvan {

struct MoxNetworkLogGate::State {
  std::weak_ptr<MoxNetworkLogSink> sink;
  ThresholdProvider threshold;
};

MoxNetworkLogGate::MoxNetworkLogGate() : state_(std::make_shared<State>()) {}

void MoxNetworkLogGate::setSink(std::weak_ptr<MoxNetworkLogSink> sink) {
  state_->sink = std::move(sink);
}

void MoxNetworkLogGate::setThresholdProvider(ThresholdProvider provider) {
  state_->threshold = std::move(provider);
}

std::int64_t MoxNetworkLogGate::latencyThreshold() const {
  return state_->threshold ? state_->threshold() : kDefaultLatencyThreshold;
}

bool MoxNetworkLogGate::offer(const std::shared_ptr<KWNetworkLog>& log, double elapsedSeconds) const {
  if (!log) return false;
  auto sink = state_->sink.lock();
  if (!sink) return false;
  // The limit itself does not count: with a threshold of 2, 2.0 seconds is refused and 2.1 is
  // queued. A NaN is refused too.
  if (!(elapsedSeconds > static_cast<double>(latencyThreshold()))) return false;
  sink->queueNetworkLog(log);
  return true;
}

}  // namespace tolvan
