// RSA and the login key derivations, checked against values computed outside
// the code under test (OpenSSL directly, and digests worked out by hand).
#include <gtest/gtest.h>

#include <openssl/core_dispatch.h>
#include <openssl/encoder.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "net/KWRSA.h"
#include "net/MoxPasswordHash.h"
#include "platform/foundation/Encoding.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

struct KeyPair {
  EVP_PKEY* key = EVP_RSA_gen(1024);
  ~KeyPair() { EVP_PKEY_free(key); }
  std::string publicPEM() const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(n));
    BIO_free(bio);
    return pem;
  }
  // The PKCS #1 form: "-----BEGIN RSA PUBLIC KEY-----".
  std::string pkcs1PEM() const {
    OSSL_ENCODER_CTX* ctx =
        OSSL_ENCODER_CTX_new_for_pkey(key, OSSL_KEYMGMT_SELECT_PUBLIC_KEY, "PEM", "type-specific", nullptr);
    unsigned char* data = nullptr;
    std::size_t n = 0;
    OSSL_ENCODER_to_data(ctx, &data, &n);
    OSSL_ENCODER_CTX_free(ctx);
    std::string pem(reinterpret_cast<char*>(data), n);
    OPENSSL_free(data);
    return pem;
  }
  platform::Bytes decrypt(const platform::Bytes& cipher) const {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr);
    EVP_PKEY_decrypt_init(ctx);
    EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING);
    platform::Bytes out(256);
    std::size_t n = out.size();
    const bool ok = EVP_PKEY_decrypt(ctx, out.data(), &n, cipher.data(), cipher.size()) > 0;
    EVP_PKEY_CTX_free(ctx);
    out.resize(ok ? n : 0);
    return out;
  }
  platform::Bytes sign(const platform::Bytes& contents) const {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key);
    std::size_t n = 0;
    EVP_DigestSign(ctx, nullptr, &n, contents.data(), contents.size());
    platform::Bytes sig(n);
    EVP_DigestSign(ctx, sig.data(), &n, contents.data(), contents.size());
    EVP_MD_CTX_free(ctx);
    return sig;
  }
};

TEST(KWRSATest, PKCS1EncryptionBoundsAndRoundTrip) {
  KeyPair pair;
  const auto pem = platform::toBytes(pair.publicPEM());
  const platform::Bytes max(117, 0x41);
  const auto a = KWRSA::encryptedData(max, pem);
  const auto b = KWRSA::encryptedData(max, pem);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->size(), 128u);
  EXPECT_NE(*a, *b);  // random padding
  EXPECT_EQ(pair.decrypt(*a), max);
  {
    KWLogCapture capture;
    EXPECT_FALSE(KWRSA::encryptedData(platform::Bytes(118, 0x41), pem));
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, KWLogLevelError);
    EXPECT_TRUE(capture.contains("RSA_public_encrypt error"));
  }
  EXPECT_EQ(KWRSA::encryptedData({}, pem)->size(), 128u);
  EXPECT_FALSE(KWRSA::encryptedData(max, platform::toBytes("not a key")));
  EXPECT_FALSE(KWRSA::encryptedData(max, platform::Bytes{0xFF, 0xFE}));
}

