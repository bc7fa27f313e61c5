/*
 * Encrypts byte strings with the XTEA block cipher in CBC mode and opens them again. The output is
 * a row of 8-byte little-endian blocks: the enciphered start value, the padded plaintext, and a
 * checksum block. Decryption returns the plaintext when length, padding and checksum all agree,
 * and nullopt otherwise. The functions that take a key as bytes convert it first and give nullopt
 * when it is shorter than 16 bytes.
 */
#include "net/cipher/XTEACBC.h"

#include <cstring>

#include "platform/foundation/Crypto.h"

namespace tolvan {
namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
// One cycle updates both halves of the block, so 32 cycles are the usual 64 XTEA rounds.
constexpr int kCycles = 32;

inline uint32_t load32(const uint8_t* p) {
  // The bytes 01 02 03 04 load as 0x04030201 on any machine. Widening before the shift keeps a
  // high top byte out of the sign bit of int.
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint64_t load64(const uint8_t* p) {
  return uint64_t(load32(p)) | uint64_t(load32(p + 4)) << 32;
}
inline void store64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = uint8_t(v >> (8 * i));
}

}  // namespace

std::optional<XTEAKey> xteaKeyFromBytes(std::span<const uint8_t> key) {
  // A longer key is accepted, and just its first 16 bytes count.
  if (key.size() < kXTEAKeyLength) return std::nullopt;
  return XTEAKey{load32(key.data()), load32(key.data() + 4), load32(key.data() + 8), load32(key.data() + 12)};
}

uint64_t xteaEncipherBlock(uint64_t block, const XTEAKey& k) {
  uint32_t a = uint32_t(block);
  uint32_t b = uint32_t(block >> 32);
  uint32_t sum = 0;
  for (int i = 0; i < kCycles; ++i) {
    a += (((b << 4) ^ (b >> 5)) + b) ^ (sum + k[sum & 3]);
    sum += kDelta;
    // The second half uses the sum after its increase and picks its key word from other bits, so
    // the order of these three lines is part of the cipher.
    b += (((a << 4) ^ (a >> 5)) + a) ^ (sum + k[(sum >> 11) & 3]);
  }
  return uint64_t(a) | uint64_t(b) << 32;
}

uint64_t xteaDecipherBlock(uint64_t block, const XTEAKey& k) {
  uint32_t a = uint32_t(block);
  uint32_t b = uint32_t(block >> 32);
  // This is the sum that enciphering ends with, 0xC6EF3720 modulo 2^32. The loop then undoes the
  // three steps in reverse order.
  uint32_t sum = kDelta * kCycles;
  for (int i = 0; i < kCycles; ++i) {
    b -= (((a << 4) ^ (a >> 5)) + a) ^ (sum + k[(sum >> 11) & 3]);
    sum -= kDelta;
    a -= (((b << 4) ^ (b >> 5)) + b) ^ (sum + k[sum & 3]);
  }
  return uint64_t(a) | uint64_t(b) << 32;
}

platform::Bytes xteaCBCEncrypt(std::span<const uint8_t> plain, const XTEAKey& key) {
  // The first random word is the high half, the second the low half.
  platform::Bytes r = platform::randomBytes(8);
  const uint64_t start = uint64_t(load32(r.data())) << 32 | load32(r.data() + 4);
  return xteaCBCEncrypt(plain, key, start);
}

