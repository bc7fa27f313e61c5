// The portal's script and the native modules the app assembles for it: the
// portal configuration the bundle reports reaches the host manager, a page
// bridge request sent from the portal has the portal as its host, and the
// image component's exported method is there for a bundle to call; a
// picture it asks to keep is saved through the app's one save helper.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "devserver/DemoAccount.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/script/ScriptNativeModule.h"
#include "platform/ui/ProgressHUD.h"
#include "scriptui/KWReactManager.h"
#include "ui/language/KWLanguage.h"
#include "util/KWFileManager.h"

namespace tolvan {
namespace {

using nlohmann::json;

class KWPortalScriptModulesHubTest : public testing::KWSignedInWalkthroughTest {
 protected:
  // A module's answer: {"error": ..., "result": ...} once it came.
  std::optional<json> call(const std::string& module, const std::string& method, const json& args) {
    auto target = hub_->manager<KWReactManager>()->reactBridge()->moduleForName(module);
    if (!target) return std::nullopt;
    auto answer = std::make_shared<std::optional<json>>();
    target->invoke(method, args,
                   platform::script::ScriptReply([answer](const json& error, const json& result) {
                     *answer = json{{"error", error}, {"result", result}};
                   }));
    EXPECT_TRUE(runUntil([&] { return answer->has_value(); })) << module << "." << method;
    return *answer;
  }
};

TEST_F(KWPortalScriptModulesHubTest,
       ThePortalsScriptReportsItsConfigurationAndSendsBridgeRequestsAsThePortal) {
  launchSignedIn();
  auto react = hub_->manager<KWReactManager>();
  // The bundle reported the configuration it loaded for the shown game
  // (setGameConfig(configuration, gameID)): the host keeps it for the theme.
  ASSERT_TRUE(runUntil([&] {
    return hub_->managerFile()->fileExistsInCache(react->gameConfigCachePathForID(devserver::kDemoGameID));
  }));
  ASSERT_TRUE(react->gameConfigForGameID(devserver::kDemoGameID));

  // A page bridge request from the portal's script: its loading message is the portal's.
  auto* portalScreen =
      hub_->manager<KWUIManager>()->reactViewControllerForModule(KWReactManager::gameDetailModule());
  ASSERT_TRUE(portalScreen);
  auto shown =
      call("JSBridgeManager", "sendParams", json::array({{{"type", "loading_hud"}, {"show", true}}}));
  ASSERT_TRUE(shown);
  EXPECT_EQ((*shown)["result"].value("status", ""), "success") << shown->dump();
  EXPECT_TRUE(platform::ui::ProgressHUD::HUDForView(*portalScreen->view()));
  auto hidden =
      call("JSBridgeManager", "sendParams", json::array({{{"type", "loading_hud"}, {"show", false}}}));
  ASSERT_TRUE(hidden);
  EXPECT_TRUE(runUntil([&] {
    runUntilIdle();
    return !platform::ui::ProgressHUD::HUDForView(*portalScreen->view());
  }));
  // Closing the window is nothing the portal does: it stays the root.
  auto closed = call("JSBridgeManager", "sendParams", json::array({{{"type", "close_window"}}}));
  ASSERT_TRUE(closed);
  settle();
  EXPECT_EQ(hub_->manager<KWUIManager>()->reactViewControllerForModule(KWReactManager::gameDetailModule()),
            portalScreen);

  // A picture the portal's page asks to keep goes to the album through the
  // one save helper, which tells how it went on the portal.
  auto& album = platform::photos::PhotoAlbum::savedPhotos();
  const size_t pictures = album.pictures().size();
  const std::string photo = server().httpsBaseURL() + "/pictures/photo.jpg";
  ASSERT_TRUE(call("JSBridgeManager", "sendParams",
                   json::array({{{"type", "download_image"}, {"image_url", photo}}})));
  EXPECT_TRUE(runUntil([&] {
    settle();
    return album.pictures().size() == pictures + 1 &&
           driver_->findByText(localizedPhraseForKey("hud_saved_to_phone"));
  }));

  // The image component's method answers and loads nothing.
  const size_t requests = server().requestLog().size();
  auto prefetched =
      call("KWRCTImage", "prefetchImages", json::array({json::array({"https://x.test/a.png"})}));
  ASSERT_TRUE(prefetched);
  EXPECT_TRUE((*prefetched)["error"].is_null());
  runUntilIdle();
  EXPECT_EQ(server().requestLog().size(), requests);
}

}  // namespace
}  // namespace tolvan
