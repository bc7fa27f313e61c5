/*
 * Formats each logged message through KWLog and then only counts it: the counter rises by one per
 * message and the text is dropped.
 */
#include "util/KWRemoteLog.h"

#include "util/KWLog.h"

namespace tolvan {

KWRemoteLog::KWRemoteLog(std::string deviceID, UserIDGetter userID)
    : deviceID_(std::move(deviceID)), userID_(std::move(userID)) {
  connectSocket();
}

void KWRemoteLog::connectSocket() {}

void KWRemoteLog::log(std::string_view format, const std::vector<std::string>& args) {
  sendLogMessage(KWLog::formatMessage(format, args));
}

void KWRemoteLog::sendLogMessage(const std::string&) {
  ++built_;
}

}  // namespace tolvan
