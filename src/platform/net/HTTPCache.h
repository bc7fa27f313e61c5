#pragma once
// The URL loader's HTTP cache: the least the default cache policy needs.
// A successful GET whose reply allows storing (no "no-store" on either side)
// and says how long it stays fresh (Cache-Control max-age) or how to check it
// (ETag, Last-Modified) is kept, one file per URL under the caches area.
// A fresh entry answers without the network unless the request asks to check
// ("no-cache", or a max-age=0 request); a stale one with a validator turns
// the request conditional (If-None-Match, If-Modified-Since), and a 304 reply
// is answered with the stored body. Main loop only.
//
// Which entries a folder holds is known for the process (its listing read
// once, then kept in step by every cache of that folder as it writes and
// removes): a URL without an entry, most loads, costs no file system call.
// A file gone from under it is no entry; one put there by anything else is
// not seen.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Clock.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"

namespace platform::net {

class HTTPCache {
 public:
  struct Entry {
    HTTPURLResponse response;
    Bytes body;
    WallTime storedAt{};
    std::optional<Duration> maxAge;
    bool mustRevalidate = false;  // "no-cache" on the reply
    std::optional<std::string> etag;
    std::optional<std::string> lastModified;

    bool isFresh(WallTime now) const;
    bool hasValidator() const { return etag || lastModified; }
  };

  // Under `folder`; the default is "URLCache" in the caches area of the data
  // root in force when it is used.
  explicit HTTPCache(std::optional<std::filesystem::path> folder = std::nullopt);
  static HTTPCache& shared();

  // Whether the cache takes part in this request at all (GET, default policy).
  static bool appliesTo(const URLRequest& request);
  // The request wants a stored reply checked with the server first.
  static bool requestAsksToCheck(const URLRequest& request);
  std::optional<Entry> lookup(const URLRequest& request) const;
  // Keeps the reply when it may be kept; drops an old entry that may not.
  void store(const URLRequest& request, const HTTPURLResponse& response, const Bytes& body);
  // A 304 answered a conditional request: the entry is fresh again, its
  // headers updated; returns it.
  std::optional<Entry> revalidated(const URLRequest& request, const HTTPURLResponse& notModified);
  void remove(const URLRequest& request);
  void removeAll();

 private:
  std::filesystem::path folder() const;
  // The entry's file name (a hash of the URL) and its path.
  const std::string& nameFor(const URLRequest& request) const;
  std::filesystem::path fileFor(const URLRequest& request) const;
  void write(const URLRequest& request, const Entry& entry);

  std::optional<std::filesystem::path> folder_;
  // A load looks its URL up and then stores or drops it: the last URL's file
  // name (a hash) and the default folder of the last data root are kept, so
  // they are worked out once (roots are never freed, so one is never mistaken
  // for another).
  mutable std::string lastURL_;
  mutable std::string lastName_;
  mutable const void* lastRoot_ = nullptr;
  mutable std::filesystem::path lastRootFolder_;
};

}  // namespace platform::net
