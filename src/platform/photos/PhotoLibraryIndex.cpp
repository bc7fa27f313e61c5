#include "platform/photos/PhotoLibraryIndex.h"

#include <array>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/UUID.h"

namespace platform::photos {
namespace {

// An index of a library of the phone's size, not a disk's.
constexpr uintmax_t kMaxIndexBytes = 16ull * 1024 * 1024;

// A version 4 UUID. Not a secret, only unique: drawn from a generator of
// the standard library (the scans run on the library's worker, which keeps
// no crypto state alive).
std::string newIdentifier() {
  static std::mt19937_64 generator{std::random_device{}()};
  std::array<uint8_t, 16> bytes;
  for (size_t i = 0; i < bytes.size(); i += 8) {
    const uint64_t r = generator();
    for (size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<uint8_t>(r >> (8 * j));
  }
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  return UUID(bytes).string() + "/L0/001";
}

bool wellFormedIdentifier(const std::string& id) {
  // "<UUID>/L0/001", as the phone writes local identifiers.
  return id.size() == 43 && id.compare(36, 7, "/L0/001") == 0 && UUID::fromString(id.substr(0, 36));
}

}  // namespace

void PhotoLibraryIndex::load(const std::filesystem::path& folder) {
  if (loaded_ && folder == folder_) return;
  folder_ = folder;
  loaded_ = true;
  dirty_ = false;
  byPath_.clear();
  const auto file = folder / kFileName;
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxIndexBytes) return;
  auto bytes = readFile(file);
  if (!bytes.ok()) return;
  auto json = parseBoundedJSON(std::span<const uint8_t>(bytes.value()), 4);
  if (!json || !json->is_object() || !json->contains("assets") || !(*json)["assets"].is_object()) return;
  std::set<std::string> seen;
  for (const auto& [path, id] : (*json)["assets"].items()) {
    // Every identifier names one file: a duplicate or a malformed entry is dropped.
    if (!id.is_string() || !wellFormedIdentifier(id.get<std::string>())) continue;
    if (!seen.insert(id.get<std::string>()).second) continue;
    byPath_[path] = id.get<std::string>();
  }
}

const std::string& PhotoLibraryIndex::identifierFor(const std::string& relativePath) {
  auto it = byPath_.find(relativePath);
  if (it != byPath_.end()) return it->second;
  dirty_ = true;
  return byPath_.emplace(relativePath, newIdentifier()).first->second;
}

void PhotoLibraryIndex::retainOnly(const std::set<std::string>& present) {
  for (auto it = byPath_.begin(); it != byPath_.end();) {
    if (present.count(it->first)) {
      ++it;
    } else {
      it = byPath_.erase(it);
      dirty_ = true;
    }
  }
}

bool PhotoLibraryIndex::save() {
  if (!dirty_ || !loaded_) return true;
  nlohmann::json assets = nlohmann::json::object();
  for (const auto& [path, id] : byPath_) assets[path] = id;
  const std::string text = nlohmann::json{{"assets", assets}}.dump();
  std::error_code ec;
  if (!std::filesystem::is_directory(folder_, ec)) return false;
  if (!writeFileAtomically(folder_ / kFileName, text).ok()) return false;
  dirty_ = false;
  return true;
}

}  // namespace platform::photos
