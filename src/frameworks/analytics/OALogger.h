#pragma once
// The library's console log, off by default. Lines pass through the shared
// redaction before they are printed.

#include <atomic>
#include <string_view>

namespace tolvan {

class OALogger {
 public:
  static OALogger& sharedInstance();
  bool enableLog() const { return enabled_.load(); }
  void setEnableLog(bool enable) { enabled_.store(enable); }
  // Prints "[OrtAnalytics] <message>" when enabled.
  void log(std::string_view message) const;

 private:
  std::atomic<bool> enabled_{false};
};

}  // namespace tolvan
