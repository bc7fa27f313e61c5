#pragma once
// The emoticon pictures of the CDNs: the content CDN's emoticon folder
// ("/zub/resource/emoji/<folder>/<name>.png", where the app fetches an
// emoticon its resources lack) and the region CDN's emoji folder
// ("/mox/resource/emoji/emoj/<name>.png", the chat emoji list's pictures),
// which the live host's emoji ("/emoji/<name>.png") show as well.
// The demo set: "system/cool.png" exists only here, "system/sleepy.png" is
// served with other bytes than the shipped archive's md5 names, and
// "system/surprise.png" is missing (404). Tests may replace or remove files
// and count requests.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

class DevServer;

class EmoticonFiles {
 public:
  static std::shared_ptr<EmoticonFiles> install(DevServer& server);
  static std::shared_ptr<EmoticonFiles> of(const DevServer& server);

  // Paths with their bytes; nullopt removes the file.
  void setFile(const std::string& path, std::optional<std::string> bytes);
  std::optional<std::string> file(const std::string& path) const;
  size_t requestCount(const std::string& path) const;

 private:
  // Path and base64 of every demo file (generated data).
  static const std::vector<std::pair<const char*, const char*>>& defaultFiles();
  std::optional<std::string> serve(const std::string& path);

  mutable std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::map<std::string, size_t> requests_;
};

}  // namespace devserver
