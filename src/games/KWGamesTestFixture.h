/*
 * Runs the game managers against the local dev server over its https port. SetUp redirects the
 * live hosts, sets the clock, registers the session key and only then builds the hub and its
 * managers; TearDown releases them before it restores the shared settings and configuration. A
 * test typically waits on a manager's signal and then reads the server's request log through the
 * helpers.
 */
#pragma once
// Test-only: the game managers of a test hub (user 10001 in SG) against the
// devserver's app-info service ("appinfo.devserver.test"), app service
// ("api.devserver.test") and content CDN ("cdn.devserver.test"), all https.
// The session key hook hands out a key the devserver knows; the manual
// clock starts at 2026-03-15 12:00 UTC.

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "devserver/ContentFiles.h"
#include "devserver/GameCatalog.h"
#include "devserver/LuckyDrawService.h"
#include "devserver/NetTestFixture.h"
#include "games/KWGameCCMSManager.h"
#include "games/KWGameManager.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/Configuration.h"
#include "rx/SignalTesting.h"
#include "util/KWInternalSettings.h"
#include "webapi/KWTestWebServiceSession.h"
#include "webapi/KWWebService.h"

namespace tolvan::testing {

inline constexpr uint64_t kGamesTestUser = 10001;
inline constexpr const char* kGamesTestKey = "games-key";

class KWGamesTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // Kept for TearDown, because the current configuration is process-wide. It must not be null,
    // as it is also the base of the copy below.
    previous_ = platform::Configuration::current();
    auto https = [](const std::string& host) { return nlohmann::json{{"scheme", "https"}, {"host", host}}; };
    // Merging into a copy leaves the previous object unchanged, so restoring the pointer is enough
    // to undo the test's hosts.
    auto config = std::make_shared<platform::Configuration>(*previous_);
    config->merge({{"hosts",
                    {{"live",
                      {{"appInfo", https("appinfo.devserver.test")},
                       {"appService", https("api.devserver.test")},
                       {"cdn", https("cdn.devserver.test")}}}}}});
    platform::Configuration::setCurrent(config);
    // The test addresses carry no port, so https means 443; each name is mapped from there to the
    // port the server really listens on.
    for (const char* host : {"appinfo.devserver.test", "api.devserver.test", "cdn.devserver.test"})
      platform::net::hostMap().add(host, 443, {"127.0.0.1", server().port("https")});
    clock().setWallTime(platform::WallTime(std::chrono::seconds(1773576000)));
    KWInternalSettings::installSharedInstance(std::make_unique<KWInternalSettings>(true));
    catalog_ = devserver::GameCatalog::of(server());
    recentGamesHost_ = devserver::LuckyDrawService::of(server());
    // Must be the key the hook in makeManagers hands out and the user of the hub's session, or the
    // user-bound requests would not match.
    recentGamesHost_->addSessionKey(kGamesTestKey, kGamesTestUser);
    hub_ = KWTestHub::create();
    KWTestHub::install(*hub_, &KWClientStream::webService,
                       std::make_shared<KWWebService>(std::make_shared<KWTestWebServiceSession>()));
    hub_->manuallySetRegion("SG");
    hub_->setSession(std::make_shared<KWSessionUser>(kGamesTestUser));
    // Last, so that the managers start with the web service, region and session already in place.
    makeManagers();
  }
  void TearDown() override {
    // The hub and the fixture each hold a reference, so both have to let go before a manager can
    // be destroyed.
    KWTestHub::install<KWGameManager>(*hub_, std::shared_ptr<KWGameManager>());
    KWTestHub::install<KWGameCCMSManager>(*hub_, std::shared_ptr<KWGameCCMSManager>());
    games_.reset();
    ccms_.reset();
    hub_.reset();
    // Lets work still queued finish while the test's settings and configuration are in force.
    runUntilIdle();
    KWInternalSettings::resetSharedInstance();
    platform::Configuration::setCurrent(previous_);
    NetTest::TearDown();
  }
  // New managers, as a new session (or launch) makes them: memory empty, files kept.
  void makeManagers(std::shared_ptr<const KWGamePortalConfigs> portalConfigs = nullptr) {
    KWGameManager::Hooks hooks;
    hooks.requestSessionKey = [] { return rx::Signal<std::string>::just(kGamesTestKey); };
    // Records the id instead of opening a store page. The hook captures the fixture, so the
    // managers must not outlive it.
    hooks.presentAppStoreWithItunesID = [this](const std::string& id) { appStorePages_.push_back(id); };
    games_ = KWManager::make<KWGameManager>(*hub_, std::move(hooks));
    ccms_ = KWManager::make<KWGameCCMSManager>(*hub_, std::move(portalConfigs));
    // Replaces the hub's reference to the previous manager, which would otherwise stay reachable
    // through the hub.
    KWTestHub::install<KWGameManager>(*hub_, games_);
    KWTestHub::install<KWGameCCMSManager>(*hub_, ccms_);
  }
  template <class T>
  rx::testing::Recording<T> wait(const rx::Signal<T>& signal) {
    // The limit keeps a signal that never ends from hanging the test run.
    return rx::testing::wait(signal, std::chrono::seconds(20));
  }
  size_t requestsTo(const std::string& path) {
    size_t n = 0;
    // Adds one for each match. Only the path is compared, so requests of every method count.
    for (const auto& r : server().requestLog().requests()) n += r.path == path;
    return n;
  }
  std::map<std::string, std::string> lastQuery(const std::string& path) {
    auto request = server().requestLog().last("GET", path);
    // An empty map means either no such GET or one without parameters; use requestsTo to tell them
    // apart.
    return request ? request->queryParams() : std::map<std::string, std::string>{};
  }

  std::shared_ptr<const platform::Configuration> previous_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWGameManager> games_;
  std::shared_ptr<KWGameCCMSManager> ccms_;
  std::shared_ptr<devserver::GameCatalog> catalog_;
  std::shared_ptr<devserver::LuckyDrawService> recentGamesHost_;
  std::vector<std::string> appStorePages_;
};

}  // namespace tolvan::testing
