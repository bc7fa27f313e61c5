#pragma once
// Stores the user's and the server's region. The settings feature fills in
// the regions file; until then both live in memory.

#include <memory>
#include <optional>
#include <string>

namespace tolvan {

class KWClientStream;
class KWFileManager;

class KWRegionManager {
 public:
  KWRegionManager(KWClientStream& stream, std::shared_ptr<KWFileManager> fileManager)
      : stream_(stream), fileManager_(std::move(fileManager)) {}

  const std::optional<std::string>& userRegion() const { return userRegion_; }
  const std::optional<std::string>& serverRegion() const { return serverRegion_; }
  void setUserRegion(std::optional<std::string> region) { userRegion_ = std::move(region); }
  void setServerRegion(std::optional<std::string> region) { serverRegion_ = std::move(region); }

 private:
  KWClientStream& stream_;
  std::shared_ptr<KWFileManager> fileManager_;
  std::optional<std::string> userRegion_;
  std::optional<std::string> serverRegion_;
};

}  // namespace tolvan
