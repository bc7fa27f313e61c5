/*
 * Loads a whole resource into memory, over HTTP with libcurl or from a file inside the app's data
 * root, and reports the outcome in a FetchResult. Two URL checks decide which way a caller may go:
 * isHTTPURL guards fetchResource, which applies it again itself, and localMediaPath turns a
 * "file:" URL into a path for readLocalFile. readLocalFile does not look at the data root, so a
 * path that comes from a URL has to pass through localMediaPath first. Both loaders hand back an
 * empty body unless ok is set.
 */
#include "platform/media/MediaFetcher.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/URL.h"

#include "platform/net/HostMap.h"
#include "platform/net/TrustSettings.h"

namespace platform::media {

namespace {

// Shared by fetchResource and the curl write callback. The flag lets the caller tell a stop for
// size from other failed transfers, which curl would report just as a write error.
struct Sink {
  std::string* body;
  size_t maxBytes;
  bool tooLarge = false;
};

size_t write(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t n = size * count;
  // Tested before the append, so the body stays within the cap: with maxBytes 100 and 90 bytes
  // held, a chunk of 10 is taken and one of 11 ends the transfer.
  if (sink->body->size() + n > sink->maxBytes) {
    sink->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  sink->body->append(data, n);
  return n;
}

// The prefix must be given in lower case, since only the text's characters are lowered.
bool startsWithNoCase(const std::string& text, const char* prefix) {
  for (size_t i = 0; prefix[i]; ++i)
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool isHTTPURL(const std::string& url) {
  return (startsWithNoCase(url, "http://") && url.size() > 7) ||
         (startsWithNoCase(url, "https://") && url.size() > 8);
}

std::optional<std::filesystem::path> localMediaPath(const std::string& url) {
  if (!startsWithNoCase(url, "file:")) return std::nullopt;
  auto parsed = URL::parse(url);
  if (!parsed || parsed->scheme() != "file" || !(parsed->host().empty() || parsed->host() == "localhost"))
    return std::nullopt;
  const std::string path = parsed->path();
  if (path.empty() || path.front() != '/') return std::nullopt;
  std::error_code ec;
  // Accepts a path whose last parts do not exist, so a missing file can pass here and is then
  // answered with 404 by readLocalFile.
  const auto file = std::filesystem::weakly_canonical(path, ec);
  if (ec) return std::nullopt;
  // The root is resolved in the same way as the file; otherwise a link somewhere in the root's own
  // path would make the two differ.
  const auto root = std::filesystem::weakly_canonical(appPaths().root, ec);
  if (ec || root.empty()) return std::nullopt;
  // Inside the root: the file's path starts with every part of the root's.
  auto f = file.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++f) {
    if (r->empty()) continue;  // a trailing separator
    // Whole parts are compared, not characters: with the root /data/app, the path /data/app2/x
    // fails at "app2", though it begins with the same text.
    if (f == file.end() || *f != *r) return std::nullopt;
  }
  if (f == file.end()) return std::nullopt;  // the root itself
  return file;
}

FetchResult readLocalFile(const std::filesystem::path& path, size_t maxBytes) {
  FetchResult result;
  std::error_code ec;
  // A missing file or a directory gets the status a server would give, so callers can build their
  // error the same way for both loaders.
  if (!std::filesystem::is_regular_file(path, ec)) {
    result.status = 404;
    return result;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return result;
  // Checked before the body is sized, so an oversized file costs no memory.
  if (size > maxBytes) {
    result.tooLarge = true;
    return result;
  }
  std::ifstream in(path, std::ios::binary);
  result.body.resize(static_cast<size_t>(size));
  // Asks for exactly the size measured above; a file that has shrunk since then fails here.
  if (!in.read(result.body.data(), static_cast<std::streamsize>(size))) {
    result.body.clear();
    return result;
  }
  result.ok = true;
  result.status = 200;
  return result;
}

FetchResult fetchResource(const std::string& url, size_t maxBytes, const std::atomic<bool>& cancelled) {
  FetchResult result;
  if (!isHTTPURL(url)) return result;
  CURL* easy = curl_easy_init();
  CURLM* multi = curl_multi_init();
  if (!easy || !multi) {
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    return result;
  }
  Sink sink{&result.body, maxBytes};
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // Keeps libcurl from using signals for its timeouts, which does not suit a worker thread.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 10L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &write);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
  const auto caFile = net::TrustSettings::caFile();
  if (caFile) curl_easy_setopt(easy, CURLOPT_CAINFO, caFile->c_str());
  // curl keeps only the pointer to this list, so it is freed after the easy handle is gone.
  curl_slist* connectTo = nullptr;
  for (const auto& line : net::hostMap().curlConnectTo())
    connectTo = curl_slist_append(connectTo, line.c_str());
  if (connectTo) curl_easy_setopt(easy, CURLOPT_CONNECT_TO, connectTo);

  curl_multi_add_handle(multi, easy);
  int running = 1;
  // The multi interface drives a single transfer so that the loop gets control back between steps.
  // A poll waits at most 40 ms, which bounds how long a silent server can delay the look at
  // `cancelled`.
  while (running) {
    if (cancelled.load()) {
      result.cancelled = true;
      break;
    }
    if (curl_multi_perform(multi, &running) != CURLM_OK) break;
    if (running) curl_multi_poll(multi, nullptr, 0, 40, nullptr);
  }
  if (!result.cancelled) {
    int left = 0;
    // CURLM_OK above only says that the handles were driven; the transfer's own result arrives as
    // a message. After an early break there is none, and ok stays false.
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
      // A 404 whose error page arrived whole is CURLE_OK to curl, hence the status test. The
      // status is kept for the caller's message.
      result.ok = msg->data.result == CURLE_OK && result.status >= 200 && result.status < 300;
    }
  }
  result.tooLarge = sink.tooLarge;
  if (result.tooLarge) result.ok = false;
  curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(easy);
  curl_multi_cleanup(multi);
  if (connectTo) curl_slist_free_all(connectTo);
  // Drops partial bodies and error pages, so a failed result cannot be taken for media.
  if (!result.ok) result.body.clear();
  return result;
}

}  // namespace platform::media
