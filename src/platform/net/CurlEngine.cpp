#include "platform/net/CurlEngine.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <curl/curl.h>
#include <poll.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/RunLoop.h"

namespace platform::net {
namespace {

struct GlobalInit {
  GlobalInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

void ensureGlobalInit() {
  static GlobalInit once;
}

// Easy handles outlive their transfers: a reset handle skips libcurl's
// set-up and tear-down for the next request (connections live in the multi
// handle either way).
class EasyPool {
 public:
  ~EasyPool() {
    for (CURL* e : idle_) curl_easy_cleanup(e);
  }
  CURL* take() {
    if (idle_.empty()) return curl_easy_init();
    CURL* e = idle_.back();
    idle_.pop_back();
    return e;
  }
  void give(CURL* e) {
    if (idle_.size() >= kKept) {
      curl_easy_cleanup(e);
      return;
    }
    curl_easy_reset(e);
    idle_.push_back(e);
  }

 private:
  static constexpr size_t kKept = 8;
  std::vector<CURL*> idle_;
};

struct Transfer {
  uint64_t id = 0;
  TransferSpec spec;
  CurlEngine::Done done;
  CURL* easy = nullptr;
  EasyPool* pool = nullptr;  // where `easy` goes back to, when it came from one
  curl_slist* headerList = nullptr;
  curl_slist* connectTo = nullptr;
  TransferResult result;
  FILE* out = nullptr;
  FILE* in = nullptr;
  bool writeFailed = false;
  bool tooLarge = false;
  size_t written = 0;  // body bytes written to `out`
  char errorBuffer[CURL_ERROR_SIZE] = {0};

  ~Transfer() {
    if (easy) pool ? pool->give(easy) : curl_easy_cleanup(easy);
    if (headerList) curl_slist_free_all(headerList);
    if (connectTo) curl_slist_free_all(connectTo);
    if (out) std::fclose(out);
    if (in) std::fclose(in);
  }
};

size_t onWrite(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  if (t->spec.activity) t->spec.activity->fetch_add(1, std::memory_order_relaxed);
  size_t n = size * count;
  // The cap holds during the transfer, whatever length the server announced.
  const size_t cap = t->spec.request.maxResponseBytes;
  const size_t received = t->out ? t->written : t->result.body.size();
  if (cap > 0 && received + n > cap) {
    t->tooLarge = true;
    return 0;
  }
  if (t->out) {
    if (std::fwrite(data, 1, n, t->out) != n) {
      t->writeFailed = true;
      return 0;
    }
    t->written += n;
    if (t->spec.onBody) t->spec.onBody(t->result.headers, t->written);
    return n;
  }
  t->result.body.insert(t->result.body.end(), data, data + n);
  if (t->spec.onBody) t->spec.onBody(t->result.headers, t->result.body.size());
  return n;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  if (t->spec.activity) t->spec.activity->fetch_add(1, std::memory_order_relaxed);
  size_t n = size * count;
  std::string_view line(data, n);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  if (line.substr(0, 5) == "HTTP/") {
    // A new response (after 100 Continue or a proxy): start its headers afresh.
    t->result.headers = HTTPHeaders();
    return n;
  }
  auto colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return n;
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  t->result.headers.add(std::string(line.substr(0, colon)), std::string(value));
  return n;
}

size_t onRead(char* buffer, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  if (t->spec.activity) t->spec.activity->fetch_add(1, std::memory_order_relaxed);
  size_t n = std::fread(buffer, 1, size * count, t->in);
  if (n == 0 && std::ferror(t->in)) return CURL_READFUNC_ABORT;
  return n;
}

std::optional<Error> configure(Transfer& t) {
  const URLRequest& r = t.spec.request;
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // A transfer removed while its name resolves leaves the resolver thread to
  // finish on its own instead of waiting for it on the loop.
  curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_TCP_KEEPALIVE, 1L);
  curl_easy_setopt(e, CURLOPT_TCP_NODELAY, 1L);
  if (r.freshConnection) {
    curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
  }
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
  if (t.spec.caFile) curl_easy_setopt(e, CURLOPT_CAINFO, t.spec.caFile->c_str());
  if (!r.headers.has("Accept-Encoding")) curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  for (const auto& line : t.spec.connectTo) t.connectTo = curl_slist_append(t.connectTo, line.c_str());
  if (t.connectTo) curl_easy_setopt(e, CURLOPT_CONNECT_TO, t.connectTo);

