#include "live/qos/TVQoSManager.h"

#include <string>

#include "live/qos/TVQoSWebService.h"
#include "platform/foundation/URL.h"

namespace tolvan {

namespace {

// Only the stream's host name: a sample that carries a whole stream address
// (with its path, query or credentials) must not send them on.
std::string hostOnly(const std::string& domain) {
  std::string host = domain;
  if (auto url = platform::URL::parse(domain); url && !url->host().empty()) host = url->host();
  if (auto cut = host.find_first_of("/?#@ "); cut != std::string::npos) host.resize(cut);
  if (host.size() > TVQoSManager::kMaxDomainLength) host.resize(TVQoSManager::kMaxDomainLength);
  return host;
}

}  // namespace

TVQoSManager::TVQoSManager(KWClientStream& stream, std::function<bool()> useTestServers)
    : KWManager(stream, "TVQoSManager"),
      webService_(std::make_shared<TVQoSWebService>(std::move(useTestServers))) {}

TVQoSManager::~TVQoSManager() = default;

TVQoSReportParams TVQoSManager::reportFor(uint64_t channelID, uint64_t userID, const KWStreamQoSInfo& info) {
  TVQoSReportData data;
  data.timestamp = std::to_string(info.startTime);
  data.domain = hostOnly(info.domain);
  data.resolution = info.resolution;
  data.lag = info.lag;
  data.startDelay = info.startDelay;
  data.ret = info.notReadyToPlay() ? TVQoSReturnCodeLoadTooSlow : TVQoSReturnCodeSuccess;
  TVQoSReportParams params;
  params.channelID = std::to_string(channelID);
  params.userID = std::to_string(userID);
  params.network = info.networkType.substr(0, kMaxNetworkLength);
  params.data = {std::move(data)};
  return params;
}

void TVQoSManager::addReport(uint64_t channelID, uint64_t userID, const KWStreamQoSInfo& qosInfo) {
  const auto now = platform::clock().now();
  while (!recent_.empty() && now - recent_.front() >= std::chrono::minutes(1)) recent_.pop_front();
  if (recent_.size() >= kMaxReportsPerMinute) return;
  recent_.push_back(now);
  // The outcome is not looked at: a failure or time-out changes nothing.
  webService_->sendReport(reportFor(channelID, userID, qosInfo)).start().detach();
}

}  // namespace tolvan
