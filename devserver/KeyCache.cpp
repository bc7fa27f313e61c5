#include "devserver/KeyCache.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "devserver/signing/PrivateKeyPem.h"
#include "platform/foundation/AtomicFile.h"

namespace devserver {

namespace {

// Far above any PEM of the sizes asked for (a 4096-bit key is about 3.3 kB).
constexpr std::size_t kMaxKeyFileBytes = 64 * 1024;

struct CachedKeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using CachedKeyPtr = std::unique_ptr<EVP_PKEY, CachedKeyFree>;

struct KeyCacheBnFree {
  void operator()(BIGNUM* n) const { BN_clear_free(n); }
};
using KeyCacheBn = std::unique_ptr<BIGNUM, KeyCacheBnFree>;

KeyCacheBn keyCacheParam(const EVP_PKEY* key, const char* name) {
  BIGNUM* n = nullptr;
  EVP_PKEY_get_bn_param(key, name, &n);
  return KeyCacheBn(n);
}

// True when the key's numbers belong together: n = p·q, e·d = 1 modulo p−1
// and q−1, the CRT exponents are d modulo p−1 and q−1, and q·qInv = 1 modulo
// p. A changed byte anywhere breaks one of them. (The provider's pairwise
// check also tests both primes for primality: 50 ms of every devserver start
// for its three keys, where these take microseconds; a file made here holds
// primes unless it was altered, and an altered one fails above.)
bool keyCacheNumbersAgree(const EVP_PKEY* key) {
  const KeyCacheBn n = keyCacheParam(key, OSSL_PKEY_PARAM_RSA_N),
                   e = keyCacheParam(key, OSSL_PKEY_PARAM_RSA_E),
                   d = keyCacheParam(key, OSSL_PKEY_PARAM_RSA_D),
                   p = keyCacheParam(key, OSSL_PKEY_PARAM_RSA_FACTOR1),
                   q = keyCacheParam(key, OSSL_PKEY_PARAM_RSA_FACTOR2),
                   dp = keyCacheParam(key, OSSL_PKEY_PARAM_RSA_EXPONENT1),
                   dq = keyCacheParam(key, OSSL_PKEY_PARAM_RSA_EXPONENT2),
                   qinv = keyCacheParam(key, OSSL_PKEY_PARAM_RSA_COEFFICIENT1);
  if (!n || !e || !d || !p || !q || !dp || !dq || !qinv) return false;
  std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)> ctx(BN_CTX_new(), BN_CTX_free);
  const KeyCacheBn product(BN_new()), p1(BN_dup(p.get())), q1(BN_dup(q.get())), ed(BN_new()), r(BN_new());
  if (!ctx || !product || !p1 || !q1 || !ed || !r) return false;
  if (BN_is_zero(p.get()) || BN_is_one(p.get()) || BN_is_zero(q.get()) || BN_is_one(q.get())) return false;
  if (!BN_mul(product.get(), p.get(), q.get(), ctx.get()) || BN_cmp(product.get(), n.get()) != 0)
    return false;
  if (!BN_sub_word(p1.get(), 1) || !BN_sub_word(q1.get(), 1) ||
      !BN_mul(ed.get(), e.get(), d.get(), ctx.get()))
    return false;
  for (const BIGNUM* m : {p1.get(), q1.get()}) {
    if (!BN_mod(r.get(), ed.get(), m, ctx.get()) || !BN_is_one(r.get())) return false;
  }
  if (!BN_mod(r.get(), d.get(), p1.get(), ctx.get()) || BN_cmp(r.get(), dp.get()) != 0) return false;
  if (!BN_mod(r.get(), d.get(), q1.get(), ctx.get()) || BN_cmp(r.get(), dq.get()) != 0) return false;
  return BN_mod_mul(r.get(), q.get(), qinv.get(), p.get(), ctx.get()) && BN_is_one(r.get());
}

// True when `pem` is an RSA private key of `bits` whose halves belong together.
bool isUsableKey(const std::string& pem, unsigned bits) {
  CachedKeyPtr key(readPrivateKeyPem(pem));
  return key && EVP_PKEY_get_base_id(key.get()) == EVP_PKEY_RSA &&
         EVP_PKEY_get_bits(key.get()) == static_cast<int>(bits) && keyCacheNumbersAgree(key.get());
}

std::string newKeyPem(unsigned bits) {
  CachedKeyPtr key(EVP_RSA_gen(bits));
  if (!key) throw std::runtime_error("devserver: RSA key generation failed");
  BIO* bio = BIO_new(BIO_s_mem());
  const bool written =
      bio && PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
  char* data = nullptr;
  const long n = written ? BIO_get_mem_data(bio, &data) : 0;
  std::string pem = n > 0 ? std::string(data, static_cast<std::size_t>(n)) : std::string();
  BIO_free(bio);
  if (pem.empty()) throw std::runtime_error("devserver: RSA key could not be written as PEM");
  return pem;
}

void warn(const std::filesystem::path& path, const std::string& why) {
  std::cerr << "devserver: cannot keep a key in " << path.string() << " (" << why
            << "); this process uses one of its own" << std::endl;
}

}  // namespace

std::string loadOrCreateRsaKeyPem(const std::filesystem::path& cacheDir, const std::string& name,
                                  unsigned bits) {
  if (cacheDir.empty()) return newKeyPem(bits);
  const auto path = cacheDir / (name + ".pem");
  auto stored = platform::readFile(path, kMaxKeyFileBytes);
  if (stored) {
    std::string pem(stored->begin(), stored->end());
    if (isUsableKey(pem, bits)) {
      // Anyone who reads a private key may act as the server: keep it private.
      struct stat st {};
      if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0) ::chmod(path.c_str(), 0600);
      return pem;
    }
  }
  std::string pem = newKeyPem(bits);
  if (!makeDevServerCacheDir(cacheDir)) {
    warn(path, "no folder");
  } else if (auto written = platform::writeFileAtomically(path, pem, 0600); !written) {
    warn(path, written.error().localizedDescription());
  }
  return pem;
}

bool makeDevServerCacheDir(const std::filesystem::path& dir) {
  std::error_code ec;
  if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path(), ec);
  // Only its owner may enter a folder of private keys.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  return std::filesystem::is_directory(dir, ec);
}

std::filesystem::path defaultDevServerCacheDir() {
  auto env = [](const char* name) -> std::string {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
  };
  if (auto dir = env("TOLVAN_DEVSERVER_CACHE_DIR"); !dir.empty()) return dir;
  if (auto dir = env("XDG_CACHE_HOME"); !dir.empty()) return std::filesystem::path(dir) / "tolvan-devserver";
  if (auto dir = env("HOME"); !dir.empty()) return std::filesystem::path(dir) / ".cache" / "tolvan-devserver";
  return {};
}

std::string cachedRsaKeyPem(const std::filesystem::path& cacheDir, const std::string& name, unsigned bits) {
  static std::mutex mutex;
  static std::map<std::string, std::string> keys;
  const std::string slot = cacheDir.string() + '\n' + name + '\n' + std::to_string(bits);
  std::lock_guard lock(mutex);
  auto it = keys.find(slot);
  if (it == keys.end()) it = keys.emplace(slot, loadOrCreateRsaKeyPem(cacheDir, name, bits)).first;
  return it->second;
}

}  // namespace devserver
