// The authorisation request of another app: only a calling app's own bare
// scheme that the desktop can open is taken as the redirect.
#include "account/authorize/KWAuthorizeManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Application.h"

namespace tolvan {
namespace {

// Each test gets a hub with a session for user 42 and a recording opener with a fixed list of
// openable schemes, so the outcome depends on no app installed on the machine.
class KWAuthorizeManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub_ = KWTestHub::create();
    hub_->setUpSessionWithUserID(42);
    auto opener = std::make_shared<platform::ui::RecordingURLOpener>();
    // Wider than the accepted set on purpose: the web, file and own schemes count as openable
    // here, so their refusal must come from the scheme itself. Of the schemes tested, "unknownapp"
    // alone is left out.
    opener->openableSchemes = {"http", "https", "HTTPS", "file", "tolvan", "Tolvan", "puzzlenight"};
    platform::ui::Application::shared().setURLOpener(opener);
  }
  void TearDown() override {
    // The Application object is shared beyond this test, so a fresh opener takes the list away
    // again.
    platform::ui::Application::shared().setURLOpener(std::make_shared<platform::ui::RecordingURLOpener>());
    hub_.reset();
    PlatformTest::TearDown();
  }
  std::shared_ptr<KWClientStream> hub_;
};

TEST_F(KWAuthorizeManagerTest, WebFileAndTheAppsOwnSchemesAreNoCaller) {
  int queued = 0;
  KWAuthorizeManager::Hooks hooks;
  hooks.queueAuthorizationItem = [&queued](std::shared_ptr<const KWAuthorizeParams>) { ++queued; };
  auto manager = KWManager::make<KWAuthorizeManager>(*hub_, hooks);
  const std::vector<std::pair<std::string, bool>> cases{
      {"puzzlenight", true}, {"http", false},   {"https", false},  {"HTTPS", false},
      {"file", false},       {"tolvan", false}, {"Tolvan", false}, {"unknownapp", false},
  };
  for (const auto& [scheme, taken] : cases) {
    // The count before the call isolates each case: "puzzlenight" must add one request, a refused
    // scheme none.
    const int before = queued;
    EXPECT_EQ(manager->handleAuthorizationWithParams({{"appID", "7"}, {"redirect_uri", scheme}}), taken)
        << scheme;
    EXPECT_EQ(queued - before, taken ? 1 : 0) << scheme;
  }
}

}  // namespace
}  // namespace tolvan
