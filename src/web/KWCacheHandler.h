#pragma once
// One load that a web cache has taken (KWSitesCaching decides which): the
// base of the page handler and the static-file handler. It serves a stored
// copy to the load's client, runs its own network load of the request with
// the handler's marker set (so that no handler takes it again), hands the
// page what that load brings, and stores the result by the rules of its
// kind. It holds the protocol (and so the request and client) for its
// life, the store and its delegate weakly. Main loop only.
//
// The network load follows redirects itself: the page gets the final
// response, and what is stored goes under the address the page asked for.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLProtocol.h"
#include "platform/net/URLRequest.h"
#include "web/KWWebCachedData.h"

namespace platform::net {
class URLSessionTask;
}

namespace tolvan {

class KWCache;
class KWCacheHandler;

class KWCacheHandlerDelegate {
 public:
  virtual ~KWCacheHandlerDelegate() = default;
  // The handler is done with its load (it leaves the live set).
  virtual void cacheHandlerDidFinishHandlingURLProtocol(KWCacheHandler& handler,
                                                        const platform::net::URLProtocol& protocol) = 0;
  // A refreshed page differs from the copy stored before.
  virtual void cacheHandlerDidUpdateCache(KWCacheHandler& handler) = 0;
  // Whether the pages of the URL's site are still cached (asked at the store step).
  virtual bool isHTMLCachingEnabledForURL(const std::string& url) = 0;
};

class KWCacheHandler : public std::enable_shared_from_this<KWCacheHandler> {
 public:
  KWCacheHandler(std::shared_ptr<platform::net::URLProtocol> urlProtocol, std::weak_ptr<KWCache> cache,
                 std::weak_ptr<KWCacheHandlerDelegate> delegate);
  virtual ~KWCacheHandler();

  virtual void startLoading() = 0;
  // Cancels the handler's own load, if it owns one, and reports the end.
  void stopLoading();

  const std::shared_ptr<platform::net::URLProtocol>& urlProtocol() const { return urlProtocol_; }
  std::shared_ptr<KWCache> cache() const { return cache_.lock(); }
  // The key of the load's entries: the request's address as the protocol got it.
  const std::string& key() const { return urlProtocol_->request().url; }

 protected:
  // The stored entry of the key, read now; none when there is none or it cannot be read.
  std::optional<KWWebCachedData> storedEntry() const;
  // The stored response, body and end, in one piece.
  void serve(const KWWebCachedData& entry);
  // Starts the network load of `request`. The page's own load reports its
  // response, body, failure and end to the page and can be stopped; a
  // refresh load reports to no one and runs to its end.
  void load(platform::net::URLRequest request, bool pagesOwnLoad);
  // After the load's end: store what came, by the kind's rules.
  virtual void storeStep(const std::optional<KWWebCachedData>& previous) = 0;
  // Writes the entry (not awaited; a failed write leaves the old one).
  void store(const KWWebCachedData& entry);
  void dropLoad();
  void finish();
  std::shared_ptr<KWCacheHandlerDelegate> delegate() const { return delegate_.lock(); }

  platform::Bytes data_;
  std::optional<platform::net::HTTPURLResponse> response_;

 private:
  std::shared_ptr<platform::net::URLProtocol> urlProtocol_;
  std::weak_ptr<KWCache> cache_;
  std::weak_ptr<KWCacheHandlerDelegate> delegate_;
  std::shared_ptr<platform::net::URLSessionTask> connection_;
  bool finished_ = false;
  bool stopped_ = false;
};

}  // namespace tolvan
