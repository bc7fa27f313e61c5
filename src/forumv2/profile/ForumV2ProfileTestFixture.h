#pragma once
// Test-only: the Forum V2 screens' fixture (a test hub whose ForumV2Manager
// talks to the devserver, a 375 x 667 window under a navigation controller,
// the older forum's navigation) plus a forum profile manager on the
// devserver's game-profile service and the user pages' navigation port.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "devserver/GameProfileService.h"
#include "forumv2/ForumProfileManager.h"
#include "forumv2/profile/KWForumV2ProfileNavigation.h"
#include "forumv2/screens/ForumV2ScreensTestFixture.h"
#include "platform/foundation/Configuration.h"
#include "platform/net/HostMap.h"
#include "rx/SignalTesting.h"
#include "ui/GalleryTestSupport.h"

namespace tolvan::testing {

class ForumV2ProfileTest : public ForumV2ScreensTest {
 protected:
  void SetUp() override {
    ForumV2ScreensTest::SetUp();
    nlohmann::json doc = platform::Configuration::current()->document();
    doc["hosts"]["live"]["gameProfile"] = {{"scheme", "https"}, {"host", "game-profile.devserver.test"}};
    doc["hosts"]["test"]["gameProfile"] = {{"scheme", "https"}, {"host", "game-profile-test.devserver.test"}};
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    platform::net::hostMap().add("game-profile.devserver.test", 443, {"127.0.0.1", server().port("https")});
    profiles_ = devserver::GameProfileService::of(server());
    installProfiles();
    profileNavigation_ = std::make_shared<KWForumV2ProfileNavigation>(hub_);
    hub_->ports().provide<KWForumV2ProfileNavigation>(profileNavigation_);
  }
  void TearDown() override {
    KWTestHub::install<ForumProfileManager>(*hub_, std::shared_ptr<ForumProfileManager>());
    ForumV2ScreensTest::TearDown();
  }
  void installProfiles() {
    KWTestHub::install<ForumProfileManager>(*hub_, KWManager::make<ForumProfileManager>(*hub_));
  }

  template <class T>
  rx::testing::Recording<T> awaitSignal(const rx::Signal<T>& signal) {
    return rx::testing::wait(signal);
  }
  template <class T>
  T* top() {
    return dynamic_cast<T*>(nav_->topViewController());
  }
  void pictures(const char* name) { writeGalleryPicturesOfBothThemes(*window_, name); }

  // A game entry: its forum figures (tag, forum) and optionally its game record.
  static nlohmann::json game(const std::string& name, uint32_t id, int64_t tag, uint64_t forum,
                             nlohmann::json record = nullptr) {
    nlohmann::json entry = {{"game", name},
                            {"game_id", id},
                            {"forum_stats",
                             {{"level", 3},
                              {"posts", 12},
                              {"forum_id", forum},
                              {"tag_id", tag},
                              {"recommended_count", 1},
                              {"favorited_count", 2},
                              {"threads", 4},
                              {"follower_count", 10},
                              {"liked_count", 28},
                              {"reputation", 107}}}};
    if (!record.is_null()) entry["game_stats"] = std::move(record);
    return entry;
  }
  static nlohmann::json profile(const std::string& username, nlohmann::json games) {
    return {{"user_profile", {{"username", username}, {"nickname", username + " N"}}},
            {"game_profiles", std::move(games)}};
  }

  std::shared_ptr<devserver::GameProfileService> profiles_;
  std::shared_ptr<KWForumV2ProfileNavigation> profileNavigation_;
};

}  // namespace tolvan::testing
