/*
 * Checks the cipher from the bottom up: single blocks against known answers, then the chained
 * layout against fixed ciphertexts, then round trips and refusals through the byte-buffer calls.
 * Expected values that must match byte for byte use the overload that takes a starting value,
 * since the other calls draw a random one and can be checked just by length, by decrypting or by
 * comparing two results. The cases share the key built by keyBytes.
 */
#include "util/cipher/XTEACBC.h"

#include <gtest/gtest.h>

#include "platform/foundation/Encoding.h"

namespace tolvan {
namespace {

using platform::Bytes;

// Bytes 0 to 15 in order, all different, so a swapped byte or word in the key loading changes the
// result.
Bytes keyBytes() {
  Bytes k(16);
  for (int i = 0; i < 16; ++i) k[i] = uint8_t(i);
  return k;
}
Bytes text(std::string_view s) {
  return platform::toBytes(s);
}

// Published XTEA vectors, given as the 32-bit words of the reference code.
TEST(XTEABlock, KnownAnswers) {
  struct Case {
    XTEAKey key;
    uint32_t a, b, outA, outB;
  } cases[] = {
      {{0x00010203, 0x04050607, 0x08090a0b, 0x0c0d0e0f}, 0x41424344, 0x45464748, 0x497df3d0, 0x72612cb5},
      {{0x00010203, 0x04050607, 0x08090a0b, 0x0c0d0e0f}, 0x41414141, 0x41414141, 0xe78f2d13, 0x744341d8},
      {{0x00010203, 0x04050607, 0x08090a0b, 0x0c0d0e0f}, 0x5a5b6e27, 0x8948d77f, 0x41414141, 0x41414141},
      {{0, 0, 0, 0}, 0x41424344, 0x45464748, 0xa0390589, 0xf8b8efa5},
      {{0, 0, 0, 0}, 0x41414141, 0x41414141, 0xed23375a, 0x821a8c2d},
      {{0, 0, 0, 0}, 0x70e1225d, 0x6e4e7655, 0x41414141, 0x41414141},
  };
  for (const auto& c : cases) {
    // The first word goes into the low half: a = 0x41424344 and b = 0x45464748 give the block
    // 0x4546474841424344.
    const uint64_t in = uint64_t(c.a) | uint64_t(c.b) << 32;
    const uint64_t out = uint64_t(c.outA) | uint64_t(c.outB) << 32;
    EXPECT_EQ(xteaEncipherBlock(in, c.key), out) << std::hex << c.a;
    EXPECT_EQ(xteaDecipherBlock(out, c.key), in) << std::hex << c.a;
  }
}

// Bytes 00 01 02 03 load as 0x03020100, not as the 0x00010203 of the vectors above, which is why
// those cases give their keys as words.
TEST(XTEABlock, KeyWordsAreLittleEndian) {
  auto k = xteaKeyFromBytes(keyBytes());
  ASSERT_TRUE(k);
  EXPECT_EQ((*k)[0], 0x03020100u);
  EXPECT_EQ((*k)[3], 0x0f0e0d0cu);
  EXPECT_FALSE(xteaKeyFromBytes(Bytes(15)));
}

// Ciphertexts of a fixed starting value, computed by an independent
// implementation of the layout.
TEST(XTEACBC, GoldenCiphertexts) {
  auto key = *xteaKeyFromBytes(keyBytes());
  struct Case {
    std::string plain;
    uint64_t start;
    std::string hex;
  } cases[] = {
      {"", 0x0123456789abcdefull, "c73e7bc60c0f83751a2700a46ef4e42d2b3a106f74a92c1e"},
      {"Tolvan!", 0x0123456789abcdefull, "c73e7bc60c0f8375ea71db1fde5fb84c6e8f337d3322ff13"},
      {"hello, xtea-cbc world", 0xfedcba9876543210ull,
       "1e45708dbdc0198888b3f2d0468329fac05c2100cb793359cd45079ba4c4190a15877522f1af6eec"},
  };
  // The first two cases share their start value and key, so their ciphertexts begin with the same
  // eight bytes, E(S0), and differ from the second block on.
  for (const auto& c : cases) {
    Bytes cipher = xteaCBCEncrypt(text(c.plain), key, c.start);
    EXPECT_EQ(platform::hexEncode(cipher), c.hex) << c.plain;
    auto plain = xteaCBCDecrypt(cipher, key);
    ASSERT_TRUE(plain) << c.plain;
    EXPECT_EQ(platform::toString(*plain), c.plain);
  }
}

TEST(XTEACBC, LengthsAndPadding) {
  const Bytes key = keyBytes();
  // The lengths sit on both sides of the block edges. Padding is at least one byte, so a full last
  // block pulls in another one: 7 bytes give 8 * (0 + 3) = 24, while 8 bytes give 8 * (1 + 3) =
  // 32.
  for (size_t n : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 1000u}) {
    Bytes plain(n);
    for (size_t i = 0; i < n; ++i) plain[i] = uint8_t(i * 7);
    auto cipher = encryptedXTEACBCWithKey(plain, key);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 8 * (n / 8 + 3)) << n;
    auto back = decryptedXTEACBCWithData(*cipher, key);
    ASSERT_TRUE(back) << n;  // an empty plaintext comes back empty, not as a failure
    EXPECT_EQ(*back, plain) << n;
  }
  EXPECT_EQ(encryptedXTEACBCWithKey(Bytes(7), key)->size(), 24u);
  EXPECT_EQ(encryptedXTEACBCWithKey(Bytes(8), key)->size(), 32u);
  EXPECT_EQ(encryptedXTEACBCWithKey(Bytes(9), key)->size(), 32u);
}