  for (const auto& [name, value] : r.headers.fields()) {
    // A line break would smuggle further header lines (or a second request) in.
    if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
      continue;
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    t.headerList = curl_slist_append(t.headerList, line.c_str());
  }
  // Bodies go out at once rather than after a 100-continue round trip.
  t.headerList = curl_slist_append(t.headerList, "Expect:");
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);

  const bool hasBody = r.body.has_value() || r.bodyFile.has_value();
  if (r.method == "HEAD") {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else if (!hasBody) {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    if (r.method != "GET") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
  } else {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    if (r.bodyFile) {
      t.in = std::fopen(r.bodyFile->c_str(), "rb");
      if (!t.in) return Error::described(kURLErrorDomain, -1100, "The file could not be read.");
      std::error_code ec;
      auto size = std::filesystem::file_size(*r.bodyFile, ec);
      curl_easy_setopt(e, CURLOPT_READFUNCTION, onRead);
      curl_easy_setopt(e, CURLOPT_READDATA, &t);
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(ec ? 0 : size));
    } else {
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body->data());
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body->size()));
    }
    if (r.method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
  }

  if (t.spec.downloadTo) {
    t.out = std::fopen(t.spec.downloadTo->c_str(), "wb");
    if (!t.out) return Error::described(kURLErrorDomain, -3000, "The download file could not be created.");
  }
  // A declared length over the cap fails before any body is read.
  if (r.maxResponseBytes > 0)
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxResponseBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onWrite);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  return std::nullopt;
}

}  // namespace

Error urlErrorForCurlCode(int curlCode, const std::string& url, const std::string& detail) {
  int64_t code = -1;  // NSURLErrorUnknown
  std::string text = "An unknown error occurred.";
  switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_UNSUPPORTED_PROTOCOL:
      code = -1002;
      text = "unsupported URL";
      break;
    case CURLE_URL_MALFORMAT:
      code = -1000;
      text = "bad URL";
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      code = -1003;
      text = "A server with the specified hostname could not be found.";
      break;
    case CURLE_COULDNT_CONNECT:
      code = kURLErrorCannotConnectToHost;
      text = "Could not connect to the server.";
      break;
    case CURLE_OPERATION_TIMEDOUT:
      code = kURLErrorTimedOut;
      text = "The request timed out.";
      break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
      code = kURLErrorServerCertificateUntrusted;
      text = "The certificate for this server is invalid.";
      break;
    case CURLE_SSL_CONNECT_ERROR:
      code = -1200;
      text = "An SSL error has occurred and a secure connection to the server cannot be made.";
      break;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
      code = -1005;
      text = "The network connection was lost.";
      break;
    case CURLE_GOT_NOTHING:
      code = -1005;
      text = "The network connection was lost.";
      break;
    case CURLE_WEIRD_SERVER_REPLY:
      code = kURLErrorBadServerResponse;
      text = "The server returned a malformed response.";
      break;
    case CURLE_BAD_CONTENT_ENCODING:
      code = -1015;
      text = "cannot decode raw data";
      break;
    case CURLE_TOO_MANY_REDIRECTS:
      code = -1007;
      text = "too many HTTP redirects";
      break;
    case CURLE_WRITE_ERROR:
      code = -3003;
      text = "The file could not be written.";
      break;
    case CURLE_READ_ERROR:
    case CURLE_ABORTED_BY_CALLBACK:
      code = -1100;
      text = "The file could not be read.";
      break;
    default:
      break;
  }
  nlohmann::json info = {{kLocalizedDescriptionKey, text}, {"NSErrorFailingURLStringKey", url}};
  if (!detail.empty()) info["_kCFNetworkErrorDetail"] = detail;
  return Error(kURLErrorDomain, code, info);
}

