/*
 * Builds the surroundings that the sharing tests run in: a hub with a web service, a signed-in
 * user and a game manager, whose requests are led to the in-process server. Set-up goes from the
 * outside in, with the configuration and host map first, then the hub, its session and the game
 * manager; teardown goes the other way. The navigator stands in for the screens: it records what
 * it was asked to show and answers at once from fields a test can change between shares.
 */
#pragma once
// Test-only: a hub without managers but with a web service, against the
// in-process devserver: the app-info service (its demo catalogue), the
// video-sharing token and upload services over https under
// "*.devserver.test", a signed-in user (10001) and the manual clock. Tests
// add the managers they need.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/GameCatalog.h"
#include "devserver/NetTestFixture.h"
#include "devserver/VideoSharingService.h"
#include "games/KWGameManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/ViewController.h"
#include "rx/SignalTesting.h"
#include "sharing/KWGameInviteSentViewOpts.h"
#include "sharing/KWUINavShare.h"
#include "webapi/KWTestWebServiceSession.h"
#include "webapi/KWWebService.h"

namespace tolvan::testing {

// The UI around the share managers, played by the test: the chats chosen
// (each answered `chatAnswer`), the invite-sent cards (answered
// `cardAnswer`), the guest logins and the front-most screen.
class KWSharingTestNavigator : public KWShareNavigator {
 public:
  rx::Signal<bool> selectChatAndShareGameItem(const std::shared_ptr<KWGameShareItem>& item) override {
    items.push_back(item);
    // The answer is read when the picker is asked for, so changing chatAnswer affects later shares
    // only.
    return rx::Signal<bool>::just(chatAnswer);
  }
  rx::Signal<rx::Unit> presentShareViewControllerWithURL(const std::string&, uint32_t) override {
    return rx::Signal<rx::Unit>::empty();
  }
  rx::Signal<bool> showInviteSentAlertWithOpts(const KWGameInviteSentViewOpts& opts) override {
    cards.push_back(opts);
    return rx::Signal<bool>::just(cardAnswer);
  }
  // A borrowed pointer that is good while this navigator holds the screen; a test can clear the
  // field to play an app without one.
  platform::ui::ViewController* frontMostPresentedViewController() override { return front.get(); }
  rx::Signal<rx::Unit> presentLoginViewControllerForGuest() override {
    ++guestLogins;
    // Gives one value, so a guest's share ends with a value as well as a completion.
    return rx::Signal<rx::Unit>::just(rx::Unit());
  }

  bool chatAnswer = true;
  bool cardAnswer = true;
  std::vector<std::shared_ptr<KWGameShareItem>> items;
  std::vector<KWGameInviteSentViewOpts> cards;
  int guestLogins = 0;
  std::shared_ptr<platform::ui::ViewController> front = std::make_shared<platform::ui::ViewController>();
};

class KWSharingTest : public devserver::testing::NetTest {
 protected:
  static constexpr uint64_t kUser = 10001;

  void SetUp() override {
    NetTest::SetUp();
    previous_ = platform::Configuration::current();
    // A copy is changed and made current, so the configuration restored at teardown is still as it
    // was.
    auto config = std::make_shared<platform::Configuration>(*previous_);
    // Both host sets get the same entries, so requests reach the test server whichever set is in
    // use.
    config->merge({{"hosts", {{"live", hosts()}, {"test", hosts()}}}});
    platform::Configuration::setCurrent(config);
    auto& map = platform::net::hostMap();
    // Leads port 443 of each name to the server's own https port on this machine.
    for (const char* host :
         {"appinfo.devserver.test", "video-token.devserver.test", "video-upload.devserver.test"})
      map.add(host, 443, {"127.0.0.1", server().port("https")});
    // Only the token host is also reachable over plain http.
    map.add("video-token.devserver.test", 80, {"127.0.0.1", server().port("http")});
    catalog_ = devserver::GameCatalog::of(server());
    videos_ = devserver::VideoSharingService::of(server());
    hub_ = KWTestHub::create();
    KWTestHub::install(*hub_, &KWClientStream::webService,
                       std::make_shared<KWWebService>(std::make_shared<KWTestWebServiceSession>()));
    hub_->setSession(std::make_shared<KWSessionUser>(kUser));
    games_ = KWManager::make<KWGameManager>(*hub_);
    // Share managers look games up through the hub, so making the manager is not enough: it has to
    // be installed as well.
    KWTestHub::install<KWGameManager>(*hub_, games_);
  }
  void TearDown() override {
    games_.reset();
    hub_.reset();
    // Work still queued when the hub goes is run here, while the test configuration is in force
    // and the server is still up.
    runUntilIdle();
    platform::Configuration::setCurrent(previous_);
    NetTest::TearDown();
  }
  // The JSON library turns a braced list into an object only if each element is a pair that starts
  // with a string. Any other element would make the whole level an array.
  static nlohmann::json hosts() {
    return {{"appInfo", {{"scheme", "https"}, {"host", "appinfo.devserver.test"}}},
            {"videoSharingToken", {{"scheme", "https"}, {"host", "video-token.devserver.test"}}},
            {"videoSharingUpload", {{"scheme", "https"}, {"host", "video-upload.devserver.test"}}}};
  }

  template <class T>
  rx::testing::Recording<T> wait(const rx::Signal<T>& signal) {
    return rx::testing::wait(signal, std::chrono::seconds(20));
  }

  std::shared_ptr<devserver::GameCatalog> catalog_;
  std::shared_ptr<devserver::VideoSharingService> videos_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWGameManager> games_;

 private:
  std::shared_ptr<const platform::Configuration> previous_;
};

}  // namespace tolvan::testing
