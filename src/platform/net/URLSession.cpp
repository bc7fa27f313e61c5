/*
 * Makes the tasks of a session and keeps weak references to them, so that they can be counted and
 * cancelled together. Each task gets the session's engine, cookie store, cache and interception
 * setting when it is made. The caller must hold a new task until resume(), from which point the
 * task keeps itself alive.
 */
#include "platform/net/URLSession.h"

#include "platform/net/HTTPCache.h"

#include <algorithm>

#include "platform/net/CurlEngine.h"
#include "platform/net/HTTPCookieStorage.h"

namespace platform::net {

HTTPCache* sharedHTTPCache() {
  return &HTTPCache::shared();
}

URLSession& URLSession::shared() {
  static URLSession session;
  return session;
}

URLSession::URLSession() : URLSession(Configuration{}) {}

URLSession::URLSession(Configuration configuration)
    : configuration_(configuration), engine_(std::make_shared<CurlEngine>()) {
  // Null means the shared store here, whereas a null cache stays null and turns caching off.
  if (!configuration_.cookieStorage) configuration_.cookieStorage = &HTTPCookieStorage::shared();
}

URLSession::~URLSession() {
  // Cancelling comes first, while the engine still exists to stop the transfers.
  cancelAll();
  engine_.reset();
}

void URLSession::cancelAll() {
  // Cancelling can run a handler's stopLoading(), which may change tasks_, so the loop walks a
  // copy. Tasks not yet resumed are cancelled as well.
  auto tasks = tasks_;
  for (auto& weak : tasks) {
    if (auto task = weak.lock()) task->cancel();
  }
  tasks_.clear();
}

size_t URLSession::runningTaskCount() const {
  return static_cast<size_t>(
      std::count_if(tasks_.begin(), tasks_.end(), [](const std::weak_ptr<URLSessionTask>& w) {
        auto t = w.lock();
        // A cancelled task stops counting at once, although its completion comes a turn later.
        return t && t->state() == URLSessionTask::State::Running;
      }));
}

std::shared_ptr<URLSessionTask> URLSession::makeTask(URLRequest request) {
  // Dropping dead and completed entries here keeps the list from growing with every task ever
  // made.
  tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                              [](const std::weak_ptr<URLSessionTask>& w) {
                                auto t = w.lock();
                                return !t || t->state() == URLSessionTask::State::Completed;
                              }),
               tasks_.end());
  URLSessionTask::Context context{engine_, configuration_.cookieStorage, configuration_.interception,
                                  configuration_.cache};
  std::shared_ptr<URLSessionTask> task(new URLSessionTask(nextId_++, std::move(request), context));
  tasks_.push_back(task);
  return task;
}

std::shared_ptr<URLSessionTask> URLSession::dataTask(URLRequest request, DataCompletion completion) {
  TOLVAN_ASSERT_MAIN();
  auto task = makeTask(std::move(request));
  task->dataCompletion_ = std::move(completion);
  return task;
}

std::shared_ptr<URLSessionTask> URLSession::uploadTask(URLRequest request, Bytes body,
                                                       DataCompletion completion) {
  // Clearing the other body source leaves the request with exactly one. The method is not changed.
  request.bodyFile.reset();
  request.body = std::move(body);
  return dataTask(std::move(request), std::move(completion));
}

std::shared_ptr<URLSessionTask> URLSession::uploadTask(URLRequest request, const std::filesystem::path& file,
                                                       DataCompletion completion) {
  request.body.reset();
  request.bodyFile = file;
  return dataTask(std::move(request), std::move(completion));
}

std::shared_ptr<URLSessionTask> URLSession::downloadTask(URLRequest request, DownloadCompletion completion) {
  TOLVAN_ASSERT_MAIN();
  auto task = makeTask(std::move(request));
  // This flag sends the body to a file and bypasses the cache. The file is removed when the
  // completion returns, so the completion must move or read it before then.
  task->isDownload_ = true;
  task->downloadCompletion_ = std::move(completion);
  return task;
}

}  // namespace platform::net
