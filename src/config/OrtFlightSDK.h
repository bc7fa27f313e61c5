#pragma once
// A small update kit: each time the app becomes active (at most once an hour
// after the user answered its prompt) it asks the publisher's update service
// for the newest build, tells its delegate when that build is newer than the
// running one, and shows a system alert that offers to open its install
// link. Nothing starts it at launch; it runs only after start().
//
// Safe forms: the service is asked over https, its access token is the
// configuration's "keys.updateServiceAccessToken", a reply is fully parsed
// before any alert is built, and the install link is opened only when it is
// a store ("itms-apps") or https link.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Disposable.h"
#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"

namespace tolvan {

// The newest build as the update service describes it.
class AppInfo {
 public:
  AppInfo(std::string name, std::string version, std::string itmsLink)
      : name_(std::move(name)), version_(std::move(version)), itmsLink_(std::move(itmsLink)) {}
  // From {"name", "version", "link"}, all texts; none otherwise.
  static std::shared_ptr<AppInfo> fromDictionary(const nlohmann::json& dictionary);

  const std::string& name() const { return name_; }
  const std::string& version() const { return version_; }
  const std::string& itmsLink() const { return itmsLink_; }

 private:
  std::string name_;
  std::string version_;
  std::string itmsLink_;
};

// The kit's errors: domain "OFError", code 0 (the URL string is invalid) or 1 (parsing failed).
enum class OFError { InvalidUrlStringError = 0, DataParsingError = 1 };
inline constexpr const char* kOFErrorDomain = "OFError";
platform::Error makeOFError(OFError error);

class OrtFlightSDK;

class OrtFlightSDKDelegate {
 public:
  virtual ~OrtFlightSDKDelegate() = default;
  virtual void didFindNewVersion(OrtFlightSDK& sdk, const AppInfo& info) = 0;
  virtual void didFailWithError(OrtFlightSDK& sdk, const platform::Error& error) = 0;
};

class OrtFlightSDK : public std::enable_shared_from_this<OrtFlightSDK> {
 public:
  static constexpr const char* kOrtFlightAcceptedDate = "OrtFlightSDKAcceptedDate";
  static constexpr const char* kOrtFlightRejectedDate = "OrtFlightSDKRejectedDate";
  static constexpr double kAcceptedInterval = 3600;
  static constexpr double kRejectedInterval = 3600;
  static constexpr const char* kLatestPath = "/api/v1/latest_tolvan";

  // Makes a new instance the shared one (replacing an earlier one), loads the
  // two answer dates and listens for the app becoming active. Without an
  // identifier: the app's bundle identifier.
  static std::shared_ptr<OrtFlightSDK> startWithBundleId(const std::string& bundleId);
  static std::shared_ptr<OrtFlightSDK> start();
  static std::shared_ptr<OrtFlightSDK> shared();
  // Forgets the shared instance (tests).
  static void resetShared();

  explicit OrtFlightSDK(std::string bundleId);  // use the start operations
  ~OrtFlightSDK();

  // "https://<update service host>"; none without a configured host.
  static std::optional<std::string> serverURL();

  void setDelegate(std::weak_ptr<OrtFlightSDKDelegate> delegate) { delegate_ = std::move(delegate); }
  bool canShowPopup() const { return canShowPopup_; }
  void setCanShowPopup(bool show) { canShowPopup_ = show; }
  const std::string& bundleId() const { return bundleId_; }
  const std::shared_ptr<platform::ui::AlertController>& alertController() const { return alertController_; }
  platform::WallTime acceptedDate() const { return acceptedDate_; }
  platform::WallTime rejectedDate() const { return rejectedDate_; }

  // Checks when both answers are at least an hour away from now.
  void didBecomeActive();
  // The request and its reply, without the waiting periods.
  void checkForUpdate();
  // Requests sent and replies handled (whatever came of them), for tests to wait on.
  size_t checksStarted() const { return checksStarted_; }
  size_t repliesHandled() const { return repliesHandled_; }
  // Main loop: the prompt for a newer build (nothing while one is showing).
  void showNewVersion(const AppInfo& info);

 private:
  void loadDates();
  void saveDates();
  std::shared_ptr<OrtFlightSDKDelegate> delegate() const { return delegate_.lock(); }
  void answered(bool accepted, const std::string& link);

  std::string bundleId_;
  std::weak_ptr<OrtFlightSDKDelegate> delegate_;
  bool canShowPopup_ = true;
  std::shared_ptr<platform::ui::AlertController> alertController_;
  std::shared_ptr<platform::ui::Window> alertWindow_;
  // The window that was key before the prompt: it is key again after it.
  std::weak_ptr<platform::ui::View> previousKeyWindow_;
  platform::WallTime acceptedDate_;
  platform::WallTime rejectedDate_;
  platform::Subscription becomeActive_;
  size_t checksStarted_ = 0;
  size_t repliesHandled_ = 0;
};

}  // namespace tolvan
