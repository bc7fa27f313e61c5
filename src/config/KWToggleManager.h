#pragma once
// Feature toggles: per feature, the regions it is on in, from a file of the
// content CDN kept by the manager object cache for 300 s at the root (shared
// by every user, separate copies for the live and the test environment) and
// refreshed whenever the app becomes active. A download that fails, or a
// file of the wrong shape, leaves the toggles in force. Region codes compare
// exactly ("sg" does not enable "SG"). Lives as long as the hub; main loop only.
//
// The reference for an HTTP JSON manager: the file is a declarative model
// (KWToggleFile, KW_JSON_SCHEMA), fetched through a typed web service
// (KWToggleWebService, a WebService producer) and bridged once into the
// manager object cache's signal; every callback that runs later holds the
// manager weakly.

#include <memory>
#include <optional>
#include <string>

#include "config/KWToggleFeature.h"
#include "hub/KWManager.h"
#include "hub/KWNonSessionManager.h"
#include "platform/foundation/URL.h"

namespace tolvan {

class KWToggleWebService;

// The forum thread editor offers video upload only when this is on.
inline constexpr const char* kToggleForumVideo = "forum_video";

class KWToggleManager : public KWManager, public KWNonSessionManager {
 public:
  static constexpr double kToggleTimeout = 300;

  explicit KWToggleManager(KWClientStream& stream);
  ~KWToggleManager() override;

  // "/zub/toggles/ios.json" on the content host ("/zub_dev/..." with the test servers).
  std::optional<platform::URL> urlForCurrentEnv() const;
  // "com.tolvan.quorvalen.toggleFeature.v2" (".dev.v2" with the test servers).
  std::string storePathForCurrentEnv() const;
  KWManagerCacheOptions cacheOptionForCurrentEnv();
  // One download of the file, mapped to the toggles.
  rx::Signal<Object> requestToggles();

  // Starts a refresh when the stored copy is older than 300 s and answers the
  // stored copy as it is now (null before the first download).
  std::shared_ptr<const KWToggleFeature> toggleConfig();
  bool isFeatureActive(const std::string& feature);

  void didBecomeActive(Application*) override;

 private:
  std::shared_ptr<KWToggleWebService> service_;
  std::optional<KWManagerCacheOptions> opts_;
  std::string optsPath_;
};

}  // namespace tolvan
