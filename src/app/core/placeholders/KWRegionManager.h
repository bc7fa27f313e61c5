#pragma once
// Stores the user's and the server's region. The server region the login
// learns is kept across launches (file "com.tolvan.serverregion" in the
// file manager's root folder); the settings feature fills in the rest of the
// regions file.

#include <memory>
#include <optional>
#include <string>

namespace tolvan {

class KWClientStream;
class KWFileManager;

class KWRegionManager {
 public:
  KWRegionManager(KWClientStream& stream, std::shared_ptr<KWFileManager> fileManager);

  const std::optional<std::string>& userRegion() const { return userRegion_; }
  const std::optional<std::string>& serverRegion() const { return serverRegion_; }
  void setUserRegion(std::optional<std::string> region) { userRegion_ = std::move(region); }
  void setServerRegion(std::optional<std::string> region);

  static constexpr const char* kServerRegionFile = "com.tolvan.serverregion";

 private:
  KWClientStream& stream_;
  std::shared_ptr<KWFileManager> fileManager_;
  std::optional<std::string> userRegion_;
  std::optional<std::string> serverRegion_;
};

}  // namespace tolvan
