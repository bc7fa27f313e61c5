#pragma once
// The URL loading session: data, upload and download tasks over libcurl's
// multi-socket interface, run and completed on the main loop. TLS
// verification is always on (TrustSettings names the CA file); host names go
// where hostMap() says. The shared session is what the app uses; tests and
// benchmarks may make their own.

#include <filesystem>
#include <memory>

#include "platform/net/URLSessionTask.h"

namespace platform::net {

class HTTPCache;
// HTTPCache::shared(), without its header.
HTTPCache* sharedHTTPCache();

class URLSession {
 public:
  struct Configuration {
    HTTPCookieStorage* cookieStorage = nullptr;  // null: the shared store
    bool interception = true;                    // ask registered URL protocols
    // The HTTP cache behind the default cache policy (null: none); the
    // default is the shared one under the caches area.
    HTTPCache* cache = sharedHTTPCache();
  };

  static URLSession& shared();

  URLSession();
  explicit URLSession(Configuration configuration);
  // Cancels what is still running; those tasks complete with the cancellation error.
  ~URLSession();
  URLSession(const URLSession&) = delete;
  URLSession& operator=(const URLSession&) = delete;

  // Main loop only. Tasks start suspended: call resume().
  std::shared_ptr<URLSessionTask> dataTask(URLRequest request, DataCompletion completion);
  std::shared_ptr<URLSessionTask> uploadTask(URLRequest request, Bytes body, DataCompletion completion);
  std::shared_ptr<URLSessionTask> uploadTask(URLRequest request, const std::filesystem::path& file,
                                             DataCompletion completion);
  // The body goes to a temporary file under the app's temporary area.
  std::shared_ptr<URLSessionTask> downloadTask(URLRequest request, DownloadCompletion completion);

  // Cancels every running task of this session.
  void cancelAll();
  // Tasks resumed and not yet completed. Tests on a manual clock wait for none
  // before they move the clock past a request's time-out.
  size_t runningTaskCount() const;

 private:
  std::shared_ptr<URLSessionTask> makeTask(URLRequest request);

  Configuration configuration_;
  std::shared_ptr<CurlEngine> engine_;
  std::vector<std::weak_ptr<URLSessionTask>> tasks_;
  uint64_t nextId_ = 1;
};

}  // namespace platform::net
