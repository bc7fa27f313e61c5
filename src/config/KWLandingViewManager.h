#pragma once
// The landing game: the game whose portal the app opens at launch, the one
// the user last opened, remembered per region in one root file shared by all
// users ("com.tolvan.landing.gameID.v2"). Older versions kept it per user;
// those files are moved to the root file on the first read and deleted.
// Also runs a deferred landing action once a user session launches the
// messenger, and reminds accounts without user name or password to set them
// up, once per launch and at most once a week per user.
// Lives as long as the hub; main loop only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "config/KWFrontMostPresenter.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "hub/KWNonSessionManager.h"
#include "platform/foundation/URL.h"

namespace tolvan {

class KWNavigator;

inline constexpr const char* kLandingGameFile = "com.tolvan.landing.gameID.v2";
inline constexpr const char* kLandingGameOldestFile = "com.tolvan.landing.gameID";
inline constexpr const char* kAccountReminderFile = "com.tolvan.quorvalen.account.reminder";

// The landing tab file: a tab entry per region.
struct KWLandingViewItem {
  std::string region;
  std::string tab;
  bool force = false;
};
struct KWLandingViewConfig {
  std::vector<KWLandingViewItem> regionArr;
  // Entries that are not objects are left out; a file that is not an object,
  // or whose "regions" is not an array, is an error (client domain, code 2).
  static std::optional<KWLandingViewConfig> fromJSON(const nlohmann::json& file);
};

class KWLandingViewManager : public KWManager, public KWNonSessionManager {
 public:
  using LandingBlock = std::function<void()>;
  static constexpr double kAccountReminderInterval = 604800;  // 7 days

  // The app's navigation (the root UI manager's, read at each use): the
  // screen the reminder is presented on and the set-user-name-or-password
  // step its OK opens. Without one, the key window's top and no step.
  explicit KWLandingViewManager(KWClientStream& stream, KWCurrent<KWNavigator> navigator = {});

  // The landing game of the hub's current region; none when none is remembered.
  std::optional<uint32_t> landingGameID();
  const std::optional<std::string>& landingGameRegion() const { return landingGameRegion_; }
  // Remembers (or, without a game, forgets) the region's game in memory and in the root file.
  void setLandingGameID(std::optional<uint32_t> gameID, const std::optional<std::string>& region);
  void registerGameDetailIDForLanding(uint32_t gameID, const std::string& region);
  // Forgets the in-memory game only; the next read loads the files again.
  void clearLandingGame();

  void setCustomLandingBlock(LandingBlock block) { landingBlock_ = std::move(block); }
  bool hasLandingBlock() const { return static_cast<bool>(landingBlock_); }
  void didLaunchMessenger(Application*) override;
  // A logout drops the kept landing block (a request kept for after the
  // sign-in must not open for whoever signs in later), except the guest's
  // logout that is part of a sign-in.
  void willLogout() override;

  // Launch navigation: arms the account reminder for the user of this launch.
  bool appLaunchHandleAppDidFinishLaunchingWithOptions(const nlohmann::json& options);
  // Called once the current user's account information has arrived.
  void showAccountAlertIfNeeded();

  // "/zub/landing_tab/landing.json" on the content host ("/zub_dev/..." with
  // the landing test setting). The launch does not fetch it.
  std::optional<platform::URL> landingViewURLForCurrentEnv() const;
  rx::Signal<KWLandingViewConfig> requestLandingViewConfig();

 protected:
  // The game list's ids (the game manager's catalogue); the oldest landing
  // file's game is kept only when it is listed.
  virtual std::vector<uint32_t> gameIDArr();
  // The current user's user-name plus password quota; none without a user.
  virtual std::optional<int64_t> currentUserAccountQuota();
  // The reminder's OK: the set-user-name-or-password step.
  virtual void navigateToSetUsernamePassword();

 private:
  nlohmann::json loadRegionMap(bool fromUserDisk);
  void writeRootMap(const nlohmann::json& map);

  std::optional<uint32_t> landingGameID_;
  std::optional<std::string> landingGameRegion_;
  LandingBlock landingBlock_;
  KWCurrent<KWNavigator> navigator_;
  bool shouldShowAccountAlert_ = false;
  uint64_t accountAlertUser_ = 0;
};

}  // namespace tolvan