struct CurlEngine::Impl {
  CURLM* multi = nullptr;
  platform::RunLoop& loop = platform::RunLoop::main();
  uint64_t nextId = 1;
  EasyPool pool;                                                // outlives `running`
  std::map<uint64_t, std::unique_ptr<Transfer>> running;        // added to `multi`
  TimerId timer = 0;                                            // curl's own timer, on real time
  uint64_t timerSet = 0;                                        // counts curl's timer changes
  std::shared_ptr<Impl*> self = std::make_shared<Impl*>(this);  // for tasks that may outlive it
  uint64_t resetHook = 0;
  std::set<curl_socket_t> watched;  // the sockets curl asked the loop to watch

  static int onSocket(CURL* easy, curl_socket_t s, int what, void* user, void* socketData);
  static int onTimer(CURLM* multi, long timeoutMs, void* user);
  // Tells curl what happened on `s` (CURL_SOCKET_TIMEOUT: its timer ran out),
  // then answers the transfers that ended.
  void act(curl_socket_t s, int events);
  void abandonAll();
  // The answer of an ended transfer; its handle is back in the pool.
  static std::pair<CurlEngine::Done, TransferResult> finish(std::unique_ptr<Transfer> t, CURLcode code);
};

int CurlEngine::Impl::onSocket(CURL*, curl_socket_t s, int what, void* user, void*) {
  auto* impl = static_cast<Impl*>(user);
  if (what == CURL_POLL_REMOVE) {
    impl->loop.unwatchFd(s);
    impl->watched.erase(s);
    return 0;
  }
  impl->watched.insert(s);
  short events = 0;
  if (what & CURL_POLL_IN) events |= POLLIN;
  if (what & CURL_POLL_OUT) events |= POLLOUT;
  impl->loop.watchFd(s, events, [impl, s](short revents) {
    int flags = 0;
    if (revents & (POLLIN | POLLHUP)) flags |= CURL_CSELECT_IN;
    if (revents & POLLOUT) flags |= CURL_CSELECT_OUT;
    if (revents & (POLLERR | POLLNVAL)) flags |= CURL_CSELECT_ERR;
    impl->act(s, flags);
  });
  return 0;
}

int CurlEngine::Impl::onTimer(CURLM*, long timeoutMs, void* user) {
  auto* impl = static_cast<Impl*>(user);
  // Never from inside curl's own call.
  impl->loop.cancelRealTime(std::exchange(impl->timer, 0));
  const uint64_t set = ++impl->timerSet;
  if (timeoutMs < 0) return 0;
  if (timeoutMs == 0) {
    // "At once" (a transfer was added, or one can go on): a task, which runs
    // without a look at the sockets first. A later change of the timer voids it.
    impl->loop.post([weak = std::weak_ptr<Impl*>(impl->self), set] {
      auto alive = weak.lock();
      if (alive && (*alive)->timerSet == set) (*alive)->act(CURL_SOCKET_TIMEOUT, 0);
    });
    return 0;
  }
  impl->timer = impl->loop.scheduleRealTime(std::chrono::milliseconds(timeoutMs), [impl] {
    impl->timer = 0;
    impl->act(CURL_SOCKET_TIMEOUT, 0);
  });
  return 0;
}

void CurlEngine::Impl::act(curl_socket_t s, int events) {
  int stillRunning = 0;
  curl_multi_socket_action(multi, s, events, &stillRunning);
  std::vector<std::pair<CurlEngine::Done, TransferResult>> answers;
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    const CURLcode code = msg->data.result;
    curl_multi_remove_handle(multi, msg->easy_handle);
    auto it = running.find(t->id);
    std::unique_ptr<Transfer> owned = std::move(it->second);
    running.erase(it);
    answers.push_back(finish(std::move(owned), code));
  }
  // Last, with curl and the engine left as they are: an answer may start or
  // cancel transfers, or end the engine.
  for (auto& [done, result] : answers) done(std::move(result));
}

void CurlEngine::Impl::abandonAll() {
  for (auto& [id, t] : running) curl_multi_remove_handle(multi, t->easy);
  running.clear();
}

