#pragma once
// The one shared request queue of the process (file upload and download,
// link previews). The hub empties it when it re-creates the session
// managers, so no answer meant for the previous session is delivered: the
// dropped requests are answered with the cancellation error.

#include <memory>

#include "webapi/URLConnectionQueue.h"

namespace tolvan {

class RZURLConnection : public URLConnectionQueue {
 public:
  static const std::shared_ptr<RZURLConnection>& sharedInstance();
  // addRequest on the shared queue.
  static void addSharedRequest(platform::net::URLRequest request, KWURLConnectionCompletion completion) {
    sharedInstance()->URLConnectionQueue::addRequest(std::move(request), std::move(completion));
  }
  // A queue of its own on another session (tests).
  static std::shared_ptr<RZURLConnection> create(platform::net::URLSession* session);

 private:
  explicit RZURLConnection(platform::net::URLSession* session);
};

}  // namespace tolvan