TEST(XTEACBC, RandomStartMakesEachCiphertextDifferent) {
  const Bytes key = keyBytes();
  // The starting value travels encrypted in the first block, so both results decrypt with the key
  // alone although they differ.
  auto a = encryptedXTEACBCWithKey(text("same text"), key);
  auto b = encryptedXTEACBCWithKey(text("same text"), key);
  EXPECT_NE(*a, *b);
  EXPECT_EQ(platform::toString(*decryptedXTEACBCWithData(*a, key)), "same text");
  EXPECT_EQ(platform::toString(*decryptedXTEACBCWithData(*b, key)), "same text");
}

TEST(XTEACBC, RejectsBadLengthsAndAnyChangedByte) {
  const Bytes key = keyBytes();
  // The shortest ciphertext is 24 bytes, that of an empty plaintext. 0, 8 and 16 are whole blocks
  // but too few; 23, 25 and 31 are not whole blocks.
  for (size_t m : {0u, 8u, 16u, 23u, 25u, 31u}) {
    EXPECT_FALSE(decryptedXTEACBCWithData(Bytes(m, 0x11), key)) << m;
  }
  // The text has 24 bytes, so the ciphertext has 8 * (3 + 3) = 48, and the loop below flips a bit
  // in the start block, the chained blocks and the checksum alike.
  const Bytes cipher = *encryptedXTEACBCWithKey(text("a message of some length"), key);
  for (size_t i = 0; i < cipher.size(); ++i) {
    Bytes bad = cipher;
    bad[i] ^= 0x01;
    EXPECT_FALSE(decryptedXTEACBCWithData(bad, key)) << "byte " << i;
  }
  Bytes otherKey = key;
  otherKey[0] ^= 0x80;
  EXPECT_FALSE(decryptedXTEACBCWithData(cipher, otherKey));
}

TEST(XTEACBC, LongKeyUsesFirstSixteenBytesShortKeyIsRefused) {
  Bytes longKey = keyBytes();
  longKey.insert(longKey.end(), {0xAA, 0xBB, 0xCC});
  auto key = *xteaKeyFromBytes(keyBytes());
  const Bytes plain = text("payload");
  // A fixed start value of 42 makes the two outputs comparable; with random starts they would
  // differ even under equal keys.
  EXPECT_EQ(xteaCBCEncrypt(plain, *xteaKeyFromBytes(longKey), 42), xteaCBCEncrypt(plain, key, 42));
  EXPECT_EQ(
      platform::toString(*decryptedXTEACBCWithData(*encryptedXTEACBCWithKey(plain, longKey), keyBytes())),
      "payload");
  EXPECT_FALSE(encryptedXTEACBCWithKey(plain, Bytes(8)));
  EXPECT_FALSE(decryptedXTEACBCWithData(*encryptedXTEACBCWithKey(plain, keyBytes()), Bytes(0)));
}

TEST(XTEACBC, SingleBlockDecipher) {
  const Bytes key = keyBytes();
  auto k = *xteaKeyFromBytes(key);
  Bytes block(8);
  const uint64_t c = xteaEncipherBlock(0x1122334455667788ull, k);
  // Writes the block low byte first, the byte order of the layout, so the plaintext
  // 0x1122334455667788 comes back as bytes starting with 88.
  for (int i = 0; i < 8; ++i) block[i] = uint8_t(c >> (8 * i));
  block.push_back(0xFF);  // bytes past the first block are ignored
  auto out = decryptedXTEAWithData(block, key);
  ASSERT_TRUE(out);
  EXPECT_EQ(platform::hexEncode(*out), "8877665544332211");
  EXPECT_FALSE(decryptedXTEAWithData(Bytes(7), key));
}

}  // namespace
}  // namespace tolvan
