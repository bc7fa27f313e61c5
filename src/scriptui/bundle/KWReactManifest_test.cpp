/*
 * Pins down the version order, the update rule, the reading of manifests and the signature check.
 * The first three work on literal values, while the signature test has a signer with a real key
 * pair build a valid manifest and then spoils copies of it one field at a time.
 */
#include "scriptui/bundle/KWReactManifest.h"
#include "util/KWVersionComparison.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scriptui/bundle/KWReactTestSigner.h"

namespace tolvan {
namespace {

using nlohmann::json;

TEST(KWReactManifestTest, VersionsCompareRunsOfDigitsAsNumbers) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // "1.02" equals "1.2" because a run of digits counts by its value, so different texts can
  // compare as 0. The twenty nines do not fit in 64 bits, so a comparison that converted runs to
  // integers would overflow there. In "1.a" against "1.10" a letter meets a digit and ranks above
  // it.
  const Case cases[] = {
      {"1.10", "1.9", 1}, {"2", "10", -1},           {"1.0.0", "1.0.0", 0}, {"1.0", "1.0.1", -1},
      {"1.02", "1.2", 0}, {"1.0.0-b", "1.0.0-a", 1}, {"", "0", -1},         {"99999999999999999999", "9", 1},
      {"1.a", "1.10", 1}, {"v2", "v10", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kw_compareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    // The swapped call must give the exact negative, so results have to stay within -1, 0 and 1.
    EXPECT_EQ(kw_compareVersions(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
  }
}

TEST(KWReactManifestTest, NewerNeedsAnotherBundleURLAndAHigherVersion) {
  auto m = [](const char* version, const char* url) {
    return KWReactManifest::fromJSON({{"version", version}, {"bundleURL", url}});
  };
  EXPECT_TRUE(KWReactManifest::bundleNeedsUpdate(m("1.10", "https://c/b2"), m("1.9", "https://c/b1")));
  EXPECT_FALSE(KWReactManifest::bundleNeedsUpdate(m("1.9", "https://c/b2"), m("1.10", "https://c/b1")));
  // The same bundle URL is the same bundle, whatever its version says.
  EXPECT_FALSE(KWReactManifest::bundleNeedsUpdate(m("9", "https://c/b1"), m("1", "https://c/b1")));
  // The URLs differ here, but equal versions are not an update.
  EXPECT_FALSE(KWReactManifest::bundleNeedsUpdate(m("2", "https://c/b2"), m("2", "https://c/b1")));
  EXPECT_TRUE(KWReactManifest::bundleNeedsUpdate(m("1", "https://c/b1"), std::nullopt));
  EXPECT_FALSE(KWReactManifest::bundleNeedsUpdate(std::nullopt, m("1", "https://c/b1")));
}

TEST(KWReactManifestTest, ReadsOnlyManifestsWithVersionAndURL) {
  EXPECT_FALSE(KWReactManifest::fromText("not json"));
  EXPECT_FALSE(KWReactManifest::fromJSON(json::array()));
  EXPECT_FALSE(KWReactManifest::fromJSON({{"version", 2}, {"bundleURL", "https://c/b"}}));
  EXPECT_FALSE(KWReactManifest::fromJSON({{"version", "2"}, {"bundleURL", ""}}));
  EXPECT_FALSE(KWReactManifest::fromText(std::string(KWReactManifest::kMaxManifestBytes + 1, ' ')));
  // An md5 of the wrong type is dropped without rejecting the manifest, since only version and
  // bundleURL are required.
  auto manifest = KWReactManifest::fromJSON({{"version", "2"}, {"bundleURL", "https://c/b"}, {"md5", 5}});
  ASSERT_TRUE(manifest);
  EXPECT_FALSE(manifest->md5);
  // Compared as JSON because the struct defines no equality; this also shows that the dropped md5
  // does not come back as a null key.
  EXPECT_EQ(KWReactManifest::fromJSON(manifest->toJSON())->toJSON(), manifest->toJSON());
}

TEST(KWReactManifestTest, SignatureCoversVersionURLAndDigest) {
  KWReactTestSigner signer;
  auto manifest = signer.manifest("1.1.0", "https://cdn.test/b.jsbundle", "var x = 1;");
  EXPECT_TRUE(manifest.hasValidSignature(signer.publicKeyPEM()));
  // Another key, or any covered field changed, does not verify.
  KWReactTestSigner other;
  EXPECT_FALSE(manifest.hasValidSignature(other.publicKeyPEM()));
  // Pointers to members let one loop spoil each field in a fresh copy, so a failure comes from
  // that field alone.
  for (auto change : {&KWReactManifest::version, &KWReactManifest::bundleURL}) {
    auto copy = manifest;
    copy.*change += "x";
    EXPECT_FALSE(copy.hasValidSignature(signer.publicKeyPEM()));
  }
  auto digest = manifest;
  // Still 64 characters, so it passes the length check and has to fail in the verification itself.
  digest.sha256 = std::string(64, '0');
  EXPECT_FALSE(digest.hasValidSignature(signer.publicKeyPEM()));
  auto unsignedManifest = manifest;
  unsignedManifest.signature.reset();
  EXPECT_FALSE(unsignedManifest.hasValidSignature(signer.publicKeyPEM()));
  auto garbage = manifest;
  garbage.signature = "!!not base64!!";
  EXPECT_FALSE(garbage.hasValidSignature(signer.publicKeyPEM()));
  EXPECT_FALSE(manifest.hasValidSignature(""));
}

}  // namespace
}  // namespace tolvan
