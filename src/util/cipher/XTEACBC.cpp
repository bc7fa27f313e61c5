/*
 * Encrypts and decrypts byte buffers with the XTEA block cipher in chained mode, adding padding
 * and a checksum. The ciphertext holds the enciphered start value, the data blocks, a padded last
 * block and a checksum block, each chained to the one before. Both directions build one Schedule
 * per buffer, and decryption gives nullopt when the length, padding or checksum does not fit. The
 * functions that take a raw key convert it first and give nullopt when it is too short.
 */
#include "util/cipher/XTEACBC.h"

#include <cstring>

#include "platform/foundation/Crypto.h"

namespace tolvan {
namespace {

// This constant and the cycle count define the cipher: changing either makes existing ciphertext
// unreadable.
constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr int kCycles = 32;

// Assembles the bytes low first by shifting, so the result does not depend on the machine's byte
// order or on alignment: 01 02 00 00 gives 513. The casts come before the shifts because a byte of
// 128 or more shifted by 24 would not fit a signed int.
inline uint32_t load32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline uint64_t load64(const uint8_t* p) {
  return uint64_t(load32(p)) | uint64_t(load32(p + 4)) << 32;
}
inline void store64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = uint8_t(v >> (8 * i));
}

}  // namespace

// Only the first 16 bytes are used; further bytes of a longer key have no effect.
std::optional<XTEAKey> xteaKeyFromBytes(std::span<const uint8_t> key) {
  if (key.size() < kXTEAKeyLength) return std::nullopt;
  return XTEAKey{load32(key.data()), load32(key.data() + 4), load32(key.data() + 8), load32(key.data() + 12)};
}

uint64_t xteaEncipherBlock(uint64_t block, const XTEAKey& k) {
  uint32_t a = uint32_t(block);
  uint32_t b = uint32_t(block >> 32);
  uint32_t sum = 0;
  for (int i = 0; i < kCycles; ++i) {
    // The first half-step picks its key word from the low two bits of sum before delta is added,
    // the second from bits 11 and 12 after. Moving the addition would change the cipher.
    a += (((b << 4) ^ (b >> 5)) + b) ^ (sum + k[sum & 3]);
    sum += kDelta;
    b += (((a << 4) ^ (a >> 5)) + a) ^ (sum + k[(sum >> 11) & 3]);
  }
  return uint64_t(a) | uint64_t(b) << 32;
}

uint64_t xteaDecipherBlock(uint64_t block, const XTEAKey& k) {
  uint32_t a = uint32_t(block);
  uint32_t b = uint32_t(block >> 32);
  // The value that sum reaches after all cycles of enciphering, wrapped to 32 bits: 0xC6EF3720.
  uint32_t sum = kDelta * kCycles;
  for (int i = 0; i < kCycles; ++i) {
    // Undoes the steps in reverse: b was changed last, so it is restored first, while a still has
    // the value that was used to change it.
    b -= (((a << 4) ^ (a >> 5)) + a) ^ (sum + k[(sum >> 11) & 3]);
    sum -= kDelta;
    a -= (((b << 4) ^ (b >> 5)) + b) ^ (sum + k[sum & 3]);
  }
  return uint64_t(a) | uint64_t(b) << 32;
}

