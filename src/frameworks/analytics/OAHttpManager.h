#pragma once
// The uploader: POSTs a JSON body to the collector, gzip-compressed when asked.

#include <functional>
#include <string>

#include "platform/foundation/Bytes.h"

namespace tolvan {

class OALogger;

class OAHttpManager {
 public:
  explicit OAHttpManager(std::string url);

  const std::string& URL() const { return url_; }

  // Sends from any thread; `completion` runs once on the main loop, with true
  // exactly when the collector answered 200.
  void postJSONData(std::string json, bool compress, std::function<void(bool)> completion) const;

  // Whole-buffer gzip (deflate, 15-bit window, gzip wrapper, memory level 8,
  // default strategy and level). Empty input, or input that already starts
  // with the gzip magic bytes, is returned as it is.
  static platform::Bytes gzipped(std::string_view data);

 private:
  std::string url_;
  OALogger& logger_;
};

}  // namespace tolvan
