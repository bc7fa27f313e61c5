#pragma once
// libcurl's multi-socket interface on the main loop: the loop itself waits on
// curl's sockets and runs its timer (on real time), so a transfer needs no
// thread of its own and its answer needs no hop. Nothing here blocks the loop:
// sockets are non-blocking, names resolve on curl's resolver thread (or not
// at all, for hosts the host map sends elsewhere), and a transfer stopped
// while its name resolves does not wait for the resolver. One transfer is one
// HTTP exchange (no redirects followed here: the session follows them so
// cookies and interception apply to every hop). Idle connections stay in the
// multi handle's pool and are reused (keep-alive). Internal to the URL loader.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"
#include "platform/net/HTTPHeaders.h"
#include "platform/net/URLRequest.h"

namespace platform::net {

struct TransferSpec {
  URLRequest request;  // headers as they go out (cookies already added)
  std::optional<std::filesystem::path> downloadTo;
  std::vector<std::string> connectTo;
  std::optional<std::filesystem::path> caFile;
  // Counts every callback that moved bytes (sent, headers or body received),
  // so the task can tell an idle transfer from a slow one.
  std::shared_ptr<std::atomic<uint64_t>> activity;
  // Runs on the main loop (inside curl's callback: it must not start or stop
  // transfers) after each piece of the body, with the hop's headers so far
  // and the body bytes it received.
  std::function<void(const HTTPHeaders& headers, size_t received)> onBody;
};

struct TransferResult {
  std::optional<Error> error;
  int statusCode = 0;
  HTTPHeaders headers;
  Bytes body;  // empty when downloading to a file
  std::string url;
};

class CurlEngine {
 public:
  using Done = std::function<void(TransferResult)>;

  // Main loop only, as every call below.
  CurlEngine();
  ~CurlEngine();  // abandons running transfers without calling them back
  CurlEngine(const CurlEngine&) = delete;
  CurlEngine& operator=(const CurlEngine&) = delete;

  // `done` runs on the main loop, exactly once, never inside start(), unless
  // the transfer is cancelled first or the engine ends.
  uint64_t start(TransferSpec spec, Done done);
  // Stops the transfer; its `done` is not called.
  void cancel(uint64_t id);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The loading system's error for a libcurl result code.
Error urlErrorForCurlCode(int curlCode, const std::string& url, const std::string& detail);

}  // namespace platform::net
