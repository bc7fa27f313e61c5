/*
 * Carries out what the settings screens ask for by passing it on to the hub's UI manager, its
 * routes or its script manager. The hub is held weakly and looked up again on each call, so a
 * request that comes after the hub is gone ends quietly with null, false or an empty string. New
 * pages from here go through the front-most navigation controller, and feedback first chooses
 * between a web page and the form by region.
 */
#include "settings/module/KWSettingsScreenBinding.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "contacts/screens/KWBlacklistUserListViewController.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/NavigationController.h"
#include "ports/KWAccountRoutes.h"
#include "ports/KWWebRoutes.h"
#include "scriptui/KWReactManager.h"
#include "settings/module/KWSignupStepScreens.h"
#include "settings/screens/KWFeedbackViewController.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "ui/language/KWLanguage.h"
#include "util/KWInternalSettings.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

using UIManagerPtr = std::shared_ptr<KWUIManager>;

// The UI manager of the hub, while both live.
UIManagerPtr uiOf(const std::weak_ptr<KWClientStream>& weak) {
  // The lock on the hub ends on return; the shared pointer handed back keeps the UI manager itself
  // alive for the caller's work.
  auto hub = weak.lock();
  return hub ? hub->manager<KWUIManager>() : nullptr;
}

// The regions whose feedback goes to the support site rather than the form.
std::optional<std::string> supportSiteForRegion(const std::string& region) {
  // A region outside these five gives no site, which sends the caller to the form.
  if (region != "VN" && region != "TW" && region != "SG" && region != "MY" && region != "PH")
    return std::nullopt;
  const auto config = platform::Configuration::current();
  // VN alone has a separate site for the test server. Otherwise the region completes the key: SG
  // reads "feedback.supportSite.SG", and the default address ends in SG too.
  if (region == "VN" && KWInternalSettings::sharedInstance().imServerUseTest())
    return config->string("feedback.supportSiteTestVN", "https://support-test.tolvan.test/vn");
  return config->string("feedback.supportSite." + region, "https://support.tolvan.test/" + region);
}

}  // namespace

void KWSettingsScreenBinding::pushOnFrontMost(std::shared_ptr<platform::ui::ViewController> screen) {
  auto* nav = frontMostNavigationController();
  // With no navigation controller in front, the screen is dropped unseen.
  if (nav) nav->pushViewController(std::move(screen), true);
}

void KWSettingsScreenBinding::resetRootViewController() {
  if (auto ui = uiOf(hub_)) ui->resetRootViewController();
}

// The pointer is not owned and may be null. Use it at once rather than keep it, since nothing here
// holds the controller alive.
platform::ui::NavigationController* KWSettingsScreenBinding::frontMostNavigationController() {
  auto ui = uiOf(hub_);
  return ui ? ui->frontMostNavigationController() : nullptr;
}

platform::ui::ViewController* KWSettingsScreenBinding::frontMostPresentedViewController() {
  auto ui = uiOf(hub_);
  return ui ? ui->frontMostPresentedViewController() : nullptr;
}

void KWSettingsScreenBinding::enableDebugGesture(bool enable) {
  if (auto ui = uiOf(hub_)) ui->enableDebugGesture(enable);
}

bool KWSettingsScreenBinding::pushSignupStep(const std::string& step) {
  // A null controller is passed on as it is; pushSignupStepScreen checks for it and answers false.
  return pushSignupStepScreen(frontMostNavigationController(), KWScreenContext::of(hub_), step);
}

void KWSettingsScreenBinding::navigateToSetUsernamePassword() {
  // No caller waits for the outcome, so the navigation's result is subscribed to here without
  // handlers.
  if (auto ui = uiOf(hub_)) kw_subscribeEmpty(ui->navigate(kKWSetUsernamePasswordRoute));
}

void KWSettingsScreenBinding::navigateToWebPage(const std::string& url) {
  auto ui = uiOf(hub_);
  if (auto page = ui ? ui->routes().makeScreen(kKWWebPageRoute, {.url = url}) : nullptr)
    pushOnFrontMost(page);
}

void KWSettingsScreenBinding::navigateToFeedbackVC() {
  auto hub = hub_.lock();
  if (!hub) return;
  if (auto site = supportSiteForRegion(hub->region())) {
    auto ui = uiOf(hub_);
    auto page =
        ui ? ui->routes().makeScreen(kKWWebPageRoute,
                                     {.url = *site, .preferUIWebView = true, .useURLAsFallbackTitle = false})
           : nullptr;
    if (page) {
      // The page was told not to show its URL as a title, so it gets one here, before it is
      // pushed.
      page->setTitle(localizedPhraseForKey("ky_title_feedback"));
      pushOnFrontMost(page);
    }
    // Returns even if no page could be made: a region with a support site does not fall back to
    // the form.
    return;
  }
  pushOnFrontMost(KWViewController::make<KWFeedbackViewController>(hub->screenContext()));
}

std::shared_ptr<platform::ui::ViewController> KWSettingsScreenBinding::makeBlacklistScreen() {
  return KWViewController::make<KWBlacklistUserListViewController>(KWScreenContext::of(hub_));
}

// The testers' "Bundle Version" and "Bundle URL" rows: what a new bridge runs.
std::string KWSettingsScreenBinding::scriptBundleVersion() {
  auto hub = hub_.lock();
  auto react = hub ? hub->manager<KWReactManager>() : nullptr;
  // Empty when the hub is gone or has no script manager, so the row has a string to show either
  // way.
  return react ? react->bundleVersion() : std::string();
}

std::string KWSettingsScreenBinding::scriptBundleURL() {
  auto hub = hub_.lock();
  auto react = hub ? hub->manager<KWReactManager>() : nullptr;
  return react ? react->bundleURL().absoluteString() : std::string();
}

}  // namespace tolvan