namespace {

// The 64 round keys (sum + key word) of one key, worked out once per buffer
// rather than twice per cycle of every block.
struct Schedule {
  // Even slots hold the round keys for a, odd slots those for b.
  uint32_t r[2 * kCycles];
  explicit Schedule(const XTEAKey& k) {
    uint32_t sum = 0;
    // Follows the same order as xteaEncipherBlock, so both ways of enciphering give the same
    // block.
    for (int i = 0; i < kCycles; ++i) {
      r[2 * i] = sum + k[sum & 3];
      sum += kDelta;
      r[2 * i + 1] = sum + k[(sum >> 11) & 3];
    }
  }
  uint64_t encipher(uint64_t block) const {
    uint32_t a = uint32_t(block);
    uint32_t b = uint32_t(block >> 32);
    for (int i = 0; i < kCycles; ++i) {
      a += (((b << 4) ^ (b >> 5)) + b) ^ r[2 * i];
      b += (((a << 4) ^ (a >> 5)) + a) ^ r[2 * i + 1];
    }
    return uint64_t(a) | uint64_t(b) << 32;
  }
  uint64_t decipher(uint64_t block) const {
    uint32_t a = uint32_t(block);
    uint32_t b = uint32_t(block >> 32);
    for (int i = kCycles - 1; i >= 0; --i) {
      b -= (((a << 4) ^ (a >> 5)) + a) ^ r[2 * i + 1];
      a -= (((b << 4) ^ (b >> 5)) + b) ^ r[2 * i];
    }
    return uint64_t(a) | uint64_t(b) << 32;
  }
  // Four independent blocks side by side: chained decryption has no
  // dependency between blocks, so the rounds of four overlap in the pipeline.
  void decipher4(uint64_t* v) const {
    // The four blocks are replaced in place by their deciphered values; the caller still has to
    // XOR each with the ciphertext block before it.
    uint32_t a0 = uint32_t(v[0]), b0 = uint32_t(v[0] >> 32);
    uint32_t a1 = uint32_t(v[1]), b1 = uint32_t(v[1] >> 32);
    uint32_t a2 = uint32_t(v[2]), b2 = uint32_t(v[2] >> 32);
    uint32_t a3 = uint32_t(v[3]), b3 = uint32_t(v[3] >> 32);
    for (int i = kCycles - 1; i >= 0; --i) {
      const uint32_t kb = r[2 * i + 1];
      const uint32_t ka = r[2 * i];
      b0 -= (((a0 << 4) ^ (a0 >> 5)) + a0) ^ kb;
      b1 -= (((a1 << 4) ^ (a1 >> 5)) + a1) ^ kb;
      b2 -= (((a2 << 4) ^ (a2 >> 5)) + a2) ^ kb;
      b3 -= (((a3 << 4) ^ (a3 >> 5)) + a3) ^ kb;
      a0 -= (((b0 << 4) ^ (b0 >> 5)) + b0) ^ ka;
      a1 -= (((b1 << 4) ^ (b1 >> 5)) + b1) ^ ka;
      a2 -= (((b2 << 4) ^ (b2 >> 5)) + b2) ^ ka;
      a3 -= (((b3 << 4) ^ (b3 >> 5)) + b3) ^ ka;
    }
    v[0] = uint64_t(a0) | uint64_t(b0) << 32;
    v[1] = uint64_t(a1) | uint64_t(b1) << 32;
    v[2] = uint64_t(a2) | uint64_t(b2) << 32;
    v[3] = uint64_t(a3) | uint64_t(b3) << 32;
  }
};

}  // namespace

platform::Bytes xteaCBCEncrypt(std::span<const uint8_t> plain, const XTEAKey& key) {
  // The first random word is the high half, the second the low half.
  platform::Bytes r = platform::randomBytes(8);
  const uint64_t start = uint64_t(load32(r.data())) << 32 | load32(r.data() + 4);
  return xteaCBCEncrypt(plain, key, start);
}

platform::Bytes xteaCBCEncrypt(std::span<const uint8_t> plain, const XTEAKey& key, uint64_t startValue) {
  const Schedule ks(key);
  const size_t n = plain.size();
  const size_t full = n / 8;
  // The code below writes (n / 8 + 3) * 8 bytes, for example 32 when n is 10, and this length has
  // to agree.
  platform::Bytes out(xteaCBCCiphertextLength(n));
  uint8_t* o = out.data();

  uint64_t prev = ks.encipher(startValue);
  store64(o, prev);
  o += 8;
  uint64_t sum = startValue;
  const uint8_t* p = plain.data();
  for (size_t i = 0; i < full; ++i, p += 8, o += 8) {
    const uint64_t block = load64(p);
    // Adds up the plaintext blocks on top of the start value, wrapping at 64 bits; decryption
    // subtracts them again to recover the start value.
    sum += block;
    prev = ks.encipher(block ^ prev);
    store64(o, prev);
  }
  uint8_t last[8];
  const size_t rest = n % 8;
  // Between 1 and 8: n = 10 leaves 2 bytes and pads with six 6s. When n is a multiple of 8, a
  // whole block of 8s is added, so the last byte always tells how much to remove.
  const uint8_t pad = uint8_t(8 - rest);
  // Skipped when nothing is left, as p may be null for an empty input.
  if (rest) std::memcpy(last, p, rest);
  std::memset(last + rest, pad, pad);
  const uint64_t lastBlock = load64(last);
  sum += lastBlock;
  prev = ks.encipher(lastBlock ^ prev);
  store64(o, prev);
  o += 8;
  store64(o, ks.encipher(sum ^ prev));
  return out;
}