platform::Bytes xteaCBCEncrypt(std::span<const uint8_t> plain, const XTEAKey& key, uint64_t startValue) {
  const size_t n = plain.size();
  const size_t full = n / 8;
  platform::Bytes out(xteaCBCCiphertextLength(n));
  uint8_t* o = out.data();

  // The enciphered start value is both the first output block and the chaining value for the first
  // plaintext block.
  uint64_t prev = xteaEncipherBlock(startValue, key);
  store64(o, prev);
  o += 8;
  // The checksum is the start value plus every plaintext block, padding included, modulo 2^64.
  uint64_t sum = startValue;
  const uint8_t* p = plain.data();
  for (size_t i = 0; i < full; ++i, p += 8, o += 8) {
    const uint64_t block = load64(p);
    sum += block;
    prev = xteaEncipherBlock(block ^ prev, key);
    store64(o, prev);
  }
  uint8_t last[8];
  const size_t rest = n % 8;
  // Padding is 1 to 8 bytes, each holding the pad length. 13 bytes get three bytes of 3 and make
  // 32 bytes of output; 16 bytes get a whole extra block of 8s and make 40.
  const uint8_t pad = uint8_t(8 - rest);
  // Empty input may have a null pointer, so nothing is copied when no bytes remain.
  if (rest) std::memcpy(last, p, rest);
  std::memset(last + rest, pad, pad);
  const uint64_t lastBlock = load64(last);
  sum += lastBlock;
  prev = xteaEncipherBlock(lastBlock ^ prev, key);
  store64(o, prev);
  o += 8;
  store64(o, xteaEncipherBlock(sum ^ prev, key));
  return out;
}

std::optional<platform::Bytes> xteaCBCDecrypt(std::span<const uint8_t> cipher, const XTEAKey& key) {
  const size_t m = cipher.size();
  // The smallest message is three blocks, which is empty plaintext: start value, one block of
  // padding, checksum.
  if (m % 8 != 0 || m < 24) return std::nullopt;
  const size_t blocks = m / 8;
  const uint8_t* c = cipher.data();
  auto block = [c](size_t i) { return load64(c + 8 * i); };

  const uint64_t checksum = xteaDecipherBlock(block(blocks - 1), key) ^ block(blocks - 2);
  const uint64_t lastPlain = xteaDecipherBlock(block(blocks - 2), key) ^ block(blocks - 3);
  uint8_t last[8];
  store64(last, lastPlain);
  // In little-endian order the last byte of the block is the last byte of the padded text, which
  // holds the pad length.
  const uint8_t pad = last[7];
  if (pad < 1 || pad > 8) return std::nullopt;
  for (size_t i = 8 - pad; i < 8; ++i) {
    if (last[i] != pad) return std::nullopt;
  }

  // At least 1 after the length check, so subtracting 1 below cannot wrap.
  const size_t plainBlocks = blocks - 2;
  platform::Bytes out(plainBlocks * 8);
  uint8_t* o = out.data();
  // The last block was decrypted above for its padding; the sum starts with it and the loop leaves
  // it out.
  uint64_t sum = lastPlain;
  for (size_t i = 0; i + 1 < plainBlocks; ++i) {
    const uint64_t cur = block(i + 1);
    const uint64_t p = xteaDecipherBlock(cur, key) ^ block(i);
    sum += p;
    store64(o + 8 * i, p);
  }
  std::memcpy(o + 8 * (plainBlocks - 1), last, 8);
  // Taking the plaintext sum from the checksum must give back the start value that block 0 holds.
  if (xteaDecipherBlock(block(0), key) != checksum - sum) return std::nullopt;
  // A lone block of padding leaves an empty result, which is a success and distinct from nullopt.
  out.resize(out.size() - pad);
  return out;
}

std::optional<platform::Bytes> encryptedXTEACBCWithKey(std::span<const uint8_t> plain,
                                                       std::span<const uint8_t> key) {
  auto k = xteaKeyFromBytes(key);
  if (!k) return std::nullopt;
  return xteaCBCEncrypt(plain, *k);
}

std::optional<platform::Bytes> decryptedXTEACBCWithData(std::span<const uint8_t> cipher,
                                                        std::span<const uint8_t> key) {
  auto k = xteaKeyFromBytes(key);
  if (!k) return std::nullopt;
  return xteaCBCDecrypt(cipher, *k);
}

// Deciphers just the first 8 bytes as one block, with no chaining, padding or checksum; further
// bytes are ignored.
std::optional<platform::Bytes> decryptedXTEAWithData(std::span<const uint8_t> data, std::span<const uint8_t> key) {
  auto k = xteaKeyFromBytes(key);
  if (!k || data.size() < 8) return std::nullopt;
  platform::Bytes out(8);
  store64(out.data(), xteaDecipherBlock(load64(data.data()), *k));
  return out;
}

}  // namespace tolvan
