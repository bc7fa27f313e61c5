// The script bundle's updates through the hub the app makes, against the
// devserver's CDN: a signed newer bundle installs and runs after the next
// trip to the background; a wrong MD5, a bad or missing signature, a bundle
// that is not there and a plain-http bundle address install nothing, and the
// bundle is fetched again once the CDN publishes it right.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/ScriptBundleFiles.h"
#include "fixtures/KWHubDevserverTestFixture.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/Configuration.h"
#include "platform/script/ScriptBridge.h"
#include "scriptui/KWReactManager.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using Fault = devserver::ScriptBundleFiles::Fault;
using Outcome = KWReactBundleUpdater::Outcome;

class KWScriptBundleUpdateHubTest : public testing::KWHubDevserverTest {
 protected:
  void SetUp() override {
    KWHubDevserverTest::SetUp();
    bundles_ = devserver::ScriptBundleFiles::of(server());
    ASSERT_TRUE(bundles_);
    nlohmann::json doc = platform::Configuration::current()->document();
    doc["hosts"]["live"]["cdn"] = {
        {"scheme", "https"}, {"host", "127.0.0.1"}, {"port", server().port("https")}};
    doc["keys"]["scriptBundlePEM"] = bundles_->publicKeyPEM();
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    std::ifstream shipped(KWReactManager::bundleDirectory() + "/main.jsbundle", std::ios::binary);
    source_.assign(std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>());
    ASSERT_FALSE(source_.empty());
    hub_ = KWClientStream::create();
    react_ = hub_->manager<KWReactManager>();
    ASSERT_TRUE(react_);
  }
  void TearDown() override {
    react_.reset();
    hub_.reset();
    KWHubDevserverTest::TearDown();
  }
  Outcome check() {
    std::optional<Outcome> outcome;
    react_->updateBundleIfNeeded([&](Outcome o, const std::string&) { outcome = o; });
    EXPECT_TRUE(runUntil([&] { return outcome.has_value(); }));
    // The next check reads the CDN again.
    advance(301s);
    return outcome.value_or(Outcome::Failed);
  }

  std::shared_ptr<devserver::ScriptBundleFiles> bundles_;
  std::string source_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWReactManager> react_;
};

TEST_F(KWScriptBundleUpdateHubTest, OnlyAVerifiedBundleInstallsAndTheBridgeFollowsIt) {
  const auto newer = devserver::ScriptBundleFiles::withVersion(source_, "1.0.1");
  for (Fault fault :
       {Fault::WrongMD5, Fault::BadSignature, Fault::NoSignature, Fault::MissingBundle, Fault::PlainHTTP}) {
    SCOPED_TRACE(static_cast<int>(fault));
    bundles_->publish("1.0.1", newer, fault);
    EXPECT_EQ(check(), Outcome::Failed);
    EXPECT_FALSE(react_->cachedManifest());
    EXPECT_EQ(react_->bundleVersion(), "1.0.0");
  }
  const auto shipped = react_->reactBridge();
  bundles_->publish("1.0.1", newer);
  EXPECT_EQ(check(), Outcome::Installed);
  EXPECT_EQ(react_->bundleVersion(), "1.0.1");
  EXPECT_EQ(check(), Outcome::UpToDate);
  EXPECT_EQ(bundles_->bundleRequests("1.0.1"), 3u);  // the missing one, the spoilt ones that passed, this one
  react_->reInitViewsIfNeeded();
  ASSERT_NE(react_->reactBridge(), shipped);
  ASSERT_TRUE(runUntil([&] { return !react_->reactBridge()->isLoading(); }));
  EXPECT_FALSE(react_->reactBridge()->hasFailed());
  EXPECT_EQ(react_->reactBridge()->bundleURL()->path(),
            std::filesystem::absolute(react_->bundlePaths().bundle).string());
}

}  // namespace
}  // namespace tolvan