TEST(KWRSATest, ModulusAndExponentForm) {
  KeyPair pair;
  BIGNUM* n = nullptr;
  EVP_PKEY_get_bn_param(pair.key, "n", &n);
  char* hex = BN_bn2hex(n);
  const std::string modulus(hex);
  OPENSSL_free(hex);
  BN_free(n);
  const auto cipher = kw_encryptReturnHexStringWithMod("pässword", modulus, "10001");
  ASSERT_TRUE(cipher);
  EXPECT_EQ(cipher->size(), 256u);
  EXPECT_EQ(cipher->find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(platform::toString(pair.decrypt(*platform::hexDecode(*cipher))), "pässword");
  EXPECT_FALSE(kw_encryptWithMod("x", "zz", "10001"));
}

TEST(KWRSATest, SignatureVerification) {
  KeyPair pair, other;
  const platform::Bytes contents = platform::toBytes("{\"config\":1}");
  const auto sig = pair.sign(contents);
  const auto pem = platform::toBytes(pair.publicPEM());
  EXPECT_TRUE(KWRSA::verifyContents(contents, sig, pem));
  platform::Bytes changed = contents;
  changed[3] ^= 1;
  EXPECT_FALSE(KWRSA::verifyContents(changed, sig, pem));
  EXPECT_FALSE(KWRSA::verifyContents(contents, sig, platform::toBytes(other.publicPEM())));
  EXPECT_FALSE(KWRSA::verifyContents(contents, {}, pem));
}

TEST(KWRSATest, OnlyTheSubjectPublicKeyInfoFormIsAccepted) {
  KeyPair pair;
  const std::string pkcs1 = pair.pkcs1PEM();
  ASSERT_NE(pkcs1.find("BEGIN RSA PUBLIC KEY"), std::string::npos);
  EXPECT_FALSE(KWRSA::RSAFromPublicKeyString(pkcs1));
  EXPECT_FALSE(KWRSA::encryptedData(platform::Bytes(16, 1), platform::toBytes(pkcs1)));
  const platform::Bytes contents = platform::toBytes("{}");
  EXPECT_FALSE(KWRSA::verifyContents(contents, pair.sign(contents), platform::toBytes(pkcs1)));
  // The same key as SubjectPublicKeyInfo, with text before the block, is read.
  EXPECT_TRUE(KWRSA::RSAFromPublicKeyString("key:\n" + pair.publicPEM()));
  EXPECT_TRUE(KWRSA::verifyContents(contents, pair.sign(contents), platform::toBytes(pair.publicPEM())));
}

TEST(MoxPasswordHashTest, DerivationVectors) {
  // md5("secret") = 5ebe...; key = sha256(sha256hex(md5 + "salt1") + "vc2").
  EXPECT_EQ(platform::toString(MoxPasswordHash::hashFromPassword("secret")),
            "5ebe2294ecd0e0f08eab7690d2a6ee69");
  EXPECT_EQ(MoxPasswordHash::hashFromMD5Password("5ebe2294ecd0e0f08eab7690d2a6ee69"),
            MoxPasswordHash::hashFromPassword("secret"));
  const auto key = MoxPasswordHash::encryptionKeyFromPassword("secret", "salt1", "vc2");
  ASSERT_TRUE(key);
  EXPECT_EQ(platform::hexEncode(*key), "fd12f3ee8fd588606805361f532394fe0cdd5eb26d841ebedf93159a994940d4");
  EXPECT_EQ(MoxPasswordHash::encryptionKeyFromMD5Password("5ebe2294ecd0e0f08eab7690d2a6ee69", "salt1", "vc2"),
            key);
  EXPECT_NE(MoxPasswordHash::encryptionKeyFromPassword("secret", "vc2", "salt1"), key);
  EXPECT_EQ(platform::hexEncode(*MoxPasswordHash::hashFromToken("tok", "vc2")),
            "3f719b06d2d6ee7c8959248a19b165b4d25eb2b30f573391f6b9d773df87adc5");
  // Without the pre-login's values there is no key.
  EXPECT_FALSE(MoxPasswordHash::encryptionKeyFromPassword("secret", std::nullopt, "vc2"));
  EXPECT_FALSE(MoxPasswordHash::encryptionKeyFromPassword("secret", "salt1", std::nullopt));
  EXPECT_FALSE(MoxPasswordHash::hashFromToken("tok", std::nullopt));
  EXPECT_EQ(KWEncrypter::fullEncryptPassword("secret", "salt1", "vc2"), platform::hexEncode(*key));
  EXPECT_EQ(KWEncrypter::fullEncryptPasswordFromPartialEncryptPassword(
                KWEncrypter::partialEncryptPassword("secret", "salt1"), "vc2"),
            platform::hexEncode(*key));
  EXPECT_EQ(KWEncrypter::encryptedPasswordWithMD5("5ebe2294ecd0e0f08eab7690d2a6ee69", "salt1", "vc2"),
            platform::hexEncode(*key));
}

}  // namespace
}  // namespace tolvan
