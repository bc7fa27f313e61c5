#include "platform/net/URLSessionTask.h"

#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/CurlEngine.h"
#include "platform/net/HTTPCache.h"
#include "platform/net/HTTPCookieStorage.h"
#include "platform/net/HostMap.h"
#include "platform/net/TrustSettings.h"
#include "platform/net/URLParts.h"

namespace platform::net {
namespace {

constexpr int kMaxRedirects = 16;
constexpr int kCurlTimedOut = 28;  // CURLE_OPERATION_TIMEDOUT

Error urlError(int64_t code, const std::string& description, const std::string& url) {
  return Error(kURLErrorDomain, code,
               nlohmann::json{{kLocalizedDescriptionKey, description}, {"NSErrorFailingURLStringKey", url}});
}

std::filesystem::path temporaryDownloadPath() {
  static std::mt19937_64 rng{std::random_device{}()};
  auto dir = appPaths().temporary();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir / ("CFNetworkDownload_" + std::to_string(rng()) + ".tmp");
}

bool isRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

URLSessionTask::URLSessionTask(uint64_t id, URLRequest request, Context context)
    : id_(id), original_(request), current_(std::move(request)), context_(context) {}

URLSessionTask::~URLSessionTask() {
  if (downloadFile_) {
    std::error_code ec;
    std::filesystem::remove(*downloadFile_, ec);
  }
}

void URLSessionTask::resume() {
  TOLVAN_ASSERT_MAIN();
  if (state_ != State::Suspended) return;
  state_ = State::Running;
  // A running task lives until it completes, whether or not its creator holds it.
  keepAlive_ = shared_from_this();
  // A reply from the cache completes inside startHop, and its handler may drop
  // the last outside reference: hold the task until resume returns.
  auto self = keepAlive_;
  std::weak_ptr<URLSessionTask> weak = keepAlive_;
  if (current_.totalTimeout > Duration::zero()) {
    deadline_ = ScheduledTask(current_.totalTimeout, [weak] {
      if (auto self = weak.lock()) {
        self->complete(urlErrorForCurlCode(kCurlTimedOut, self->current_.url, ""));
      }
    });
  }
  startHop();
  if (state_ == State::Running) armIdleTimer();
}

// The idle time-out. The transfer's callbacks only count the bytes that move;
// a timer looks at the count every tenth of the interval, so a load fails
// between one and 1.1 intervals after its last bytes.
void URLSessionTask::armIdleTimer() {
  if (current_.timeout <= Duration::zero()) return;
  idleSeen_ = activity_->load();
  idleSince_ = clock().monotonicNow();
  auto step = std::max<Duration>(current_.timeout / 10, std::chrono::milliseconds(10));
  std::weak_ptr<URLSessionTask> weak = platform::weakSelf(this);
  idleTimer_ = ScheduledTask(
      step,
      [weak] {
        auto self = weak.lock();
        if (!self || self->state_ != State::Running) return;
        uint64_t seen = self->activity_->load();
        auto now = clock().monotonicNow();
        if (seen != self->idleSeen_) {
          self->idleSeen_ = seen;
          self->idleSince_ = now;
        } else if (now - self->idleSince_ >= self->current_.timeout) {
          self->complete(urlErrorForCurlCode(kCurlTimedOut, self->current_.url, ""));
        }
      },
      step);
}

void URLSessionTask::cancel() {
  TOLVAN_ASSERT_MAIN();
  if (state_ == State::Completed || state_ == State::Canceling) return;
  state_ = State::Canceling;
  // The transfer stops now; the completion comes on the next turn. The posted
  // completion holds the task from here instead of the task holding itself,
  // so a loop that is torn down before that turn frees the task with it.
  auto self = shared_from_this();
  keepAlive_.reset();
  idleTimer_.cancel();
  deadline_.cancel();
  stopCurrentHop();
  dispatchMain([self] { self->complete(urlError(kURLErrorCancelled, "cancelled", self->current_.url)); });
}

void URLSessionTask::startHop() {
  if (state_ != State::Running) return;
  auto self = shared_from_this();
  if (context_.interception) {
    protocol_ = URLProtocol::protocolFor(current_, self);
    if (protocol_) {
      auto protocol = protocol_;
      protocol->startLoading();
      return;
    }
  }
  auto engine = context_.engine.lock();
  if (!engine) {
    complete(urlError(kURLErrorCancelled, "cancelled", current_.url));
    return;
  }
  TransferSpec spec;
  spec.request = current_;
  if (current_.shouldHandleCookies && context_.cookies) {
    auto stored = context_.cookies->cookiesForURL(current_.url);
    if (!stored.empty()) {
      // Cookies the caller set on the request win over stored ones of the same name.
      std::string header = current_.header("Cookie").value_or("");
      for (const auto& c : stored) {
        if (header.find(c.name + "=") == 0 || header.find("; " + c.name + "=") != std::string::npos) continue;
        if (!header.empty()) header += "; ";
        header += c.name + "=" + c.value;
      }
      spec.request.setHeader("Cookie", header);
    }
  }
  if (isDownload_) {
    if (!downloadFile_) downloadFile_ = temporaryDownloadPath();
    spec.downloadTo = downloadFile_;
  }
  if (consultCache(spec)) return;
  spec.connectTo = hostMap().curlConnectTo();
  spec.caFile = TrustSettings::caFile();
  spec.activity = activity_;
  std::weak_ptr<URLSessionTask> weak = self;
  if (progress_) {
    // Reported on a later turn: the engine is inside curl's callback here.
    spec.onBody = [weak, url = current_.url](const HTTPHeaders& headers, size_t received) {
      const int64_t expected = HTTPURLResponse{url, 200, headers}.expectedContentLength();
      dispatchMain([weak, received, expected] {
        if (auto task = weak.lock()) task->reportProgress(static_cast<int64_t>(received), expected);
      });
    };
  }
  // The engine answers on the main loop, outside curl's own calls, so the
  // answer is taken at once. With a progress handler it waits one turn: the
  // body's last progress report, posted from inside curl's callback, comes
  // before the completion.
  const bool afterProgress = static_cast<bool>(progress_);
  transferId_ = engine->start(std::move(spec), [weak, afterProgress](TransferResult result) {
    if (!afterProgress) {
      if (auto task = weak.lock()) task->onTransfer(std::move(result));
      return;
    }
    dispatchMain([weak, result = std::move(result)]() mutable {
      if (auto task = weak.lock()) task->onTransfer(std::move(result));
    });
  });
}

void URLSessionTask::onTransfer(TransferResult result) {
  if (state_ != State::Running) return;
  auto self = shared_from_this();
  transferId_ = 0;
  if (result.error) {
    complete(result.error);
    return;
  }
  if (current_.shouldHandleCookies && context_.cookies) {
    context_.cookies->setCookiesFromResponse(result.headers, current_.url);
  }
  if (conditional_ && result.statusCode == 304) {
    conditional_ = false;
    if (auto entry =
            context_.cache->revalidated(current_, HTTPURLResponse{current_.url, 304, result.headers})) {
      response_ = entry->response;
      response_->url = current_.url;
      received_ += entry->body.size();
      body_ = std::move(entry->body);
      complete(std::nullopt);
      return;
    }
  }
  conditional_ = false;
  if (followRedirect(result.statusCode, result.headers, current_.url)) return;
  response_ = HTTPURLResponse{current_.url, result.statusCode, std::move(result.headers)};
  if (context_.cache && !isDownload_) context_.cache->store(current_, *response_, result.body);
  received_ += result.body.size();
  body_ = std::move(result.body);
  if (isDownload_ && downloadFile_) {
    std::error_code ec;
    received_ = std::filesystem::file_size(*downloadFile_, ec);
  }
  complete(std::nullopt);
}

bool URLSessionTask::consultCache(TransferSpec& spec) {
  conditional_ = false;
  if (!context_.cache || isDownload_ || !HTTPCache::appliesTo(current_)) return false;
  auto entry = context_.cache->lookup(current_);
  if (!entry) return false;
  if (entry->isFresh(clock().now()) && !HTTPCache::requestAsksToCheck(current_)) {
    // Answered without the network, on the next turn as every completion;
    // the posted answer holds the task until then (as a cancellation does).
    auto self = shared_from_this();
    keepAlive_.reset();
    dispatchMain([self, entry = std::move(*entry)]() mutable {
      if (self->state_ != State::Running) return;
      self->response_ = std::move(entry.response);
      self->response_->url = self->current_.url;
      self->received_ += entry.body.size();
      self->body_ = std::move(entry.body);
      self->complete(std::nullopt);
    });
    return true;
  }
  // The caller's own validators stand; the cache adds its own only when there are none.
  if (!entry->hasValidator() || spec.request.headers.has("If-None-Match") ||
      spec.request.headers.has("If-Modified-Since")) {
    return false;
  }
  if (entry->etag) spec.request.setHeader("If-None-Match", *entry->etag);
  if (entry->lastModified) spec.request.setHeader("If-Modified-Since", *entry->lastModified);
  conditional_ = true;
  return false;
}

bool URLSessionTask::followRedirect(int status, const HTTPHeaders& headers, const std::string& responseURL) {
  if (!isRedirect(status) || !current_.followsRedirects) return false;
  auto location = headers.get("Location");
  if (!location) return false;
  if (++redirects_ > kMaxRedirects) {
    complete(urlError(-1007, "too many HTTP redirects", current_.url));
    return true;
  }
  auto target = URLParts::resolve(responseURL, *location);
  auto targetParts = target ? URLParts::parse(*target) : std::nullopt;
  if (!targetParts || (targetParts->scheme != "http" && targetParts->scheme != "https")) {
    complete(urlError(-1002, "unsupported URL", location.value_or("")));
    return true;
  }
  auto fromParts = URLParts::parse(current_.url);
  URLRequest next = current_;
  next.url = *target;
  if (status == 303 || ((status == 301 || status == 302) && current_.method == "POST")) {
    next.method = next.method == "HEAD" ? "HEAD" : "GET";
    next.body.reset();
    next.bodyFile.reset();
    next.headers.remove("Content-Type");
    next.headers.remove("Content-Length");
  }
  // Credentials stay with the host they were meant for.
  if (!fromParts || fromParts->host != targetParts->host) next.headers.remove("Authorization");
  current_ = std::move(next);
  startHop();
  return true;
}

void URLSessionTask::stopCurrentHop() {
  if (transferId_) {
    if (auto engine = context_.engine.lock()) engine->cancel(transferId_);
    transferId_ = 0;
  }
  if (protocol_) {
    auto protocol = std::move(protocol_);
    protocol->stopLoading();
  }
}

void URLSessionTask::complete(std::optional<Error> error) {
  if (state_ == State::Completed) return;
  auto self = shared_from_this();
  state_ = State::Completed;
  idleTimer_.cancel();
  deadline_.cancel();
  stopCurrentHop();
  if (error) response_.reset();
  if (isDownload_) {
    std::optional<std::filesystem::path> location;
    if (!error && downloadFile_) {
      // An intercepted download has its body in memory: write it out first.
      if (!body_.empty() || !std::filesystem::exists(*downloadFile_)) {
        std::ofstream out(*downloadFile_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(body_.data()), static_cast<std::streamsize>(body_.size()));
      }
      location = downloadFile_;
    }
    auto completion = std::move(downloadCompletion_);
    if (completion) completion(response_, location, error);
    if (downloadFile_) {
      std::error_code ec;
      std::filesystem::remove(*downloadFile_, ec);
      downloadFile_.reset();
    }
  } else {
    auto completion = std::move(dataCompletion_);
    // The body is handed over as it is, not copied for the call.
    if (completion) completion(response_, error ? Bytes() : std::move(body_), error);
  }
  keepAlive_.reset();
}

void URLSessionTask::didReceiveResponse(const HTTPURLResponse& response) {
  if (state_ != State::Running) return;
  activity_->fetch_add(1);
  response_ = response;
  body_.clear();
}

void URLSessionTask::didLoadData(const Bytes& data) {
  if (state_ != State::Running) return;
  activity_->fetch_add(1);
  body_.insert(body_.end(), data.begin(), data.end());
  received_ += data.size();
  reportProgress(static_cast<int64_t>(body_.size()), response_ ? response_->expectedContentLength() : -1);
}

void URLSessionTask::reportProgress(int64_t received, int64_t expected) {
  if (state_ != State::Running || !progress_) return;
  auto progress = progress_;  // the handler may cancel the task
  progress(received, expected);
}

void URLSessionTask::didFinishLoading() {
  if (state_ != State::Running) return;
  if (isDownload_ && !downloadFile_) downloadFile_ = temporaryDownloadPath();
  complete(std::nullopt);
}

void URLSessionTask::didFail(const Error& error) {
  if (state_ != State::Running) return;
  complete(error);
}

void URLSessionTask::wasRedirected(const URLRequest& request, const HTTPURLResponse&) {
  if (state_ != State::Running) return;
  if (++redirects_ > kMaxRedirects) {
    complete(urlError(-1007, "too many HTTP redirects", current_.url));
    return;
  }
  if (protocol_) {
    auto protocol = std::move(protocol_);
    protocol->stopLoading();
  }
  current_ = request;
  // Not from inside the handler's own call.
  std::weak_ptr<URLSessionTask> weak = platform::weakSelf(this);
  dispatchMain([weak] {
    if (auto self = weak.lock()) self->startHop();
  });
}

}  // namespace platform::net
