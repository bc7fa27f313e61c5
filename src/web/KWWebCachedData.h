#pragma once
// One stored copy of a web load (a page or a static file): the body, the
// HTTP response (URL, status, header fields, MIME type) and the request of
// the load that fetched it. Entries are JSON text: the SHA-256 of their key
// (the cache names files by the key's MD5, so an entry found under a key
// whose hash differs is another key's and counts as none), the body in
// base64, the response and the request.
//
// Nothing secret is written: the request keeps neither its cookies nor its
// authorization, the response no Set-Cookie, and both URLs lose their
// secret-named query values (a session key above all); the page is served
// from the store to whoever signs in on this device next with that user's
// folder. A body over kMaxBodyBytes is not stored.

#include <cstddef>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"

namespace tolvan {

struct KWWebCachedData {
  static constexpr size_t kMaxBodyBytes = 8u << 20;

  platform::Bytes data;
  platform::net::HTTPURLResponse response;
  platform::net::URLRequest request;

  // The entry's bytes under `key`, with the secrets left out; none for a
  // body over the limit.
  std::optional<platform::Bytes> archivedDataForKey(const std::string& key) const;
  // The entry stored under `key`; none for no bytes, bytes that are no
  // entry, or an entry of another key.
  static std::optional<KWWebCachedData> cachedWithData(const std::optional<platform::Bytes>& bytes,
                                                       const std::string& key);

  // The address with its secret-named query values left out.
  static std::string withoutSecrets(const std::string& url);
};

}  // namespace tolvan
