/*
 * Adds up bytes per action and counts reports per channel in one JSON object. The channel-specific
 * methods all go through logUsage, which posts the change to the main loop, so usage() shows just
 * the reports whose turn has run. An instance has to be held by a shared_ptr, as create()
 * arranges, because logUsage takes a weak reference to itself.
 */
#include "net/RZNetworkUsageService.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"

namespace tolvan {

struct RZNetworkUsageService::State {
  nlohmann::json channels = nlohmann::json::object();
};

RZNetworkUsageService::RZNetworkUsageService() : state_(std::make_unique<State>()) {
  resetEnvironment();
}
// Defined here because unique_ptr needs the complete State to delete it.
RZNetworkUsageService::~RZNetworkUsageService() = default;

std::shared_ptr<RZNetworkUsageService> RZNetworkUsageService::sharedInstance() {
  return nullptr;
}

std::shared_ptr<RZNetworkUsageService> RZNetworkUsageService::create() {
  // The constructor is private, so make_shared could not call it.
  return std::shared_ptr<RZNetworkUsageService>(new RZNetworkUsageService());
}

// A report still queued at this point is not cancelled; it is counted into the new, empty
// channels.
void RZNetworkUsageService::resetEnvironment() {
  state_->channels = nlohmann::json::object();
  for (const char* channel : {kNetworkUsageTCPClientKey, kNetworkUsageFileClientKey, kNetworkUsageNSURLKey}) {
    state_->channels[channel] = nlohmann::json::object();
  }
}

void RZNetworkUsageService::logUsage(std::string_view channel, double size, std::string_view action) {
  std::weak_ptr<RZNetworkUsageService> weak = platform::weakSelf(this);
  // The names are copied into strings because the caller's views may be gone when the turn runs.
  // The weak pointer keeps a queued report from prolonging the service's life.
  platform::RunLoop::main().post([weak, channel = std::string(channel), size, action = std::string(action)] {
    auto self = weak.lock();
    if (!self) return;
    nlohmann::json& counters = self->state_->channels[channel];
    // An unknown channel name is created as null by the lookup above, and value() throws on null,
    // so it becomes an object first.
    if (!counters.is_object()) counters = nlohmann::json::object();
    const double bytes = counters.value(action, 0.0);
    counters[action] = bytes + size;
    // The total goes up by one per report whatever its size or action, and stays an integer beside
    // the floating-point byte sums.
    counters[kNetworkUsageTotalKey] = counters.value(kNetworkUsageTotalKey, std::int64_t{0}) + 1;
  });
}

void RZNetworkUsageService::logTCPUsageSize(double size, std::string_view action) {
  logUsage(kNetworkUsageTCPClientKey, size, action);
}

void RZNetworkUsageService::logFileClientUsageSize(double size, std::string_view action) {
  logUsage(kNetworkUsageFileClientKey, size, action);
}

void RZNetworkUsageService::logRZURLUsageSize(double size, std::string_view action) {
  logUsage(kNetworkUsageNSURLKey, size, action);
}

nlohmann::json RZNetworkUsageService::usage() const {
  return state_->channels;
}

}  // namespace tolvan
