#pragma once
// Keeps the splash and pop-up banner files of the region fresh, stores the
// banner pictures, decides which banner is due and asks the UI stack to show
// it. Lives as long as the hub; the launch router holds it as its banner
// delegate (shown at launch and on return from the background, removed before
// an opened URL is handled, enabled again in the background).
//
// One last-seen memo per kind stands for every banner of that kind within a
// run, so one showing holds back the others until the game changes; the
// per-banner stores carry the dates across launches. Main loop only.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "deeplink/KWBannerConfig.h"
#include "hub/KWAppLaunchNavigationDelegate.h"
#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "platform/foundation/Bytes.h"

namespace tolvan {

class KWBannerHost;

class KWFullBannerManager : public KWManager,
                            public KWNonSessionManager,
                            public KWAppLaunchNavigationDelegate {
 public:
  // Stored files are served without a refresh for this long.
  static constexpr double kConfigTimeout = 300;

  explicit KWFullBannerManager(KWClientStream& stream);
  ~KWFullBannerManager() override;

  // The assembly's downloads and UI stack; without one no banner is shown.
  void setHost(std::shared_ptr<KWBannerHost> host);

  // --- Launch delegate -------------------------------------------------------------------------
  bool appLaunchHandleShowingBanner() override;
  std::optional<rx::Signal<rx::Unit>> appLaunchHandleRemoveBanners() override;
  void appLaunchEnableBanners() override { disableShowBanner_ = false; }

  bool presentFullBanner();
  bool presentPopupItemIfNeeded();
  bool disableShowBanner() const { return disableShowBanner_; }

  // --- Life-cycle events -------------------------------------------------------------------
  void didEnterBackground(Application*) override;
  void didChangeGame() override;

  // --- Where things live (region and test switches read on every call) -----------------
  std::string bannerConfigPathForCurrentEnv() const;       // "/zub/ad_banner/splash_banner_sg.json"
  std::string popupBannerConfigPathForCurrentEnv() const;  // "/zub/ad_banner/popup_banner_sg.json"
  std::string bannerConfigStorePathForCurrentEnv() const;  // "com.quorvalen.fullbanner_sg.v4"
  std::string popupBannerConfigStorePathForCurrentEnv() const;
  // The stored picture of a banner, when there is one.
  std::optional<std::filesystem::path> imagePathForBannerURL(const std::string& bannerURL) const;

  // The address a tap on a banner opens: the deep link when set, else the web
  // link; only http(s) or the app's own deep links, anything else is refused.
  static std::optional<std::string> tapTarget(const std::string& deeplinkURL, const std::string& redirectURL);

  // The stored copies in use (nothing before the first good file).
  const std::optional<KWFullBannerConfig>& cachedConfig();
  const std::optional<KWPopupBannerConfig>& cachedPopupConfig();

  // Refreshes the stale files (each at most once every kConfigTimeout).
  void refreshConfigs();

 private:
  struct Stored;
  bool shouldShowItem(const KWBannerItemBase& item, bool popup, double now);
  std::optional<double> lastSeen(const std::string& bannerURL, bool popup);
  void setLastSeen(double date, const std::string& bannerURL, bool popup);
  void downloadAndSaveBanner(const std::string& bannerURL);
  void refresh(bool popup);
  void loadStored(bool popup);
  void writeFile(const std::filesystem::path& path, platform::Bytes bytes, std::function<void()> done = {});
  std::optional<platform::Bytes> readFile(const std::filesystem::path& path);

  std::shared_ptr<KWBannerHost> host_;
  std::unique_ptr<Stored> stored_;
  std::optional<double> lastSeen_;
  std::optional<double> popupLastSeen_;
  bool disableShowBanner_ = false;
};

}  // namespace tolvan
