/*
 * Provides one process-wide logger that checks its switch before redacting, so a disabled log
 * costs little more than building the message.
 */
#include "frameworks/analytics/OALogger.h"

#include <cstdio>
#include <string>

#include "platform/foundation/Redaction.h"

namespace tolvan {

OALogger& OALogger::sharedInstance() {
  static OALogger* logger = new OALogger();  // used from queues until the process ends
  return *logger;
}

void OALogger::log(std::string_view message) const {
  if (!enableLog()) return;
  const std::string line = "[OrtAnalytics] " + platform::redact(message) + "\n";
  std::fputs(line.c_str(), stderr);
}

}  // namespace tolvan
