// XTEA-CBC encryption and decryption of 1 MiB, beside a plain XTEA block loop
// over the same bytes (each block enciphered, then deciphered, in place, with
// the 64 round keys worked out once, and without the starting value,
// chaining, padding and checksum): the limit.
// Counters: MB/s of both and "ratio" = CBC time / plain block-loop time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>

#include "util/cipher/XTEACBC.h"

namespace {

constexpr size_t kBytes = 1 << 20;

platform::Bytes payload() {
  platform::Bytes b(kBytes);
  for (size_t i = 0; i < kBytes; ++i) b[i] = uint8_t(i * 131 + 7);
  return b;
}

struct RoundKeys {
  uint32_t r[64];
  explicit RoundKeys(const tolvan::XTEAKey& k) {
    uint32_t sum = 0;
    for (int i = 0; i < 32; ++i) {
      r[2 * i] = sum + k[sum & 3];
      sum += 0x9E3779B9u;
      r[2 * i + 1] = sum + k[(sum >> 11) & 3];
    }
  }
};

void plainBlockLoop(platform::Bytes& data, const tolvan::XTEAKey& key) {
  const RoundKeys ks(key);
  for (size_t i = 0; i + 8 <= data.size(); i += 8) {
    uint32_t v[2];
    std::memcpy(v, data.data() + i, 8);
    for (int r = 0; r < 32; ++r) {
      v[0] += (((v[1] << 4) ^ (v[1] >> 5)) + v[1]) ^ ks.r[2 * r];
      v[1] += (((v[0] << 4) ^ (v[0] >> 5)) + v[0]) ^ ks.r[2 * r + 1];
    }
    std::memcpy(data.data() + i, v, 8);
  }
  for (size_t i = 0; i + 8 <= data.size(); i += 8) {
    uint32_t v[2];
    std::memcpy(v, data.data() + i, 8);
    for (int r = 31; r >= 0; --r) {
      v[1] -= (((v[0] << 4) ^ (v[0] >> 5)) + v[0]) ^ ks.r[2 * r + 1];
      v[0] -= (((v[1] << 4) ^ (v[1] >> 5)) + v[1]) ^ ks.r[2 * r];
    }
    std::memcpy(data.data() + i, v, 8);
  }
}

void BM_XTEACBC_EncryptDecrypt_1MiB(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const tolvan::XTEAKey key{0x03020100, 0x07060504, 0x0b0a0908, 0x0f0e0d0c};
  const platform::Bytes plain = payload();
  platform::Bytes scratch = plain;
  Clock::duration cbcTime{}, plainTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    platform::Bytes cipher = tolvan::xteaCBCEncrypt(plain, key);
    auto back = tolvan::xteaCBCDecrypt(cipher, key);
    benchmark::DoNotOptimize(back);
    auto t1 = Clock::now();
    plainBlockLoop(scratch, key);
    benchmark::DoNotOptimize(scratch.data());
    benchmark::ClobberMemory();
    auto t2 = Clock::now();
    if (!back || back->size() != plain.size()) state.SkipWithError("round trip failed");
    cbcTime += t1 - t0;
    plainTime += t2 - t1;
  }
  const double mb = double(state.iterations()) * kBytes / 1e6;
  state.counters["cbc_MBps"] = mb / std::chrono::duration<double>(cbcTime).count();
  state.counters["block_MBps"] = mb / std::chrono::duration<double>(plainTime).count();
  state.counters["ratio"] = double(cbcTime.count()) / double(std::max<Clock::rep>(plainTime.count(), 1));
}
BENCHMARK(BM_XTEACBC_EncryptDecrypt_1MiB)->Unit(benchmark::kMillisecond);

}  // namespace
