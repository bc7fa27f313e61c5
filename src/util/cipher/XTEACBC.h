#pragma once
// XTEA in the messenger's own chaining mode: an encrypted random starting
// block, cipher-block chaining, one to eight bytes of padding and a closing
// checksum block over the whole plaintext.
//
// Layout of the ciphertext of n plaintext bytes: 8 * (n / 8 + 3) bytes =
// E(S0) | n / 8 + 1 chained plaintext blocks (the last one padded) | checksum.
// Blocks are little-endian 64-bit integers whose low half is the cipher's
// first word. Keys are 16 bytes (four little-endian words); only the first
// 16 bytes of a longer key count, and a shorter key is refused.
//
// Stateless and thread-safe.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/foundation/Bytes.h"

namespace tolvan {

using XTEAKey = std::array<uint32_t, 4>;

inline constexpr size_t kXTEAKeyLength = 16;
inline constexpr size_t kXTEABlockLength = 8;

// The key words of the first 16 bytes; nullopt when fewer are given.
std::optional<XTEAKey> xteaKeyFromBytes(std::span<const uint8_t> key);

// One block, 32 cycles: the low 32 bits of `block` are the first half.
uint64_t xteaEncipherBlock(uint64_t block, const XTEAKey& key);
uint64_t xteaDecipherBlock(uint64_t block, const XTEAKey& key);

// The ciphertext length for `plainLength` bytes.
constexpr size_t xteaCBCCiphertextLength(size_t plainLength) {
  return 8 * (plainLength / 8 + 3);
}

// Encrypts with a fresh starting value from the secure random source.
platform::Bytes xteaCBCEncrypt(std::span<const uint8_t> plain, const XTEAKey& key);
// Encrypts with the given starting value (reproducible output for tests).
platform::Bytes xteaCBCEncrypt(std::span<const uint8_t> plain, const XTEAKey& key, uint64_t startValue);
// The plaintext, or nullopt when the length, the padding or the checksum is wrong.
std::optional<platform::Bytes> xteaCBCDecrypt(std::span<const uint8_t> cipher, const XTEAKey& key);

// The byte-buffer operations callers use. A key shorter than 16 bytes gives nullopt.
std::optional<platform::Bytes> encryptedXTEACBCWithKey(std::span<const uint8_t> plain,
                                                       std::span<const uint8_t> key);
std::optional<platform::Bytes> decryptedXTEACBCWithData(std::span<const uint8_t> cipher,
                                                        std::span<const uint8_t> key);
// Deciphers the first 8 bytes as one block, without chaining, padding or
// checksum; nullopt when fewer than 8 bytes or a short key are given.
std::optional<platform::Bytes> decryptedXTEAWithData(std::span<const uint8_t> data,
                                                     std::span<const uint8_t> key);

}  // namespace tolvan
