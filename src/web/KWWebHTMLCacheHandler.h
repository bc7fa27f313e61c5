#pragma once
// The page cache's handler: takes a GET whose "X-KWCache" header has a
// value, for a site whose web view options ask for caching. A stored page
// is served at once, then refreshed from the network (unless the header is
// "alwaysUseCache"); the refresh stores the new page and reports a changed
// copy when its body differs. Its own loads carry "X-KWCache" empty, so no
// handler takes them. Stored: status 200 (or 0 and below) with a MIME type
// containing "text/html", while the site still asks for caching.

#include "web/KWCacheHandler.h"

namespace tolvan {

class KWWebHTMLCacheHandler : public KWCacheHandler {
 public:
  using KWCacheHandler::KWCacheHandler;

  static bool canInitCachingWithRequest(const platform::net::URLRequest& request,
                                        KWCacheHandlerDelegate& questions);
  void startLoading() override;

 private:
  void storeStep(const std::optional<KWWebCachedData>& previous) override;
};

}  // namespace tolvan
