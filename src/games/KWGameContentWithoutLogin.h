#pragma once
// Whether some game content can be shown to a user who is not logged in, as
// the app's resources say it until the game content manager downloads the
// region's content info: the resource "gamelist.ccms_info.<region>.json"
// lists the region's games, and a game's portal configuration
// ("portal.<region>.<game id>.json") has content for guests when one of its
// tabs, or of their subtabs, does not require login. The login screen offers
// the guest entry on this answer. Missing or malformed files answer no.

#include <cstdint>
#include <filesystem>
#include <string>

namespace tolvan {

class KWGameContentWithoutLogin {
 public:
  // `resources` is the folder of the app's resources.
  explicit KWGameContentWithoutLogin(std::filesystem::path resources) : resources_(std::move(resources)) {}

  bool hasGameContentWithoutLoginForGame(const std::string& region, uint32_t gameID) const;
  bool hasGameContentWithoutLogin(const std::string& region) const;

 private:
  std::filesystem::path resources_;
};

}  // namespace tolvan
