/*
 * Runs the shared part of a cached load: reading the stored entry, relaying to the client, loading
 * from the network and writing back. A finished load puts its result in response_ and data_ and
 * passes control to the derived class's storeStep. Failure and stopLoading both drop the load and
 * end in finish(), which reports once.
 */
#include "web/KWCacheHandler.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/net/URLSession.h"
#include "platform/net/URLSessionTask.h"
#include "util/KWCache.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

KWCacheHandler::KWCacheHandler(std::shared_ptr<platform::net::URLProtocol> urlProtocol,
                               std::weak_ptr<KWCache> cache, std::weak_ptr<KWCacheHandlerDelegate> delegate)
    : urlProtocol_(std::move(urlProtocol)), cache_(std::move(cache)), delegate_(std::move(delegate)) {}

KWCacheHandler::~KWCacheHandler() = default;

std::optional<KWWebCachedData> KWCacheHandler::storedEntry() const {
  auto store = cache_.lock();
  if (!store) return std::nullopt;
  return KWWebCachedData::cachedWithData(store->syncCachedDataForKey(key()), key());
}

void KWCacheHandler::serve(const KWWebCachedData& entry) {
  // The client may be gone by now, and then nothing is served.
  auto client = urlProtocol_->client();
  if (!client) return;
  client->didReceiveResponse(entry.response);
  client->didLoadData(entry.data);
  client->didFinishLoading();
}

void KWCacheHandler::load(platform::net::URLRequest request, bool pagesOwnLoad) {
  std::weak_ptr<KWCacheHandler> weak = platform::weakSelf(this);
  // A refresh keeps its handler alive until it ends; the page's own load is
  // the connection that stopping cancels.
  std::shared_ptr<KWCacheHandler> keepAlive = pagesOwnLoad ? nullptr : shared_from_this();
  auto task = platform::net::URLSession::shared().dataTask(
      std::move(request), [weak, keepAlive, pagesOwnLoad](
                              const std::optional<platform::net::HTTPURLResponse>& response,
                              const platform::Bytes& body, const std::optional<platform::Error>& error) {
        auto self = keepAlive ? keepAlive : weak.lock();
        // A stopped page load reports nothing more; a refresh runs to its end.
        if (!self || (pagesOwnLoad && self->stopped_)) return;
        auto client = pagesOwnLoad ? self->urlProtocol_->client() : nullptr;
        if (error || !response) {
          if (client) client->didFail(error.value_or(platform::Error("NSURLErrorDomain", -1)));
          self->dropLoad();
          self->finish();
          return;
        }
        if (client) {
          client->didReceiveResponse(*response);
          client->didLoadData(body);
          // The loading system stops the protocol at the end, which drops
          // the load: the store step works on what came, kept from here.
          client->didFinishLoading();
        }
        self->response_ = response;
        self->data_ = body;
        // The entry is read again here, after the load, so storeStep compares with what the store
        // holds at this moment.
        self->storeStep(self->storedEntry());
      });
  // Set before resume(), so a stop finds the task from the start. A refresh leaves it empty, and
  // stopLoading has nothing to cancel.
  if (pagesOwnLoad) connection_ = task;
  task->resume();
}

void KWCacheHandler::store(const KWWebCachedData& entry) {
  auto store = cache_.lock();
  // With the store gone or an entry that does not archive, nothing is written.
  auto bytes = store ? entry.archivedDataForKey(key()) : std::nullopt;
  if (bytes) kw_subscribeEmpty(store->storeData(*bytes, key()));
}

void KWCacheHandler::dropLoad() {
  connection_.reset();
  data_.clear();
  response_.reset();
}

void KWCacheHandler::stopLoading() {
  // Set before the cancel, so that a completion caused by it already sees the flag and returns.
  stopped_ = true;
  if (connection_) connection_->cancel();
  dropLoad();
  finish();
}

void KWCacheHandler::finish() {
  if (finished_) return;
  // Set before the delegate is called, so a call that comes back here ends at the check above.
  finished_ = true;
  if (auto d = delegate()) d->cacheHandlerDidFinishHandlingURLProtocol(*this, *urlProtocol_);
}

}  // namespace tolvan
