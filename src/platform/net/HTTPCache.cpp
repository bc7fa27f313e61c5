#include "platform/net/HTTPCache.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Encoding.h"
#include "platform/foundation/JSONNumbers.h"

namespace platform::net {
namespace {

constexpr size_t kMaxEntryBytes = 16 * 1024 * 1024;

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

struct CacheControl {
  bool noStore = false;
  bool noCache = false;
  std::optional<int64_t> maxAge;
};

CacheControl parseCacheControl(const HTTPHeaders& headers) {
  CacheControl cc;
  for (const auto& field : headers.getAll("Cache-Control")) {
    size_t start = 0;
    while (start <= field.size()) {
      size_t end = field.find(',', start);
      if (end == std::string::npos) end = field.size();
      std::string part = field.substr(start, end - start);
      part.erase(0, part.find_first_not_of(" \t"));
      auto last = part.find_last_not_of(" \t");
      part.erase(last == std::string::npos ? 0 : last + 1);
      std::string name = lower(part.substr(0, part.find('=')));
      if (name == "no-store") cc.noStore = true;
      if (name == "no-cache") cc.noCache = true;
      if (name == "max-age" && part.find('=') != std::string::npos) {
        std::string value = part.substr(part.find('=') + 1);
        if (!value.empty() && value.front() == '"')
          value = value.substr(1, value.size() > 1 ? value.size() - 2 : 0);
        try {
          size_t used = 0;
          long long n = std::stoll(value, &used);
          if (used == value.size() && n >= 0) cc.maxAge = n;
        } catch (...) {
          // Not a number: as if absent.
        }
      }
      start = end + 1;
    }
  }
  return cc;
}

// The entries each cache folder holds, for the whole process.
class FolderIndexes {
 public:
  static FolderIndexes& shared() {
    static auto* indexes = new FolderIndexes();
    return *indexes;
  }
  bool has(const std::filesystem::path& folder, const std::string& name) {
    std::lock_guard lock(mutex_);
    return namesOf(folder).count(name) != 0;
  }
  void set(const std::filesystem::path& folder, const std::string& name, bool present) {
    std::lock_guard lock(mutex_);
    auto& names = namesOf(folder);
    if (present)
      names.insert(name);
    else
      names.erase(name);
  }
  void clear(const std::filesystem::path& folder) {
    std::lock_guard lock(mutex_);
    namesOf(folder).clear();
  }