std::optional<platform::Bytes> xteaCBCDecrypt(std::span<const uint8_t> cipher, const XTEAKey& key) {
  const size_t m = cipher.size();
  // Even empty plaintext gives three blocks: start value, padding and checksum.
  if (m % 8 != 0 || m < 24) return std::nullopt;
  const Schedule ks(key);
  const size_t blocks = m / 8;
  const uint8_t* c = cipher.data();
  auto block = [c](size_t i) { return load64(c + 8 * i); };

  // The tail is read first, so bad padding is refused before the output is allocated. XOR with the
  // preceding ciphertext block undoes the chaining.
  const uint64_t checksum = ks.decipher(block(blocks - 1)) ^ block(blocks - 2);
  const uint64_t lastPlain = ks.decipher(block(blocks - 2)) ^ block(blocks - 3);
  uint8_t last[8];
  store64(last, lastPlain);
  const uint8_t pad = last[7];
  if (pad < 1 || pad > 8) return std::nullopt;
  for (size_t i = 8 - pad; i < 8; ++i) {
    if (last[i] != pad) return std::nullopt;
  }

  const size_t plainBlocks = blocks - 2;
  const size_t middle = plainBlocks - 1;  // plaintext blocks before the padded last one
  platform::Bytes out(plainBlocks * 8);
  uint8_t* o = out.data();
  // Starts with the last plaintext block, which the loops below do not visit.
  uint64_t sum = lastPlain;
  size_t i = 0;
  // With middle = 6, this loop takes blocks 0 to 3 and the next one takes 4 and 5.
  for (; i + 4 <= middle; i += 4) {
    uint64_t v[4] = {block(i + 1), block(i + 2), block(i + 3), block(i + 4)};
    ks.decipher4(v);
    for (size_t j = 0; j < 4; ++j) {
      // Plaintext block i comes from ciphertext block i + 1, with block i as the chain value. That
      // one is read from the input again because v has been overwritten.
      const uint64_t p = v[j] ^ block(i + j);
      sum += p;
      store64(o + 8 * (i + j), p);
    }
  }
  for (; i < middle; ++i) {
    const uint64_t p = ks.decipher(block(i + 1)) ^ block(i);
    sum += p;
    store64(o + 8 * i, p);
  }
  std::memcpy(o + 8 * middle, last, 8);
  // Block 0 deciphers to the start value, and the checksum is that value plus all plaintext
  // blocks, so the subtraction must give it back. Unsigned wrapping matches the wrapping in
  // encryption.
  if (ks.decipher(block(0)) != checksum - sum) return std::nullopt;
  // For 10 bytes of plaintext, the 16 bytes here lose the 6 of padding.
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

std::optional<platform::Bytes> decryptedXTEAWithData(std::span<const uint8_t> data,
                                                     std::span<const uint8_t> key) {
  // Deciphers a single block without chaining, padding or checksum; bytes after the first eight
  // are not read.
  auto k = xteaKeyFromBytes(key);
  if (!k || data.size() < 8) return std::nullopt;
  platform::Bytes out(8);
  store64(out.data(), xteaDecipherBlock(load64(data.data()), *k));
  return out;
}

}  // namespace tolvan
