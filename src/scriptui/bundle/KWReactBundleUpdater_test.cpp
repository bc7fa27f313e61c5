/*
 * Exercises whole update checks against a fake CDN held in two maps: bodies_ gives the answer for
 * each address and requests_ counts the GETs. The fake answers inside the fetch call, so a check
 * is over when update returns and needs no run loop. Time moves only where a test advances it,
 * which decides whether the kept manifest is reused or read again. Files under the temporary
 * directory outlive the updater, so calling makeUpdater again stands for a restart.
 */
#include "scriptui/bundle/KWReactBundleUpdater.h"

#include <filesystem>
#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Clock.h"
#include "platform/testing/PlatformTest.h"
#include "scriptui/bundle/KWReactTestSigner.h"

namespace tolvan {
namespace {

using Outcome = KWReactBundleUpdater::Outcome;
using namespace std::chrono_literals;

constexpr const char* kManifestURL = "https://cdn.test/zub/mobile/ios/react/bundle.manifest.v6.json";

class KWReactBundleUpdaterTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    paths_ = {tempDir() / "docs" / "manifest", tempDir() / "caches" / "bundle",
              tempDir() / "docs" / "fetched"};
    makeUpdater();
    // The shipped version is the floor: a published manifest must be above 1.0.0 before a test can
    // expect an install.
    bundled_ = KWReactManifest::fromJSON({{"version", "1.0.0"}, {"bundleURL", "main.1.0.0.jsbundle"}});
  }
  // A new updater, as a new process makes it.
  void makeUpdater() {
    updater_ = std::make_shared<KWReactBundleUpdater>(
        [this](const std::string& url, size_t maxBytes, const KWReactBundleUpdater::FetchCompletion& done) {
          ++requests_[url];
          auto it = bodies_.find(url);
          if (it == bodies_.end()) return done(std::nullopt, "status 404");
          if (it->second.size() > maxBytes) return done(std::nullopt, "too large");
          done(it->second, "");
        });
  }
  // Passing no bundle leaves an earlier body at that address in place, so a test that wants a 404
  // there must erase it first.
  void publish(const KWReactManifest& manifest, const std::optional<std::string>& bundle) {
    bodies_[kManifestURL] = manifest.toJSON().dump();
    if (bundle) bodies_[manifest.bundleURL] = *bundle;
  }
  // The count catches a completion that is called twice or not at all; a missing answer also comes
  // back as Failed.
  Outcome check(const std::string& key) {
    std::optional<Outcome> outcome;
    int answers = 0;
    updater_->update(kManifestURL, paths_, bundled_, key, [&](Outcome o, const std::string&) {
      outcome = o;
      ++answers;
    });
    EXPECT_EQ(answers, 1);
    return outcome.value_or(Outcome::Failed);
  }
  std::string installedBundle() {
    auto data = platform::readFile(paths_.bundle);
    return data ? std::string(data->begin(), data->end()) : std::string();
  }

  KWReactTestSigner signer_;
  KWReactBundleUpdater::Paths paths_;
  std::shared_ptr<KWReactBundleUpdater> updater_;
  std::optional<KWReactManifest> bundled_;
  std::map<std::string, std::string> bodies_;
  std::map<std::string, int> requests_;
};

TEST_F(KWReactBundleUpdaterTest, InstallsASignedNewerBundleThenTheManifest) {
  const std::string source = "var v = 2;";
  auto manifest = signer_.manifest("1.1.0", "https://cdn.test/b/main.1.1.0.jsbundle", source);
  publish(manifest, source);
  EXPECT_EQ(check(signer_.publicKeyPEM()), Outcome::Installed);
  EXPECT_EQ(installedBundle(), source);
  auto installed = KWReactBundleUpdater::installedManifest(paths_);
  ASSERT_TRUE(installed);
  EXPECT_EQ(installed->version, "1.1.0");
  // Installed: the same manifest again downloads nothing.
  advance(301s);
  // After 301 s the manifest is read anew, so the bundle count staying at 1 shows that the version
  // comparison prevented the download, not the reuse window.
  EXPECT_EQ(check(signer_.publicKeyPEM()), Outcome::UpToDate);
  EXPECT_EQ(requests_[manifest.bundleURL], 1);
}

TEST_F(KWReactBundleUpdaterTest, ReusesTheManifestFor300SecondsAcrossARestart) {
  // The version equals the bundled one, so each check ends at the comparison and no bundle body is
  // needed.
  auto manifest = signer_.manifest("1.0.0", "https://cdn.test/b/same", "x");
  publish(manifest, std::nullopt);
  EXPECT_EQ(check(signer_.publicKeyPEM()), Outcome::UpToDate);
  advance(299s);
  makeUpdater();
  EXPECT_EQ(check(signer_.publicKeyPEM()), Outcome::UpToDate);
  EXPECT_EQ(requests_[kManifestURL], 1);
  // This brings the age to exactly 300 s, which is no longer below the limit, so the second read
  // happens here.
  advance(1s);
  EXPECT_EQ(check(signer_.publicKeyPEM()), Outcome::UpToDate);
  EXPECT_EQ(requests_[kManifestURL], 2);
  // A failed read within a later window falls back on the manifest read
  // before, a restart's too: a newer one kept installs without the CDN.
  const std::string source = "var v = 4;";
  auto newer = signer_.manifest("1.3.0", "https://cdn.test/b/main.1.3.0.jsbundle", source);
  publish(newer, source);
  advance(300s);
  ASSERT_EQ(check(signer_.publicKeyPEM()), Outcome::Installed);
  // Without its manifest the bundle file counts as not installed, so the kept 1.3.0 is wanted
  // again; its bundle is still served, while the manifest address now answers 404.
  std::filesystem::remove(paths_.manifest);
  bodies_.erase(kManifestURL);
  advance(300s);
  makeUpdater();
  EXPECT_EQ(check(signer_.publicKeyPEM()), Outcome::Installed);
  // Four reads: the first, the one at 300 s, the one that brought 1.3.0, and the failed one, which
  // counts too.
  EXPECT_EQ(requests_[kManifestURL], 4);
  // The clock set back before the last read: read again.
  publish(manifest, std::nullopt);
  // The record was stamped 300 s ago, so setting the clock back 3600 s gives an age of -3300 s,
  // which rules out reuse.
  platform::manualClock()->setWallTime(platform::clock().now() - 3600s);
  EXPECT_EQ(check(signer_.publicKeyPEM()), Outcome::UpToDate);
  EXPECT_EQ(requests_[kManifestURL], 5);
}