 private:
  std::set<std::string, std::less<>>& namesOf(const std::filesystem::path& folder) {
    // Every load asks: a folder already known costs no copy of its name.
    auto it = folders_.find(folder.native());
    if (it == folders_.end()) {
      it = folders_.try_emplace(folder.native()).first;
      std::error_code ec;
      for (std::filesystem::directory_iterator f(folder, ec), end; !ec && f != end; f.increment(ec))
        it->second.insert(f->path().filename().string());
    }
    return it->second;
  }
  std::mutex mutex_;
  std::map<std::string, std::set<std::string, std::less<>>, std::less<>> folders_;
};

int64_t toNanos(WallTime t) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

}  // namespace

bool HTTPCache::requestAsksToCheck(const URLRequest& request) {
  auto cc = parseCacheControl(request.headers);
  auto pragma = request.header("Pragma");
  return cc.noCache || (cc.maxAge && *cc.maxAge == 0) ||
         (pragma && lower(*pragma).find("no-cache") != std::string::npos);
}

bool HTTPCache::Entry::isFresh(WallTime now) const {
  if (mustRevalidate || !maxAge) return false;
  return now >= storedAt && now - storedAt < *maxAge;
}

HTTPCache::HTTPCache(std::optional<std::filesystem::path> folder) : folder_(std::move(folder)) {}

HTTPCache& HTTPCache::shared() {
  static HTTPCache* cache = new HTTPCache();
  return *cache;
}

std::filesystem::path HTTPCache::folder() const {
  if (folder_) return *folder_;
  const AppPaths& paths = appPaths();
  if (lastRoot_ != &paths) {
    lastRootFolder_ = paths.caches() / "URLCache";
    lastRoot_ = &paths;
  }
  return lastRootFolder_;
}

const std::string& HTTPCache::nameFor(const URLRequest& request) const {
  if (lastName_.empty() || request.url != lastURL_) {
    lastName_ = sha256Hex(request.url) + ".json";
    lastURL_ = request.url;
  }
  return lastName_;
}

std::filesystem::path HTTPCache::fileFor(const URLRequest& request) const {
  return folder() / nameFor(request);
}

bool HTTPCache::appliesTo(const URLRequest& request) {
  return request.method == "GET" && request.cachePolicy == CachePolicy::UseProtocolCachePolicy &&
         !request.body && !request.bodyFile;
}

std::optional<HTTPCache::Entry> HTTPCache::lookup(const URLRequest& request) const {
  if (parseCacheControl(request.headers).noStore) return std::nullopt;
  const auto dir = folder();
  const std::string& name = nameFor(request);
  auto& index = FolderIndexes::shared();
  if (!index.has(dir, name)) return std::nullopt;
  auto bytes = readFile(dir / name, kMaxEntryBytes);
  if (!bytes) {
    index.set(dir, name, false);  // gone from under the cache
    return std::nullopt;
  }
  auto doc = parseBoundedJSON(*bytes, 8).value_or(nullptr);
  // A damaged entry is as good as none: the load goes to the network.
  if (!doc.is_object() || !doc["url"].is_string() || doc["url"] != request.url ||
      !doc["status"].is_number_integer() || !doc["headers"].is_array() || !doc["body"].is_string() ||
      !doc["storedAt"].is_number_integer()) {
    return std::nullopt;
  }
  const auto status = jsonInteger<int>(doc["status"]);
  const auto storedAt = jsonInt64(doc["storedAt"]);
  if (!status || !storedAt) return std::nullopt;
  Entry e;
  e.response.url = request.url;
  e.response.statusCode = *status;
  for (const auto& f : doc["headers"]) {
    if (!f.is_array() || f.size() != 2 || !f[0].is_string() || !f[1].is_string()) return std::nullopt;
    e.response.headers.add(f[0].get<std::string>(), f[1].get<std::string>());
  }
  auto body = base64Decode(doc["body"].get<std::string>());
  if (!body) return std::nullopt;
  e.body = std::move(*body);
  e.storedAt = WallTime(std::chrono::duration_cast<WallTime::duration>(std::chrono::nanoseconds(*storedAt)));
  auto cc = parseCacheControl(e.response.headers);
  if (cc.maxAge) e.maxAge = std::chrono::seconds(*cc.maxAge);
  e.mustRevalidate = cc.noCache;
  e.etag = e.response.headers.get("ETag");
  e.lastModified = e.response.headers.get("Last-Modified");
  return e;
}

void HTTPCache::write(const URLRequest& request, const Entry& entry) {
  nlohmann::json headers = nlohmann::json::array();
  for (const auto& [name, value] : entry.response.headers.fields()) {
    // What the cache answers with never carries the cookies of another load.
    if (HTTPHeaders::equalNames(name, "Set-Cookie")) continue;
    headers.push_back({name, value});
  }
  nlohmann::json doc = {{"url", request.url},
                        {"status", entry.response.statusCode},
                        {"headers", std::move(headers)},
                        {"body", base64Encode(entry.body)},
                        {"storedAt", toNanos(entry.storedAt)}};
  const auto dir = folder();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string name = nameFor(request);
  if (writeFileAtomically(dir / name, doc.dump(), 0600).ok()) FolderIndexes::shared().set(dir, name, true);
}

void HTTPCache::store(const URLRequest& request, const HTTPURLResponse& response, const Bytes& body) {
  if (!appliesTo(request) && request.cachePolicy != CachePolicy::ReloadIgnoringLocalCacheData) return;
  auto cc = parseCacheControl(response.headers);
  bool keep = response.statusCode == 200 && !cc.noStore && !parseCacheControl(request.headers).noStore &&
              body.size() <= kMaxEntryBytes &&
              (cc.maxAge || response.headers.has("ETag") || response.headers.has("Last-Modified"));
  if (!keep) {
    remove(request);
    return;
  }
  Entry e;
  e.response = response;
  e.body = body;
  e.storedAt = clock().now();
  write(request, e);
}

std::optional<HTTPCache::Entry> HTTPCache::revalidated(const URLRequest& request,
                                                       const HTTPURLResponse& notModified) {
  auto e = lookup(request);
  if (!e) return std::nullopt;
  // The 304's own fields (a new max-age, a new validator) replace the stored ones.
  for (const auto& [name, value] : notModified.headers.fields()) {
    if (HTTPHeaders::equalNames(name, "Content-Length") || HTTPHeaders::equalNames(name, "Set-Cookie"))
      continue;
    e->response.headers.set(name, value);
  }
  e->storedAt = clock().now();
  if (!parseCacheControl(e->response.headers).noStore) write(request, *e);
  return lookup(request).value_or(*e);
}

void HTTPCache::remove(const URLRequest& request) {
  const auto dir = folder();
  const std::string& name = nameFor(request);
  auto& index = FolderIndexes::shared();
  if (!index.has(dir, name)) return;
  std::error_code ec;
  std::filesystem::remove(dir / name, ec);
  index.set(dir, name, false);
}

void HTTPCache::removeAll() {
  const auto dir = folder();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  FolderIndexes::shared().clear(dir);
}

}  // namespace platform::net
