#include "devserver/KeyCache.h"

#include <sys/stat.h>

#include <cctype>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include "devserver/DevServer.h"
#include "devserver/Messenger.h"
#include "devserver/ScriptBundleFiles.h"
#include "platform/testing/PlatformTest.h"

namespace devserver {
namespace {

using KeyCacheTest = platform::testing::PlatformTest;

// 512 bits: the checks do not depend on the size, and small keys are quick to make.
constexpr unsigned kBits = 512;

mode_t keyFileMode(const std::filesystem::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

std::string keyFileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The public half of a private key's PEM, as PEM; empty when it does not parse.
std::string publicHalfOf(const std::string& privatePem) {
  BIO* in = BIO_new_mem_buf(privatePem.data(), static_cast<int>(privatePem.size()));
  EVP_PKEY* key = PEM_read_bio_PrivateKey(in, nullptr, nullptr, nullptr);
  BIO_free(in);
  if (!key) return {};
  BIO* out = BIO_new(BIO_s_mem());
  PEM_write_bio_PUBKEY(out, key);
  char* data = nullptr;
  const long n = BIO_get_mem_data(out, &data);
  std::string pem(data, static_cast<size_t>(n));
  BIO_free(out);
  EVP_PKEY_free(key);
  return pem;
}

TEST_F(KeyCacheTest, AKeyIsMadeOncePrivateAndReadBackUnchanged) {
  const auto dir = tempDir() / "cache" / "devserver";
  const auto key = loadOrCreateRsaKeyPem(dir, "login", kBits);
  ASSERT_FALSE(publicHalfOf(key).empty());
  EXPECT_EQ(keyFileText(dir / "login.pem"), key);
  EXPECT_EQ(keyFileMode(dir / "login.pem"), 0600u);
  EXPECT_EQ(keyFileMode(dir), 0700u);
  EXPECT_EQ(loadOrCreateRsaKeyPem(dir, "login", kBits), key);
  // Another name is another key.
  EXPECT_NE(loadOrCreateRsaKeyPem(dir, "signing", kBits), key);
  // A key others could read is made private again, and kept.
  ::chmod((dir / "login.pem").c_str(), 0644);
  EXPECT_EQ(loadOrCreateRsaKeyPem(dir, "login", kBits), key);
  EXPECT_EQ(keyFileMode(dir / "login.pem"), 0600u);
}

TEST_F(KeyCacheTest, AFileThatHoldsNoUsableKeyIsReplaced) {
  const auto dir = tempDir() / "cache";
  const std::string good = loadOrCreateRsaKeyPem(dir, "good", kBits);
  // One byte changed at a tenth, two tenths, ... of the text: each lands in
  // another of the key's numbers (the modulus, the exponents, the primes, the
  // CRT values) or in the encoding around them.
  auto flippedAt = [&good](size_t tenth) {
    std::string flipped = good;
    size_t at = flipped.size() * tenth / 10;
    while (!std::isalnum(static_cast<unsigned char>(flipped[at]))) ++at;
    flipped[at] = flipped[at] == 'A' ? 'B' : 'A';
    return flipped;
  };
  EVP_PKEY* ec = EVP_EC_gen("P-256");
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PrivateKey(bio, ec, nullptr, nullptr, 0, nullptr, nullptr);
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio, &data);
  const std::string ecPem(data, static_cast<size_t>(n));
  BIO_free(bio);
  EVP_PKEY_free(ec);
  struct Case {
    std::string what;
    std::string content;
  };
  std::vector<Case> cases = {
      {"empty", ""},
      {"truncated", good.substr(0, good.size() / 2)},
      {"not PEM", std::string(4096, '\x7f')},
      {"a key of other bits", loadOrCreateRsaKeyPem(dir, "small", 768)},
      {"not an RSA key", ecPem},
      {"larger than any key", std::string(100 * 1024, 'A')},
  };
  for (size_t tenth = 1; tenth <= 9; ++tenth)
    cases.push_back({"a byte changed at " + std::to_string(tenth) + "/10", flippedAt(tenth)});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(dir / "k.pem", std::ios::binary | std::ios::trunc) << c.content;
    const auto key = loadOrCreateRsaKeyPem(dir, "k", kBits);
    EXPECT_FALSE(publicHalfOf(key).empty());
    EXPECT_NE(key, c.content);
    EXPECT_EQ(keyFileText(dir / "k.pem"), key);
    EXPECT_EQ(loadOrCreateRsaKeyPem(dir, "k", kBits), key);
  }
  // A file that cannot be read (a folder in its place) is no failure either.
  std::filesystem::remove(dir / "k.pem");
  std::filesystem::create_directories(dir / "k.pem" / "inside");
  EXPECT_FALSE(publicHalfOf(loadOrCreateRsaKeyPem(dir, "k", kBits)).empty());
}

TEST_F(KeyCacheTest, AFolderThatCannotBeMadeCostsOnlyTheCopy) {
  const auto file = tempDir() / "plain-file";
  std::ofstream(file) << "x";
  for (const auto& dir : {file, file / "below"}) {
    const auto key = loadOrCreateRsaKeyPem(dir, "k", kBits);
    EXPECT_FALSE(publicHalfOf(key).empty());
  }
  EXPECT_EQ(keyFileText(file), "x");
}

TEST_F(KeyCacheTest, FirstStartsAtOnceEachGetAKeyAndOneIsKept) {
  const auto dir = tempDir() / "cache";
  constexpr int kStarts = 6;
  std::vector<std::string> keys(kStarts);
  std::vector<std::thread> starts;
  for (int i = 0; i < kStarts; ++i)
    starts.emplace_back([&, i] { keys[i] = loadOrCreateRsaKeyPem(dir, "k", kBits); });
  for (auto& t : starts) t.join();
  const std::string kept = keyFileText(dir / "k.pem");
  EXPECT_TRUE(std::set<std::string>(keys.begin(), keys.end()).count(kept));
  for (const auto& key : keys) EXPECT_FALSE(publicHalfOf(key).empty());
  EXPECT_EQ(loadOrCreateRsaKeyPem(dir, "k", kBits), kept);
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()),
            1);
}

TEST_F(KeyCacheTest, ADevServerUsesTheKeysOfItsCacheFolder) {
  const auto dir = tempDir() / "devserver-cache";
  DevServer first(Options{.cacheDir = dir});
  EXPECT_EQ(first.cacheDir(), dir);
  first.start();
  EXPECT_EQ(first.messenger().publicKeyPEM(), publicHalfOf(keyFileText(dir / "messenger-login.pem")));
  ASSERT_TRUE(ScriptBundleFiles::of(first));
  EXPECT_EQ(ScriptBundleFiles::of(first)->publicKeyPEM(),
            publicHalfOf(keyFileText(dir / "script-bundle-signing.pem")));
  EXPECT_TRUE(std::filesystem::exists(dir / "signup-password.pem"));
  // A later server (a later test process) reads the same keys back.
  const auto login = loadOrCreateRsaKeyPem(dir, "messenger-login", 1024);
  EXPECT_EQ(keyFileText(dir / "messenger-login.pem"), login);
  DevServer second(Options{.cacheDir = dir});
  EXPECT_EQ(second.messenger().publicKeyPEM(), first.messenger().publicKeyPEM());
}

}  // namespace
}  // namespace devserver
