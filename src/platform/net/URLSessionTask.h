#pragma once
// One load of a URL session: a data, upload or download task. Created
// suspended; resume() starts it. It completes exactly once on the main loop:
// with the response and body (or downloaded file), with an error, or with the
// cancellation error after cancel(). Redirects are followed, cookies are sent
// and kept, and interception handlers may answer it.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPURLResponse.h"
#include "platform/net/URLProtocol.h"
#include "platform/net/URLRequest.h"

namespace platform::net {

class CurlEngine;
class HTTPCache;
class HTTPCookieStorage;
struct TransferResult;
struct TransferSpec;

using DataCompletion =
    std::function<void(const std::optional<HTTPURLResponse>&, const Bytes&, const std::optional<Error>&)>;
// The file exists only while the callback runs, as on the phone: move it to keep it.
using DownloadCompletion =
    std::function<void(const std::optional<HTTPURLResponse>&, const std::optional<std::filesystem::path>&,
                       const std::optional<Error>&)>;

class URLSessionTask : public URLProtocolClient, public std::enable_shared_from_this<URLSessionTask> {
 public:
  enum class State { Suspended, Running, Canceling, Completed };

  ~URLSessionTask() override;

  uint64_t taskIdentifier() const { return id_; }
  const URLRequest& originalRequest() const { return original_; }
  const URLRequest& currentRequest() const { return current_; }
  const std::optional<HTTPURLResponse>& response() const { return response_; }
  State state() const { return state_; }
  int64_t countOfBytesReceived() const { return static_cast<int64_t>(received_); }

  // The body's progress while the task runs: the bytes received so far and
  // the length the response announced (-1 when it announced none, or one
  // that is not a whole number). Called on the main loop as pieces arrive,
  // never after completion. Set it before resume().
  using ProgressHandler = std::function<void(int64_t received, int64_t expected)>;
  void setProgressHandler(ProgressHandler handler) { progress_ = std::move(handler); }

  void resume();
  // Stops the transfer and completes with the cancellation error (-999) on the
  // next turn of the main loop, as every completion, never inside cancel();
  // after completion it does nothing.
  void cancel();

  // URLProtocolClient: an interception handler answering this load.
  void didReceiveResponse(const HTTPURLResponse& response) override;
  void didLoadData(const Bytes& data) override;
  void didFinishLoading() override;
  void didFail(const Error& error) override;
  void wasRedirected(const URLRequest& request, const HTTPURLResponse& response) override;

 private:
  friend class URLSession;
  struct Context {
    std::weak_ptr<CurlEngine> engine;
    HTTPCookieStorage* cookies = nullptr;
    bool interception = true;
    HTTPCache* cache = nullptr;
  };

  URLSessionTask(uint64_t id, URLRequest request, Context context);
  void startHop();
  void onTransfer(TransferResult result);
  void reportProgress(int64_t received, int64_t expected);
  bool followRedirect(int status, const HTTPHeaders& headers, const std::string& responseURL);
  void complete(std::optional<Error> error);
  void stopCurrentHop();
  void armIdleTimer();
  // Answers from the cache, or makes the hop's request conditional; true when answered.
  bool consultCache(TransferSpec& spec);

  uint64_t id_;
  URLRequest original_;
  URLRequest current_;
  Context context_;
  State state_ = State::Suspended;
  std::optional<HTTPURLResponse> response_;
  Bytes body_;
  size_t received_ = 0;
  int redirects_ = 0;
  uint64_t transferId_ = 0;
  std::shared_ptr<URLProtocol> protocol_;
  std::shared_ptr<URLSessionTask> keepAlive_;
  ScheduledTask idleTimer_;
  uint64_t idleSeen_ = 0;
  MonoTime idleSince_{};
  ScheduledTask deadline_;
  std::shared_ptr<std::atomic<uint64_t>> activity_ = std::make_shared<std::atomic<uint64_t>>(0);
  std::optional<std::filesystem::path> downloadFile_;
  bool isDownload_ = false;
  bool conditional_ = false;  // the hop asked the server to check the cached reply
  DataCompletion dataCompletion_;
  DownloadCompletion downloadCompletion_;
  ProgressHandler progress_;
};

}  // namespace platform::net
