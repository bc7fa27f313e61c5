#include "platform/net/CurlEngine.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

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
// handle either way). Worker thread only.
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
    return n;
  }
  t->result.body.insert(t->result.body.end(), data, data + n);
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
  std::mutex mutex;
  std::deque<std::unique_ptr<Transfer>> toStart;
  std::vector<uint64_t> toCancel;
  bool stopping = false;
  std::atomic<uint64_t> nextId{1};
  CURLM* multi = nullptr;
  EasyPool pool;                                          // worker thread only; outlives `running`
  std::map<uint64_t, std::unique_ptr<Transfer>> running;  // worker thread only
  std::thread worker;

  void loop();
  void finish(Transfer& t, CURLcode code);
};

CurlEngine::CurlEngine() : impl_(std::make_unique<Impl>()) {
  ensureGlobalInit();
  impl_->multi = curl_multi_init();
  curl_multi_setopt(impl_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
  impl_->worker = std::thread([impl = impl_.get()] { impl->loop(); });
}

CurlEngine::~CurlEngine() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stopping = true;
  }
  curl_multi_wakeup(impl_->multi);
  impl_->worker.join();
  for (auto& [id, t] : impl_->running) curl_multi_remove_handle(impl_->multi, t->easy);
  impl_->running.clear();
  curl_multi_cleanup(impl_->multi);
}

uint64_t CurlEngine::start(TransferSpec spec, Done done) {
  auto t = std::make_unique<Transfer>();
  t->id = impl_->nextId++;
  t->spec = std::move(spec);
  t->done = std::move(done);
  uint64_t id = t->id;
  {
    std::lock_guard lock(impl_->mutex);
    impl_->toStart.push_back(std::move(t));
  }
  curl_multi_wakeup(impl_->multi);
  return id;
}

void CurlEngine::cancel(uint64_t id) {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->toCancel.push_back(id);
  }
  curl_multi_wakeup(impl_->multi);
}

void CurlEngine::Impl::finish(Transfer& t, CURLcode code) {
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
    t.done(std::move(t.result));
    return;
  }
  // libcurl reports a reply that is not HTTP at all (HTTP/0.9) as an unsupported protocol.
  if (code == CURLE_UNSUPPORTED_PROTOCOL && t.spec.request.url.rfind("http", 0) == 0)
    code = CURLE_WEIRD_SERVER_REPLY;
  if (code != CURLE_OK) t.result.error = urlErrorForCurlCode(code, t.spec.request.url, t.errorBuffer);
  t.done(std::move(t.result));
}

void CurlEngine::Impl::loop() {
  for (;;) {
    std::deque<std::unique_ptr<Transfer>> starting;
    std::vector<uint64_t> cancelling;
    {
      std::lock_guard lock(mutex);
      if (stopping) return;
      starting.swap(toStart);
      cancelling.swap(toCancel);
    }
    for (uint64_t id : cancelling) {
      auto it = running.find(id);
      if (it != running.end()) {
        curl_multi_remove_handle(multi, it->second->easy);
        running.erase(it);
      } else {
        // Not started yet: drop it from what was just taken.
        for (auto& s : starting) {
          if (s && s->id == id) s.reset();
        }
      }
    }
    for (auto& t : starting) {
      if (!t) continue;
      t->easy = pool.take();
      t->pool = &pool;
      if (auto error = configure(*t)) {
        t->result.error = *error;
        t->done(std::move(t->result));
        continue;
      }
      curl_multi_add_handle(multi, t->easy);
      running[t->id] = std::move(t);
    }

    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      CURLcode code = msg->data.result;
      curl_multi_remove_handle(multi, msg->easy_handle);
      auto it = running.find(t->id);
      std::unique_ptr<Transfer> owned = std::move(it->second);
      running.erase(it);
      finish(*owned, code);
    }
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
}

}  // namespace platform::net
