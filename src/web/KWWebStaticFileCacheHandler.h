#pragma once
// The static-file cache's handler: takes a load of one of the app's web
// views ("WebView" in the user agent) whose referring page's site lists a
// static-file pattern matching the address, unless it is marked "handled"
// ("X-KWStaticCache"), which its own loads are. A stored file is served and
// never refreshed; a file with status 200 is stored, unless its response
// may not be kept in a store every user shares ("no-store", "private").

#include "web/KWCacheHandler.h"

namespace tolvan {

class KWWebStaticFileCacheHandler : public KWCacheHandler {
 public:
  using KWCacheHandler::KWCacheHandler;

  // `staticFileCachingEnabled`: the sites manager's answer for the request.
  static bool canInitCachingWithRequest(const platform::net::URLRequest& request,
                                        bool staticFileCachingEnabled);
  // The request's test without the sites question.
  static bool isWebViewLoad(const platform::net::URLRequest& request);
  void startLoading() override;

 private:
  void storeStep(const std::optional<KWWebCachedData>& previous) override;
};

}  // namespace tolvan
