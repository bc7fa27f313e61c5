// 1,000 small GETs over one keep-alive connection: through the URL loading
// layer (curl on the main loop's own poller, results on the main loop) beside
// the same requests on one bare libcurl easy handle (the limit). The ratio is
// loader / curl in wall time (waiting is the cost of a GET); cpu_ratio is the
// same on the process's CPU clock (the in-process server's share is in both).
// `hop_floor` does the bare libcurl requests on a worker thread, each started
// from the main loop and answered on it: what a loader that runs curl off the
// loop costs at least; `ratio_to_floor` is loader / that.
//
// BM_LoopLatencyWithSlowTransfers: how long a task posted from another thread
// waits for the main loop while the loader keeps 50 transfers in flight
// against a route that answers late with a 256 KB body, beside the same probe
// on an idle loop.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "devserver/DevServer.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/URLSession.h"

namespace {

const int kRequests = bench::sized(1000, 20);
const std::string kSlowBody(256 * 1024, 'x');

using CpuClock = bench::ProcessCpuClock;

// One batch's wall seconds and process CPU.
struct Cost {
  double wall = 0;
  CpuClock::duration cpu{};
  Cost& operator+=(const Cost& o) {
    wall += o.wall;
    cpu += o.cpu;
    return *this;
  }
};

template <class F>
Cost measure(F&& batch) {
  const auto start = std::chrono::steady_clock::now();
  const auto cpu = CpuClock::now();
  batch();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          CpuClock::now() - cpu};
}

devserver::DevServer& server() {
  static auto* instance = [] {
    devserver::Options options;
    options.defaultServices = false;
    auto* s = new devserver::DevServer(options);
    s->router().get("/small",
                    [](const devserver::HttpRequest&) { return devserver::HttpResponse::text("ok"); });
    s->router().get("/slow",
                    [](const devserver::HttpRequest&) { return devserver::HttpResponse::text(kSlowBody); });
    s->faults().set("GET", "/slow", devserver::Fault::delayed(std::chrono::milliseconds(20)));
    s->start();
    return s;
  }();
  return *instance;
}

size_t discard(char*, size_t size, size_t count, void* user) {
  *static_cast<size_t*>(user) += size * count;
  return size * count;
}

Cost loaderBatch(platform::net::URLSession& session, const std::string& url) {
  return measure([&] {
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
  });
}

Cost curlBatch(CURL* easy) {
  return measure([&] {
    for (int i = 0; i < kRequests; ++i) {
      size_t received = 0;
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, &received);
      if (curl_easy_perform(easy) != CURLE_OK || received != 2) std::abort();
    }
  });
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

Cost hopBatch(HopWorker& worker) {
  return measure([&] {
    for (int i = 0; i < kRequests; ++i) {
      bool done = false;
      worker.get(done);
      platform::RunLoop::main().runUntil([&] { return done; });
    }
  });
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
  Cost loader, curl, hops;
  {
    HopWorker worker(hopEasy);
    // Warm every connection so each batch runs on an open keep-alive connection.
    loaderBatch(session, url);
    curlBatch(easy);
    hopBatch(worker);

    for (auto _ : state) {
      const Cost l = loaderBatch(session, url);
      curl += curlBatch(easy);
      hops += hopBatch(worker);
      loader += l;
      state.SetIterationTime(l.wall);
    }
  }
  curl_easy_cleanup(hopEasy);
  curl_easy_cleanup(easy);
  const double n = static_cast<double>(state.iterations()) * kRequests;
  state.counters["loader_us_per_get"] = loader.wall / n * 1e6;
  state.counters["curl_us_per_get"] = curl.wall / n * 1e6;
  state.counters["hop_floor_us_per_get"] = hops.wall / n * 1e6;
  state.counters["ratio"] = loader.wall / curl.wall;
  state.counters["ratio_to_floor"] = loader.wall / hops.wall;
  state.counters["loader_cpu_us_per_get"] = std::chrono::duration<double, std::micro>(loader.cpu).count() / n;
  state.counters["curl_cpu_us_per_get"] = std::chrono::duration<double, std::micro>(curl.cpu).count() / n;
  state.counters["cpu_ratio"] = double(loader.cpu.count()) / double(std::max<int64_t>(1, curl.cpu.count()));
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BM_KeepAliveGets)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

// Posts a stamped task to the main loop every millisecond and collects how
// long each waited before it ran, in microseconds.
class LatencyProbe {
 public:
  LatencyProbe()
      : thread_([this] {
          while (!stopping_.load()) {
            const auto posted = std::chrono::steady_clock::now();
            platform::RunLoop::main().post([this, posted] {
              waits_.push_back(
                  std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - posted)
                      .count());
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          }
        }) {}
  ~LatencyProbe() { stop(); }
  void stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
  }
  // Main loop only, once stopped and the loop has run what it posted.
  std::vector<double>& waits() { return waits_; }

 private:
  std::atomic<bool> stopping_{false};
  std::vector<double> waits_;  // main loop only
  std::thread thread_;
};

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * double(v.size())))];
}

// Runs the main loop for `seconds` of real time with the probe posting to it;
// `keepBusy` may start work on the loop first. The probe's waits.
template <class Start>
std::vector<double> probeLoop(double seconds, Start&& keepBusy) {
  auto& loop = platform::RunLoop::main();
  LatencyProbe probe;
  keepBusy();
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  loop.runUntil([&] { return std::chrono::steady_clock::now() >= until; }, std::chrono::seconds(60));
  probe.stop();
  loop.runUntilIdle();
  return std::move(probe.waits());
}

void BM_LoopLatencyWithSlowTransfers(benchmark::State& state) {
  platform::RunLoop::main().bindToCurrentThread();
  const std::string url = server().httpBaseURL() + "/slow";
  platform::net::URLSession session(platform::net::URLSession::Configuration{nullptr, false, nullptr});
  const double seconds = bench::sized(2.0, 0.2);
  constexpr int kInFlight = 50;
  std::vector<double> idle, busy;
  int64_t completed = 0;
  for (auto _ : state) {
    auto i = probeLoop(seconds, [] {});
    idle.insert(idle.end(), i.begin(), i.end());
    bool stopping = false;
    int inFlight = 0;
    std::function<void()> startOne = [&] {
      ++inFlight;
      session
          .dataTask(platform::net::URLRequest(url),
                    [&](auto& response, auto& body, auto& error) {
                      --inFlight;
                      if (stopping) return;
                      if (error || !response || body.size() != kSlowBody.size()) std::abort();
                      ++completed;
                      startOne();
                    })
          ->resume();
    };
    auto b = probeLoop(seconds, [&] {
      for (int k = 0; k < kInFlight; ++k) startOne();
    });
    busy.insert(busy.end(), b.begin(), b.end());
    stopping = true;
    session.cancelAll();
    platform::RunLoop::main().runUntil([&] { return inFlight == 0; });
    state.SetIterationTime(seconds);
  }
  state.counters["idle_p50_us"] = percentile(idle, 0.5);
  state.counters["idle_p99_us"] = percentile(idle, 0.99);
  state.counters["idle_max_us"] = percentile(idle, 1.0);
  state.counters["busy_p50_us"] = percentile(busy, 0.5);
  state.counters["busy_p99_us"] = percentile(busy, 0.99);
  state.counters["busy_max_us"] = percentile(busy, 1.0);
  state.counters["transfers_per_s"] = double(completed) / (seconds * double(state.iterations()));
}
BENCHMARK(BM_LoopLatencyWithSlowTransfers)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(3));

}  // namespace
