/*
 * Fetches the alert file after each user-session set-up and decides whether to show an update
 * prompt. The path runs from requestConfig through setCurrentConfig and processConfig to
 * buildNewUpdateNotif, and each step can end it quietly: alerts switched off, region not listed,
 * version not newer, cool-down still running. The time of the last prompt is kept in the user
 * settings, so the cool-down carries over between runs.
 */
#include "config/KWAlertConfigManager.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "config/KWContentHost.h"
#include "config/KWFrontMostPresenter.h"
#include "config/KWUpdateAlertTextView.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Application.h"
#include "ports/KWUserSettingsStore.h"
#include "ui/ports/KWNavigator.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWAnalyticsService.h"
#include "util/KWErrorUtility.h"
#include "util/KWVersionComparison.h"
#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"
#include "webapi/KWWebService.h"

namespace tolvan {
namespace {

// An empty text is refused, and only ASCII digits pass, whatever the locale.
bool allDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

double secondsSince1970(platform::WallTime t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

// A tap of the alert, recorded by the analytics of the manager's hub (the
// alert may outlive the hub).
void logTap(const std::weak_ptr<KWAnalyticsService>& analytics, const std::string& description) {
  if (auto service = analytics.lock()) service->logTapWithDesc(description);
}

}  // namespace

KWAlertConfigManager::KWAlertConfigManager(KWClientStream& stream, KWCurrent<KWNavigator> navigator,
                                           std::shared_ptr<KWUserSettingsStore> settings)
    : KWManager(stream, "KWAlertConfigManager"),
      navigator_(std::move(navigator)),
      settings_(std::move(settings)) {}

// Kept out of the constructor because weakSelf needs a manager already owned by a shared_ptr. Each
// call adds a subscription, so a second start would check twice per session.
void KWAlertConfigManager::start() {
  stream().didSetupUserSession().subscribe(lifetime_, [weak = platform::weakSelf(this)](const rx::Unit&) {
    if (auto me = weak.lock()) me->checkForUpdateIgnoringCooldown(false);
  });
}

KWAlertConfigManager::~KWAlertConfigManager() = default;

// The same file name serves both environments; the test-server switch picks the folder, and the
// result is empty when no URL can be made.
std::optional<platform::URL> KWAlertConfigManager::URLForCurrentEnv() {
  return KWContentHost::urlForPath(KWContentHost::envPath(KWContentHost::imServerUseTest(), "v_i/v.json"));
}

rx::Signal<KWAlertConfigItem> KWAlertConfigManager::requestConfig() {
  auto url = URLForCurrentEnv();
  auto service = stream().webService();
  // A missing URL or web service comes back as an error signal, so subscribers have one path for
  // failures.
  if (!url || !service) return rx::Signal<KWAlertConfigItem>::error(KWErrorUtility::nilParamError());
  // The service is held weakly inside the callback, so a pending request doesn't keep it alive.
  std::weak_ptr<KWWebServiceCore> weakService = service;
  return service->requestGETJSONWithURL(*url, nlohmann::json::object())
      .flattenMap([weakService](const nlohmann::json& body) -> rx::Signal<KWAlertConfigItem> {
        auto item = KWAlertConfigItem::fromJSON(body);
        if (auto* error = std::get_if<platform::Error>(&item)) {
          // A file of the wrong shape is reported to the web service as well as passed on, since
          // the request itself succeeded and the service knows of no failure.
          if (auto s = weakService.lock()) s->handleError(*error);
          return rx::Signal<KWAlertConfigItem>::error(*error);
        }
        return rx::Signal<KWAlertConfigItem>::just(std::get<KWAlertConfigItem>(std::move(item)));
      });
}

void KWAlertConfigManager::checkForUpdateIgnoringCooldown(bool ignoreCooldown) {
  // No retry: the next user-session set-up asks again.
  requestConfig().subscribe(
      lifetime_,
      [weak = platform::weakSelf(this), ignoreCooldown](const KWAlertConfigItem& fetched) {
        auto me = weak.lock();
        if (!me) return;
        KWAlertConfigItem item = fetched;
        // Only this copy of the item changes: the cool-down becomes 0 hours, while the switch,
        // region and version rules still apply.
        if (ignoreCooldown) item.coolDownTime = 0;
        me->setCurrentConfig(std::move(item));
      },
      [](const platform::Error&) {});
}

void KWAlertConfigManager::setCurrentConfig(KWAlertConfigItem item) {
  currentConfig_ = std::move(item);
  // Works on the stored copy, since the parameter has been moved from.
  processConfig(*currentConfig_);
}

void KWAlertConfigManager::processConfig(const KWAlertConfigItem& item) {
  if (!item.enabled) return;
  // No list means every region, an empty list means none. The match is exact, including case,
  // unlike the change-log lookup, which upper-cases the region.
  if (item.enabledForRegions) {
    const auto& regions = *item.enabledForRegions;
    if (std::find(regions.begin(), regions.end(), stream().region()) == regions.end()) return;
  }
  buildNewUpdateNotif(item);
}

// Builds the store link from a numeric ID: "123" gives the path "/app/id123" on the configured
// live host. Digits only, so nothing else from the file gets into the path. A missing ID,
// configuration or host gives no link.
std::optional<std::string> KWAlertConfigManager::appStoreLink(const std::optional<std::string>& appStoreId) {
  if (!appStoreId || !allDigits(*appStoreId)) return std::nullopt;
  auto configuration = platform::Configuration::current();
  auto store = configuration ? configuration->service(platform::Environment::Live, "appStore") : std::nullopt;
  if (!store || store->host.empty()) return std::nullopt;
  auto url = platform::URL::make("itms-apps", store->host, std::nullopt, "/app/id" + *appStoreId);
  if (!url) return std::nullopt;
  return url->absoluteString();
}

// Asks for a host and one of two schemes, so a link of another kind is never handed to the system
// to open.
bool KWAlertConfigManager::isOpenableUpdateLink(const std::string& link) {
  auto url = platform::URL::parse(link);
  return url && !url->host().empty() && (url->scheme() == "itms-apps" || url->scheme() == "https");
}

std::string KWAlertConfigManager::runningVersion() const {
  return platform::AppInfo::current().shortVersion;
}

// Returns the alert it presented, or null when none is due.
std::shared_ptr<KWAlertViewController> KWAlertConfigManager::buildNewUpdateNotif(
    const KWAlertConfigItem& item) {
  if (!item.latestVersion || !item.latestVersion->bundleVersion) return nullptr;
  const std::string latest = *item.latestVersion->bundleVersion;
  const std::string running = runningVersion();
  if (kw_compareVersions(latest, running) <= 0) return nullptr;
  // With 2.1 running and 2.3 the latest, a limit of 2.2 forces the update and removes the "later"
  // button. A limit of 2.1 doesn't, because the comparison is strict.
  const bool forced = item.mustUpdateForVersionLessThan &&
                      kw_compareVersions(*item.mustUpdateForVersionLessThan, running) > 0;

  auto body = std::make_shared<KWUpdateAlertTextView>();
  body->setDesiredWidth(KWAlertViewController::contentWidth());
  const std::string title = formatPhrase(localizedPhrase("ky_alert_zub_version_update"), {latest});
  body->setTitle(title);
  const std::string language = stream().locale().value_or("");
  body->setChangelog(item.changelogForLang(language, stream().region()).value_or(""));
  // The custom body is used only when there is a change log to show; otherwise the title alone
  // becomes a plain message.
  auto alert = body->changelog().empty() ? KWAlertViewController::alertWithMessage(title)
                                         : KWAlertViewController::alertWithCustomView(body);

  const auto link = appStoreLink(item.latestVersion->appStoreId);
  // A weak pointer, as the button handlers live as long as the alert and must not hold the
  // service.
  std::weak_ptr<KWAnalyticsService> analytics = stream().analytics();
  if (!forced)
    alert->addButtonTitleWithTitle(localizedPhrase("ky_label_later"),
                                   [analytics] { logTap(analytics, "new_version_later"); });
  alert->addButtonTitleWithTitle(localizedPhrase("ky_label_update"), [link, analytics] {
    logTap(analytics, "new_version_update");
    // Without a link the tap is only logged.
    if (link && isOpenableUpdateLink(*link)) platform::ui::Application::shared().openURL(*link);
  });

  const auto now = platform::clock().now();
  if (settings_) {
    const nlohmann::json last = settings_->objectForKeyedSubscript(kKWLastVersionAlertKey);
    // No number is stored before the first prompt, and then no waiting applies.
    if (last.is_number()) {
      const double since = secondsSince1970(now) - last.get<double>();
      // The file gives hours, the stamps are seconds: 24 hours make 86400, so a prompt shown 80000
      // seconds ago still blocks this one.
      if (since < item.coolDownTime * 60 * 60) return nullptr;
    }
    // Stamped only once a prompt is due, so checks that end earlier don't restart the cool-down.
    settings_->setObject(secondsSince1970(now), kKWLastVersionAlertKey);
    settings_->save();
  }
  KWFrontMostPresenter::present(alert, kwFrontMostOf(navigator_.get()));
  return alert;
}

}  // namespace tolvan
