/*
 * Gives each test a fresh manager whose requests travel over https to a local server. SetUp swaps
 * in process-wide state (configuration, clock, internal settings) before it builds the manager,
 * and TearDown takes the objects down before it puts that state back. Tests steer the outcome
 * through the shared pictures, ports and settings, then read signals with wait and count what
 * reached the service.
 */
#pragma once
// Test-only: a tournament manager of a test hub (region SG) against the
// devserver's tournament service, through configured https hosts
// ("tournament-{region}.devserver.test" live, "tournament-test.devserver.test"
// for the test servers). The manual clock starts at 2026-03-15 12:00 UTC;
// the manager takes small doubles of its ports: region domain codes in lower
// case and a channel picture per channel; the internal settings' test-server
// switch is the test's (useTestServers).

#include <cctype>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "devserver/NetTestFixture.h"
#include "devserver/TournamentService.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "live/ports/KWTVChannelThumbnails.h"
#include "platform/foundation/Configuration.h"
#include "rx/SignalTesting.h"
#include "settings/ports/KWRegionDomains.h"
#include "tournaments/data/KWTournamentManager.h"
#include "util/KWInternalSettings.h"
#include "webapi/KWTestWebServiceSession.h"
#include "webapi/KWWebService.h"

namespace tolvan::testing {

using nlohmann::json;
using namespace std::chrono_literals;

struct TournamentLowerCaseDomains : KWRegionDomains {
  std::string domainCodeForRegion(const std::string& region) const override {
    std::string out;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    for (char c : region) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
  }
};

// Every channel's picture at once, unless the test holds them back (`held`).
struct TournamentChannelPictures : KWTVChannelThumbnails {
  // Looked up on each call, so setting it affects later requests only; signals already handed out
  // stay as they were.
  std::optional<rx::Signal<std::string>> held;
  rx::Signal<std::string> channelThumbnailForID(uint64_t channelID) override {
    if (held) return *held;
    return rx::Signal<std::string>::just("https://live.test/thumb/" + std::to_string(channelID) + ".jpg");
  }
};

class KWTournamentTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    previous_ = platform::Configuration::current();
    auto https = [](const std::string& host) { return json{{"scheme", "https"}, {"host", host}}; };
    // Merging into a copy leaves the object behind previous_ untouched, so TearDown can restore it
    // as it was.
    auto config = std::make_shared<platform::Configuration>(*previous_);
    config->merge({{"hosts",
                    {{"live", {{"tournament", https("tournament-{region}.devserver.test")}}},
                     {"test", {{"tournament", https("tournament-test.devserver.test")}}}}}});
    platform::Configuration::setCurrent(config);
    // Only these names lead to the local server. Region "SG" becomes "sg" and so reaches the first
    // one; a test that uses a region besides SG and TH has to add its host here.
    for (const char* host :
         {"tournament-sg.devserver.test", "tournament-th.devserver.test", "tournament-test.devserver.test"})
      platform::net::hostMap().add(host, 443, {"127.0.0.1", server().port("https")});
    clock().setWallTime(platform::WallTime(std::chrono::seconds(1773576000)));
    service_ = devserver::TournamentService::of(server());
    // A failure here leaves SetUp with hub_ and manager_ still null; TearDown runs all the same,
    // and resetting a null pointer does nothing.
    ASSERT_TRUE(service_);
    hub_ = KWTestHub::create();
    KWTestHub::install(*hub_, &KWClientStream::webService,
                       std::make_shared<KWWebService>(std::make_shared<KWTestWebServiceSession>()));
    hub_->manuallySetRegion("SG");
    KWInternalSettings::installSharedInstance(std::make_unique<KWInternalSettings>(true));
    ports_->provide<KWRegionDomains>(std::make_shared<TournamentLowerCaseDomains>());
    // Made last, once the hub has its web service and region and the ports have their domains.
    manager_ = makeManager();
  }
  void TearDown() override {
    // The manager goes before the hub it was made on. Work still queued then runs to its end while
    // the test's settings and configuration are in place; restoring those earlier would let late
    // work see the wrong ones.
    manager_.reset();
    hub_.reset();
    runUntilIdle();
    KWInternalSettings::resetSharedInstance();
    platform::Configuration::setCurrent(previous_);
    NetTest::TearDown();
  }

  // A further call gives a second manager on the same hub, ports and pictures.
  std::shared_ptr<KWTournamentManager> makeManager() {
    return KWManager::make<KWTournamentManager>(*hub_, KWCurrent<KWRegionDomains>(ports_), pictures_);
  }
  static void useTestServers(bool on) { KWInternalSettings::sharedInstance().setImServerUseTest(on); }

  template <class T>
  rx::testing::Recording<T> wait(const rx::Signal<T>& signal) {
    return rx::testing::wait(signal, std::chrono::seconds(20));
  }
  // Compare the values before and after a step to see whether it went to the server.
  size_t apiRequests() { return static_cast<size_t>(service_->requestCount()); }

  std::shared_ptr<const platform::Configuration> previous_;
  std::shared_ptr<devserver::TournamentService> service_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWTournamentManager> manager_;
  std::shared_ptr<KWPorts> ports_ = std::make_shared<KWPorts>();
  std::shared_ptr<TournamentChannelPictures> pictures_ = std::make_shared<TournamentChannelPictures>();
};

}  // namespace tolvan::testing
