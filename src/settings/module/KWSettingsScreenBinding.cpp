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
#include "settings/screens/KWSettingsScreenServices.h"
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
  auto hub = weak.lock();
  return hub ? hub->manager<KWUIManager>() : nullptr;
}

// The regions whose feedback goes to the support site rather than the form.
std::optional<std::string> supportSiteForRegion(const std::string& region) {
  if (region != "VN" && region != "TW" && region != "SG" && region != "MY" && region != "PH")
    return std::nullopt;
  const auto config = platform::Configuration::current();
  if (region == "VN" && KWInternalSettings::sharedInstance().imServerUseTest())
    return config->string("feedback.supportSiteTestVN", "https://support-test.tolvan.test/vn");
  return config->string("feedback.supportSite." + region, "https://support.tolvan.test/" + region);
}

void pushOnFrontMost(const std::weak_ptr<KWClientStream>& weak,
                     std::shared_ptr<platform::ui::ViewController> screen) {
  auto ui = uiOf(weak);
  auto* nav = ui ? ui->frontMostNavigationController() : nullptr;
  if (nav) nav->pushViewController(std::move(screen), true);
}

}  // namespace

std::shared_ptr<KWSettingsScreenServices> makeSettingsScreenServices(
    const std::weak_ptr<KWClientStream>& weak) {
  auto services = std::make_shared<KWSettingsScreenServices>();
  services->resetRootViewController = [weak] {
    if (auto ui = uiOf(weak)) ui->resetRootViewController();
  };
  services->frontMostNavigationController = [weak]() -> platform::ui::NavigationController* {
    auto ui = uiOf(weak);
    return ui ? ui->frontMostNavigationController() : nullptr;
  };
  services->frontMostPresentedViewController = [weak]() -> platform::ui::ViewController* {
    auto ui = uiOf(weak);
    return ui ? ui->frontMostPresentedViewController() : nullptr;
  };
  services->enableDebugGesture = [weak](bool enable) {
    if (auto ui = uiOf(weak)) ui->enableDebugGesture(enable);
  };
  services->pushSignupStep = [weak](const std::string& step) {
    auto ui = uiOf(weak);
    auto hub = weak.lock();
    return pushSignupStepScreen(ui ? ui->frontMostNavigationController() : nullptr,
                                hub ? hub->screenContext() : KWScreenContext(), step);
  };
  services->navigateToSetUsernamePassword = [weak] {
    if (auto ui = uiOf(weak)) kw_subscribeEmpty(ui->navigate(kKWSetUsernamePasswordRoute));
  };
  services->navigateToWebPage = [weak](const std::string& url) {
    auto ui = uiOf(weak);
    if (auto page = ui ? ui->routes().makeScreen(kKWWebPageRoute, {.url = url}) : nullptr)
      pushOnFrontMost(weak, page);
  };
  services->navigateToFeedbackVC = [weak] {
    auto hub = weak.lock();
    if (!hub) return;
    if (auto site = supportSiteForRegion(hub->region())) {
      auto ui = uiOf(weak);
      auto page =
          ui ? ui->routes().makeScreen(
                   kKWWebPageRoute, {.url = *site, .preferUIWebView = true, .useURLAsFallbackTitle = false})
             : nullptr;
      if (page) {
        page->setTitle(localizedPhraseForKey("ky_title_feedback"));
        pushOnFrontMost(weak, page);
      }
      return;
    }
    pushOnFrontMost(weak, KWViewController::make<KWFeedbackViewController>(weak));
  };
  services->makeBlacklistScreen = [weak]() -> std::shared_ptr<platform::ui::ViewController> {
    return KWViewController::make<KWBlacklistUserListViewController>(weak);
  };
  // The testers' "Bundle Version" and "Bundle URL" rows: what a new bridge runs.
  services->scriptBundleVersion = [weak] {
    auto hub = weak.lock();
    auto react = hub ? hub->manager<KWReactManager>() : nullptr;
    return react ? react->bundleVersion() : std::string();
  };
  services->scriptBundleURL = [weak] {
    auto hub = weak.lock();
    auto react = hub ? hub->manager<KWReactManager>() : nullptr;
    return react ? react->bundleURL().absoluteString() : std::string();
  };
  return services;
}

}  // namespace tolvan
