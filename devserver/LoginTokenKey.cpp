/*
 * Keeps one random key in the state folder across restarts: the first call makes and stores it,
 * later calls hand the same bytes back. An unreadable file throws instead of being replaced.
 */
#include "devserver/LoginTokenKey.h"

#include <sys/stat.h>

#include <stdexcept>
#include <system_error>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Crypto.h"

namespace devserver {

namespace {
constexpr std::size_t kKeySize = 32;
}

platform::Bytes loadOrCreateLoginTokenKey(const std::filesystem::path& stateDir) {
  std::error_code ec;
  std::filesystem::create_directories(stateDir, ec);
  if (ec) throw std::runtime_error("devserver: cannot make the state folder " + stateDir.string());
  const auto path = stateDir / kLoginTokenKeyFile;
  // One byte over the key's size is enough to tell a longer file: 33 bytes read back as a wrong
  // size, 34 or more as too large, and both lead to a new key.
  auto stored = platform::readFile(path, kKeySize + 1);
  if (stored && stored->size() == kKeySize) {
    // A key someone else may read lets them mint tokens: keep it private.
    ::chmod(path.c_str(), 0600);
    return *stored;
  }
  if (!stored && !platform::isNoSuchFileError(stored.error()) &&
      stored.error().code() != platform::kFileReadTooLargeError)
    throw std::runtime_error("devserver: cannot read " + path.string());
  platform::Bytes key = platform::randomBytes(kKeySize);
  if (!platform::writeFileAtomically(path, std::span<const uint8_t>(key), 0600))
    throw std::runtime_error("devserver: cannot write " + path.string());
  return key;
}

}  // namespace devserver
