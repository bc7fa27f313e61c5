// 1,000 small GETs over one keep-alive connection: through the URL loading
// layer (worker thread, results on the main loop) beside the same requests
// on one bare libcurl easy handle (the limit). The ratio is loader / curl.
// The loader must not block the main loop, so each request crosses to a
// worker and back: `hop_floor` does the bare libcurl requests on a worker
// thread with the same two crossings, and `ratio_to_floor` is loader / that.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include "BenchSize.h"
#include "devserver/DevServer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/URLSession.h"

namespace {

const int kRequests = bench::sized(1000, 20);

devserver::DevServer& server() {
  static auto* instance = [] {
    devserver::Options options;
    options.defaultServices = false;
    auto* s = new devserver::DevServer(options);
    s->router().get("/small",
                    [](const devserver::HttpRequest&) { return devserver::HttpResponse::text("ok"); });
    s->start();
    return s;
  }();
  return *instance;
}

size_t discard(char*, size_t size, size_t count, void* user) {
  *static_cast<size_t*>(user) += size * count;
  return size * count;
}

double loaderBatch(platform::net::URLSession& session, const std::string& url) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRequests; ++i) {
    bool done = false;
    session
        .dataTask(platform::net::URLRequest(url),
                  [&](auto& response, auto&, auto& error) {
                    if (error || !response || response->statusCode != 200) std::abort();
                    done = true;
                  })
        ->resume();
    platform::RunLoop::main().runUntil([&] { return done; });
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double curlBatch(CURL* easy) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRequests; ++i) {
    size_t received = 0;
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &received);
    if (curl_easy_perform(easy) != CURLE_OK || received != 2) std::abort();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The bare requests on a worker thread, each started from the main loop and
// answered on it: what any non-blocking loader costs at least.
class HopWorker {
 public:
  explicit HopWorker(CURL* easy) : easy_(easy), thread_([this] { run(); }) {}
  ~HopWorker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  void get(bool& done) {
    {
      std::lock_guard lock(mutex_);
      pending_ = &done;
    }
    wake_.notify_one();
  }

 private:
  void run() {
    for (;;) {
      bool* done = nullptr;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || pending_; });
        if (stopping_) return;
        done = std::exchange(pending_, nullptr);
      }
      size_t received = 0;
      curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &received);
      if (curl_easy_perform(easy_) != CURLE_OK || received != 2) std::abort();
      platform::RunLoop::main().post([done] { *done = true; });
    }
  }

  CURL* easy_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool* pending_ = nullptr;
  bool stopping_ = false;
  std::thread thread_;
};

double hopBatch(HopWorker& worker) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRequests; ++i) {
    bool done = false;
    worker.get(done);
    platform::RunLoop::main().runUntil([&] { return done; });
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

CURL* bareHandle(const std::string& url) {
  CURL* easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  curl_easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
  return easy;
}

void BM_KeepAliveGets(benchmark::State& state) {
  platform::RunLoop::main().bindToCurrentThread();
  const std::string url = server().httpBaseURL() + "/small";
  platform::net::URLSession session(platform::net::URLSession::Configuration{nullptr, false});
  CURL* easy = bareHandle(url);
  CURL* hopEasy = bareHandle(url);
  double loader = 0;
  double curl = 0;
  double hops = 0;
  {
    HopWorker worker(hopEasy);
    // Warm every connection so each batch runs on an open keep-alive connection.
    loaderBatch(session, url);
    curlBatch(easy);
    hopBatch(worker);

    for (auto _ : state) {
      double l = loaderBatch(session, url);
      curl += curlBatch(easy);
      hops += hopBatch(worker);
      loader += l;
      state.SetIterationTime(l);
    }
  }
  curl_easy_cleanup(hopEasy);
  curl_easy_cleanup(easy);
  const double n = static_cast<double>(state.iterations()) * kRequests;
  state.counters["loader_us_per_get"] = loader / n * 1e6;
  state.counters["curl_us_per_get"] = curl / n * 1e6;
  state.counters["hop_floor_us_per_get"] = hops / n * 1e6;
  state.counters["ratio"] = loader / curl;
  state.counters["ratio_to_floor"] = loader / hops;
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_KeepAliveGets)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

}  // namespace
