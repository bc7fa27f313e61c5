#pragma once
// The testers' switches (test servers, discovery transport, development
// content files, caches, a few display switches), kept in the app group's
// user defaults under "kRZInternalSettingsDictionaryKey".
//
// Closed unless the deployment configuration is a tester one
// ("internalSettings.tester": true): then the switches hold what the stored
// dictionary says and the setters store. Closed, every switch reads NO and
// the setters do nothing, whatever the stored dictionary holds - a file on
// disk can never move the shipped app to other servers.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class UserDefaults;
}

namespace tolvan {

class KWInternalSettings {
 public:
  static constexpr const char* kDictionaryKey = "kRZInternalSettingsDictionaryKey";
  static constexpr const char* kVersionKey = "RZISVersionKey";
  static constexpr const char* kEnableKey = "RZISEnableKey";
  static constexpr const char* kGroupSuite = "group.com.tolvan.quorvalen";

  // The one instance, made on first use from the configuration in force.
  static KWInternalSettings& sharedInstance();
  // Tests: forgets the instance, so the next use reads the configuration and
  // the suite again.
  static void resetSharedInstance();
  // Tests of the tester branches: puts `settings` in place of the instance.
  static void installSharedInstance(std::unique_ptr<KWInternalSettings> settings);

  explicit KWInternalSettings(bool testerConfiguration);

  bool isTesterConfiguration() const { return tester_; }
  bool isEnabled() const;
  void setIsEnabled(bool enabled);

  std::optional<nlohmann::json> settingForKey(const std::string& key) const;
  // A switch by its key: what the stored dictionary says in a tester
  // configuration, else NO (the switches features add for testers,
  // settings/ports/KWTesterSwitches.h); `setSetting(on, key)` stores one.
  bool switchForKey(const std::string& key) const { return boolForKey(key); }
  void setSetting(const nlohmann::json& value, const std::string& key);
  void removeSettingForKey(const std::string& key);
  // Writes the stored value into `out` when there is one; leaves it otherwise.
  void setObject(nlohmann::json& out, const std::string& key) const;

  // The tester screen: shown through the presenter the assembly installs,
  // and only in the tester configuration; null (nothing shown) otherwise.
  using Presenter = std::function<std::shared_ptr<void>()>;
  static void setInternalSettingPresenter(Presenter presenter);
  static std::shared_ptr<void> presentInternalSettingViewController();

  std::optional<nlohmann::json> loadDictionary() const;
  void saveDictionary();
  const nlohmann::json& dictionary() const { return dictionary_; }

#define KW_INTERNAL_SWITCH(getter, setter, key) \
  bool getter() const {                         \
    return boolForKey(key);                     \
  }                                             \
  void setter(bool value) {                     \
    setSetting(value, key);                     \
  }
  KW_INTERNAL_SWITCH(imServerUseTest, setImServerUseTest, "KWUseTestEnv")
  KW_INTERNAL_SWITCH(directTCP, setDirectTCP, "KWDirectTCP")
  KW_INTERNAL_SWITCH(initUseUDP, setInitUseUDP, "KWInitUseUDP")
  KW_INTERNAL_SWITCH(landingConfigUseTest, setLandingConfigUseTest, "KWLandingConfigUseDevURLKey")
  KW_INTERNAL_SWITCH(gamesCacheDisabled, setGamesCacheDisabled, "KWMobileGameCacheDisabledKey")
  KW_INTERNAL_SWITCH(gamesListUseDev, setGamesListUseDev, "KWMobileGameListUseDevKey")
  KW_INTERNAL_SWITCH(fullBannerUseTest, setFullBannerUseTest, "KWFullBannerUserTestServerKey")
  KW_INTERNAL_SWITCH(popupBannerUseTest, setPopupBannerUseTest, "KWPopupBannerUserTestServerKey")
  KW_INTERNAL_SWITCH(fbConnectShowDisconnect, setFbConnectShowDisconnect, "KWFBConnectShowDisconnect")
  KW_INTERNAL_SWITCH(tabConfigUseTest, setTabConfigUseTest, "KWTabConfigUseDevKey")
  KW_INTERNAL_SWITCH(regionLockDisabled, setRegionLockDisabled, "KWRegionLockDisable")
  KW_INTERNAL_SWITCH(reactGameDetailUseDev, setReactGameDetailUseDev, "KWReactGameDetailUseDev")
  KW_INTERNAL_SWITCH(showUserID, setShowUserID, "KWShowUserID")
  KW_INTERNAL_SWITCH(sitesConfigUseTest, setSitesConfigUseTest, "KWSitesConfigUseTest")
  KW_INTERNAL_SWITCH(enableDebugGesture, setEnableDebugGesture, "enableDebugGesture")
  KW_INTERNAL_SWITCH(alwaysShowRebrand, setAlwaysShowRebrand, "alwaysShowRebrand")
  KW_INTERNAL_SWITCH(showForumSortByTimeSection, setShowForumSortByTimeSection, "showForumSortByTimeSection")
  KW_INTERNAL_SWITCH(isOldQuorvalin, setIsOldQuorvalin, "kInternalSettingsOldQuorvalin")
#undef KW_INTERNAL_SWITCH

  bool isGameListTest() const {
    return imServerUseTest() || gamesListUseDev();
  }

 private:
  bool boolForKey(const std::string& key) const;
  std::shared_ptr<platform::UserDefaults> userDefaults() const;

  bool tester_;
  nlohmann::json dictionary_;
};

}  // namespace tolvan