TEST_F(KWReactBundleUpdaterTest, RefusedBundlesInstallNothingAndAreTriedAgain) {
  const std::string source = "var v = 3;";
  const std::string url = "https://cdn.test/b/main.1.2.0.jsbundle";
  // Each case spoils one thing in an otherwise installable set. The signature and key cases end
  // before any download, the altered bundle fails on its SHA-256, and the MD5 cases get past that
  // comparison to fail on the next.
  struct Case {
    const char* what;
    std::function<void(KWReactManifest&, std::optional<std::string>&, std::string&)> spoil;
  };
  const Case cases[] = {
      {"wrong MD5", [](auto& m, auto&, auto&) { m.md5 = std::string(32, 'a'); }},
      {"no MD5", [](auto& m, auto&, auto&) { m.md5.reset(); }},
      {"altered bundle", [](auto&, auto& body, auto&) { body = "var evil = 1;"; }},
      {"no signature", [](auto& m, auto&, auto&) { m.signature.reset(); }},
      {"bad signature",
       [](auto& m, auto&, auto&) { m.signature = KWReactTestSigner().sign(m.signedText()); }},
      {"no key configured", [](auto&, auto&, auto& key) { key.clear(); }},
      {"failed download", [](auto&, auto& body, auto&) { body.reset(); }},
      {"too large",
       [](auto&, auto& body, auto&) { body = std::string(KWReactBundleUpdater::kMaxBundleBytes + 1, ' '); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto manifest = signer_.manifest("1.2.0", url, source);
    std::optional<std::string> body = source;
    std::string key = signer_.publicKeyPEM();
    c.spoil(manifest, body, key);
    // Removes the body of the case before, which would otherwise still be served in the "failed
    // download" case.
    bodies_.erase(url);
    publish(manifest, body);
    // Steps past the reuse window; otherwise the check would consider the manifest kept from the
    // previous case.
    advance(301s);
    EXPECT_EQ(check(key), Outcome::Failed);
    EXPECT_FALSE(KWReactBundleUpdater::installedManifest(paths_));
  }
  // Published right at last: the same URL installs.
  publish(signer_.manifest("1.2.0", url, source), source);
  advance(301s);
  EXPECT_EQ(check(signer_.publicKeyPEM()), Outcome::Installed);
  EXPECT_EQ(installedBundle(), source);
}

TEST_F(KWReactBundleUpdaterTest, OnlyHTTPSAndOnlyNewerThanBothCopies) {
  // Signed and newer than both copies, so the plain http bundle address is the one thing left to
  // refuse; the zero count shows it was never requested.
  auto http = signer_.manifest("2.0.0", "http://cdn.test/b/main.jsbundle", "x");
  publish(http, std::string("x"));
  EXPECT_EQ(check(signer_.publicKeyPEM()), Outcome::Failed);
  EXPECT_EQ(requests_[http.bundleURL], 0);
  // Not newer than the shipped bundle: nothing is fetched.
  auto older = signer_.manifest("0.9", "https://cdn.test/b/old", "x");
  publish(older, std::string("x"));
  // Lets the kept 2.0.0 manifest expire so that 0.9 is the one considered.
  advance(301s);
  EXPECT_EQ(check(signer_.publicKeyPEM()), Outcome::UpToDate);
  EXPECT_EQ(requests_[older.bundleURL], 0);
  int answers = 0;
  updater_->update("http://cdn.test/manifest.json", paths_, bundled_, signer_.publicKeyPEM(),
                   [&](Outcome o, const std::string&) {
                     EXPECT_EQ(o, Outcome::Failed);
                     ++answers;
                   });
  EXPECT_EQ(answers, 1);
}

// The fake stores the completion instead of calling it, which leaves the check open while the last
// strong reference to the updater is dropped.
TEST_F(KWReactBundleUpdaterTest, AnAnswerAfterTheUpdaterWentStillCompletes) {
  KWReactBundleUpdater::FetchCompletion held;
  auto updater = std::make_shared<KWReactBundleUpdater>(
      [&held](const std::string&, size_t, const KWReactBundleUpdater::FetchCompletion& done) {
        held = done;
      });
  std::optional<Outcome> outcome;
  updater->update(kManifestURL, paths_, bundled_, signer_.publicKeyPEM(),
                  [&](Outcome o, const std::string&) { outcome = o; });
  updater.reset();
  ASSERT_TRUE(held);
  // The content of this body does not matter: the callback finds the updater gone before it looks
  // at the answer.
  held(std::string("{}"), "");
  EXPECT_EQ(outcome, Outcome::Failed);
}

}  // namespace
}  // namespace tolvan
