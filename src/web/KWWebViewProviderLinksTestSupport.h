#pragma once
// Test-only: the page links of the web tests, which write down what the
// page asked for ("window:URL", "deeplink:URL", "time:URL") and open nothing.

#include <string>
#include <vector>

#include "web/KWWebViewProviderLinks.h"

namespace tolvan::testing {

class KWWebTestLinks : public KWWebViewProviderLinks {
 public:
  void openNewWindow(const std::string& url) override { asked.push_back("window:" + url); }
  void handleDeeplink(const std::string& url) override { asked.push_back("deeplink:" + url); }
  void logLoadTime(const std::string& url, platform::WallTime, platform::WallTime) override {
    asked.push_back("time:" + url);
  }

  std::vector<std::string> asked;
};

}  // namespace tolvan::testing
