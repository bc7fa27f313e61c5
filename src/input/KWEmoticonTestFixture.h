#pragma once
// Test-only: a hub without managers but a login manager (for the server
// configuration), the devserver's CDNs reached as "cdn.devserver.test" (the
// region CDN over http, the content CDN over https), and an emoticon
// manager whose prefetches are recorded instead of loaded.

#include <memory>
#include <string>
#include <vector>

#include "config/KWConfigTestFixture.h"
#include "devserver/EmoticonFiles.h"
#include "input/KWEmoticonManager.h"
#include "net/KWLoginManager.h"
#include "platform/net/HostMap.h"
#include "rx/Subject.h"

namespace tolvan::testing {

class KWEmoticonTest : public KWConfigTest {
 protected:
  void SetUp() override {
    KWConfigTest::SetUp();
    platform::net::hostMap().add("cdn.devserver.test", 80, {"127.0.0.1", server().port("http")});
    emoticonFiles_ = devserver::EmoticonFiles::of(server());
    ASSERT_TRUE(emoticonFiles_);
    login_ = KWManager::make<KWLoginManager>(*hub_);
    KWTestHub::install<KWLoginManager>(*hub_, login_);
    emoticons_ = makeManager();
  }
  void TearDown() override {
    emoticons_.reset();
    login_.reset();
    KWConfigTest::TearDown();
  }
  std::shared_ptr<KWEmoticonManager> makeManager() {
    auto manager = KWManager::make<KWEmoticonManager>(*hub_);
    KWEmoticonManager::Services services;
    auto prefetched = prefetched_;
    services.prefetchURLs = [prefetched](const std::vector<std::string>& urls) {
      prefetched->insert(prefetched->end(), urls.begin(), urls.end());
    };
    auto rnLoaded = rnLoaded_;
    services.onRNLoaded = [rnLoaded] { return rnLoaded.signal(); };
    manager->setServices(std::move(services));
    KWTestHub::install<KWEmoticonManager>(*hub_, manager);
    return manager;
  }

  std::shared_ptr<devserver::EmoticonFiles> emoticonFiles_;
  std::shared_ptr<KWLoginManager> login_;
  std::shared_ptr<KWEmoticonManager> emoticons_;
  std::shared_ptr<std::vector<std::string>> prefetched_ = std::make_shared<std::vector<std::string>>();
  rx::Subject<rx::Unit> rnLoaded_;
};

// The md5s of the shipped emoticon archive's files.
inline constexpr const char* kSmileMd5 = "605918ae5423757694808545fe39da55";     // shipped
inline constexpr const char* kLaughMd5 = "ac011d84b806e7f4e97bf12d486f0bca";     // shipped, also two emoji
inline constexpr const char* kCoolMd5 = "4e4dbe896a3bf5ee43f71e391a80773f";      // on the CDN only
inline constexpr const char* kSleepyMd5 = "d0e4dae2fc5570bc76daa8b8755c3c1c";    // the CDN's bytes differ
inline constexpr const char* kSurpriseMd5 = "283fd017053d4708561af63bad97f8f2";  // nowhere

}  // namespace tolvan::testing
