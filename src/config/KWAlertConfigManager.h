#pragma once
// Version alerts: after every set-up of a user session (never for guests) the
// version alert file is fetched from the content CDN over https, and when
// the running version is older than the newest one, in an enabled region and
// outside this user's cool-down, the update prompt is shown over the
// front-most screen: the change log (or a plain message), a "later" button
// unless the update is forced, and an "update" button that opens the store
// page. The store id in the link is digits only, and only a store or https
// link is ever opened. A file that fails to parse builds no prompt.
// Replaced with every session; main loop only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "config/KWAlertConfigItem.h"
#include "config/KWFrontMostPresenter.h"
#include "hub/KWManager.h"
#include "hub/KWManagerRegistry.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/URL.h"

namespace tolvan {

class KWAlertViewController;
class KWNavigator;
class KWUserSettingsStore;

inline constexpr const char* kKWLastVersionAlertKey = "kKWLastVersionAlertKey";

class KWAlertConfigManager : public KWManager {
 public:
  // The app's navigation (the root UI manager's, read at each use), whose
  // front-most screen the prompt is presented on (none: the key window's
  // top), and the signed-in user's settings, where the cool-down is kept
  // (none: no cool-down).
  explicit KWAlertConfigManager(KWClientStream& stream, KWCurrent<KWNavigator> navigator = {},
                                std::shared_ptr<KWUserSettingsStore> settings = nullptr);
  ~KWAlertConfigManager() override;
  // Checks again with each new session (see KWManager::make).
  void start() override;

  // "/zub/v_i/v.json" on the content host, over https ("/zub_dev/..." with the test servers).
  static std::optional<platform::URL> URLForCurrentEnv();
  // The file mapped to an item; a mapping error passes through the web
  // service's error handler and fails the signal.
  rx::Signal<KWAlertConfigItem> requestConfig();

  void checkForUpdateIgnoringCooldown(bool ignoreCooldown);
  const std::optional<KWAlertConfigItem>& currentConfig() const { return currentConfig_; }
  void setCurrentConfig(KWAlertConfigItem item);
  void processConfig(const KWAlertConfigItem& item);
  // Builds the prompt and, outside the cool-down, presents it; null when no
  // prompt is due.
  std::shared_ptr<KWAlertViewController> buildNewUpdateNotif(const KWAlertConfigItem& item);

  // "itms-apps://<store host>/app/id<digits>"; none unless the id is all digits.
  static std::optional<std::string> appStoreLink(const std::optional<std::string>& appStoreId);
  // Only the store's scheme or https.
  static bool isOpenableUpdateLink(const std::string& link);

 protected:
  // The running app's short version.
  virtual std::string runningVersion() const;

 private:
  KWCurrent<KWNavigator> navigator_;
  std::shared_ptr<KWUserSettingsStore> settings_;
  std::optional<KWAlertConfigItem> currentConfig_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
