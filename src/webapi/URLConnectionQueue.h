#pragma once
// A queue of prepared URL requests with at most three exchanges in flight;
// the rest wait in the order they came. Every request is answered exactly
// once on the main loop: with the response, body and transport error, or,
// when the queue is emptied (removeAllRequest), with the cancellation error.
// A finished request leaves the in-flight list by identity, so two equal
// requests in flight are two items. Answers hold the queue weakly: a queue
// that goes away still answers what was in flight, and starts nothing more.
// Main loop only. KWURLConnection (one per owner, traced) and RZURLConnection
// (the shared one) are its two kinds.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLRequest.h"

namespace platform::net {
class URLSession;
class URLSessionTask;
}  // namespace platform::net

namespace tolvan {

using KWURLConnectionCompletion =
    std::function<void(const std::optional<platform::net::HTTPURLResponse>&, const platform::Bytes&,
                       const std::optional<platform::Error>&)>;

struct URLConnectionItem {
  platform::net::URLRequest request;
  KWURLConnectionCompletion completion;  // may be empty
  std::shared_ptr<platform::net::URLSessionTask> task;
  bool answered = false;
  // "METHOD:URL" (secrets redacted).
  std::string description() const;
};

class URLConnectionQueue : public std::enable_shared_from_this<URLConnectionQueue> {
 public:
  static constexpr size_t kMaxInFlight = 3;

  virtual ~URLConnectionQueue();
  URLConnectionQueue(const URLConnectionQueue&) = delete;
  URLConnectionQueue& operator=(const URLConnectionQueue&) = delete;

  void addRequest(platform::net::URLRequest request, KWURLConnectionCompletion completion);
  // Starts the next waiting request when fewer than three are in flight.
  void checkAndProcessQueue();
  // Forgets every waiting and in-flight request: each is answered at once
  // with the cancellation error, and in-flight transfers are cancelled.
  void removeAllRequest();

  const std::deque<std::shared_ptr<URLConnectionItem>>& requests() const { return requests_; }
  const std::deque<std::shared_ptr<URLConnectionItem>>& pendingRequests() const { return pending_; }

 protected:
  // `session` null: the shared URL session. `traced`: log lines at level 16.
  URLConnectionQueue(std::string className, bool traced, platform::net::URLSession* session);

 private:
  void onAnswer(const std::shared_ptr<URLConnectionItem>& item,
                const std::optional<platform::net::HTTPURLResponse>& response, const platform::Bytes& body,
                const std::optional<platform::Error>& error);
  template <class... Args>
  void trace(std::string_view selector, std::string_view format, const Args&... args) const;

  std::string className_;
  bool traced_;
  platform::net::URLSession* session_;
  std::deque<std::shared_ptr<URLConnectionItem>> requests_;
  std::deque<std::shared_ptr<URLConnectionItem>> pending_;
};

}  // namespace tolvan
