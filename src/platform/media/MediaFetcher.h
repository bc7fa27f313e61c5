#pragma once
// Whole-resource downloads for the player's worker thread: only http and
// https, TLS verified against the trusted CAs (TrustSettings), host names
// through the host map, at most `maxBytes` (a larger or never-ending body is
// an error, never an unbounded buffer). Blocking; `cancelled` is checked
// every few tens of milliseconds so a player can stop its worker promptly.

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::media {

struct FetchResult {
  bool ok = false;
  long status = 0;        // HTTP status, 0 when no answer came
  bool tooLarge = false;  // the body passed maxBytes
  bool cancelled = false;
  std::string body;
};

// True for an absolute http:// or https:// URL (case-insensitive scheme).
bool isHTTPURL(const std::string& url);

// The file a "file:" URL names when it lies inside the app's data root
// (platform::appPaths()) after resolving "..", links and the like; none for
// any other URL or place, so a page or a thread cannot make the player read
// the user's other files.
std::optional<std::filesystem::path> localMediaPath(const std::string& url);

// Reads a local file whole, at most maxBytes.
FetchResult readLocalFile(const std::filesystem::path& path, size_t maxBytes);

FetchResult fetchResource(const std::string& url, size_t maxBytes, const std::atomic<bool>& cancelled);

}  // namespace platform::media