CurlEngine::CurlEngine() : impl_(std::make_unique<Impl>()) {
  ensureGlobalInit();
  auto* impl = impl_.get();
  impl->multi = curl_multi_init();
  curl_multi_setopt(impl->multi, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
  curl_multi_setopt(impl->multi, CURLMOPT_SOCKETFUNCTION, &Impl::onSocket);
  curl_multi_setopt(impl->multi, CURLMOPT_SOCKETDATA, impl);
  curl_multi_setopt(impl->multi, CURLMOPT_TIMERFUNCTION, &Impl::onTimer);
  curl_multi_setopt(impl->multi, CURLMOPT_TIMERDATA, impl);
  // A loop reset between tests leaves the transfers running: their answers
  // (errors, once a test's server is gone) come on a later turn, so that
  // whatever process-wide waits for them ends. The reset may have dropped
  // curl's "at once" timer task, and curl does not ask again for a timer it
  // thinks it has: its timer is looked at anew on the next turn.
  impl->resetHook = impl->loop.addResetHook([impl] {
    impl->loop.post([weak = std::weak_ptr<Impl*>(impl->self)] {
      if (auto alive = weak.lock()) (*alive)->act(CURL_SOCKET_TIMEOUT, 0);
    });
  });
}

CurlEngine::~CurlEngine() {
  auto* impl = impl_.get();
  impl->loop.removeResetHook(impl->resetHook);
  impl->abandonAll();
  curl_multi_cleanup(impl->multi);  // closes the kept connections (their sockets are unwatched)
  // Whatever curl did not take back itself: the loop must not call into a gone engine.
  for (curl_socket_t s : impl->watched) impl->loop.unwatchFd(s);
  impl->loop.cancelRealTime(std::exchange(impl->timer, 0));
}

uint64_t CurlEngine::start(TransferSpec spec, Done done) {
  auto* impl = impl_.get();
  auto t = std::make_unique<Transfer>();
  t->id = impl->nextId++;
  t->spec = std::move(spec);
  t->done = std::move(done);
  t->easy = impl->pool.take();
  t->pool = &impl->pool;
  const uint64_t id = t->id;
  if (auto error = configure(*t)) {
    t->result.error = *error;
    // Never from inside start: on the loop's next turn, as every answer.
    impl->loop.post(
        [done = std::move(t->done), result = std::move(t->result)]() mutable { done(std::move(result)); });
    return id;
  }
  CURL* easy = t->easy;
  impl->running[id] = std::move(t);
  curl_multi_add_handle(impl->multi, easy);  // sets curl's timer: the transfer starts on the loop's next turn
  return id;
}

void CurlEngine::cancel(uint64_t id) {
  auto it = impl_->running.find(id);
  if (it == impl_->running.end()) return;
  curl_multi_remove_handle(impl_->multi, it->second->easy);
  impl_->running.erase(it);
}

std::pair<CurlEngine::Done, TransferResult> CurlEngine::Impl::finish(std::unique_ptr<Transfer> owned,
                                                                     CURLcode code) {
  Transfer& t = *owned;
  if (t.out) {
    if (std::fclose(t.out) != 0) t.writeFailed = true;
    t.out = nullptr;
  }
  char* effective = nullptr;
  curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &effective);
  t.result.url = effective ? effective : t.spec.request.url;
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  t.result.statusCode = static_cast<int>(status);
  if (t.writeFailed) code = CURLE_WRITE_ERROR;
  if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    t.result.error = Error(kURLErrorDomain, kURLErrorDataLengthExceedsMaximum,
                           nlohmann::json{{kLocalizedDescriptionKey, "resource exceeds maximum size"},
                                          {"NSErrorFailingURLStringKey", t.spec.request.url}});
  } else {
    // libcurl reports a reply that is not HTTP at all (HTTP/0.9) as an unsupported protocol.
    if (code == CURLE_UNSUPPORTED_PROTOCOL && t.spec.request.url.rfind("http", 0) == 0)
      code = CURLE_WEIRD_SERVER_REPLY;
    if (code != CURLE_OK) t.result.error = urlErrorForCurlCode(code, t.spec.request.url, t.errorBuffer);
  }
  return {std::move(t.done), std::move(t.result)};
}

}  // namespace platform::net
