// The web service layer beside its natural limits, ratios printed:
//  - BM_TypedGet: 300 typed GETs of a 2 KB JSON reply mapped into a model,
//    through the whole layer (request building, URL session, error mapping,
//    the model adaptor) on one kept-alive loopback connection, beside a bare
//    libcurl easy handle with nlohmann parsing of the same URL.
//  - BM_ModelDecoding: the same reply decoded by the adaptor beside
//    hand-written nlohmann field reads into the same struct.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "BenchSize.h"
#include "devserver/DevServer.h"
#include "devserver/Services.h"
#include "platform/foundation/Color.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/URLSession.h"
#include "webapi/KWJSONAdaptor.h"
#include "webapi/WebService.h"

namespace {

// One entry of the reply's item list. The price and color arrive as text, such as "12.5" and
// "#336699", so decoding has to convert them and not just copy them. handRead makes the same
// conversions by hand, which keeps the two sides comparable.
struct Prize {
  int64_t id = 0;
  std::string title;
  double price = 0;
  std::optional<platform::Color> color;
  std::optional<platform::URL> url;
  KW_JSON_MODEL(Prize)
};
KW_JSON_SCHEMA(Prize, tolvan::kwProperty(&Prize::id, "id"), tolvan::kwProperty(&Prize::title, "title"),
               tolvan::kwProperty(&Prize::price, "price"), tolvan::kwProperty(&Prize::color, "color"),
               tolvan::kwProperty(&Prize::url, "url"))

struct Draw {
  int64_t id = 0;
  std::string name;
  std::optional<platform::WallTime> start;
  std::vector<Prize> items;
  KW_JSON_MODEL(Draw)
};
// The start value is read as a count from 1970, and handRead takes it as seconds. A key added or
// renamed here has to change in handRead and in the reply built by BM_ModelDecoding too, or the
// two decoders no longer do equal work.
KW_JSON_SCHEMA(Draw, tolvan::kwProperty(&Draw::id, "id"), tolvan::kwProperty(&Draw::name, "name"),
               tolvan::kwDate(&Draw::start, "start", tolvan::KWDateEpoch::Since1970),
               tolvan::kwProperty(&Draw::items, "items"))

// The limit: what a hand-written reader of the same reply does.
Draw handRead(const nlohmann::json& j) {
  Draw d;
  // Both at() and get() throw on a missing key or a wrong type, and nothing here catches that, so
  // a malformed reply ends the run instead of being timed.
  d.id = j.at("id").get<int64_t>();
  d.name = j.at("name").get<std::string>();
  d.start = platform::WallTime(std::chrono::seconds(j.at("start").get<int64_t>()));
  for (const auto& e : j.at("items")) {
    Prize p;
    p.id = e.at("id").get<int64_t>();
    p.title = e.at("title").get<std::string>();
    // The price must be a JSON string: get<std::string>() throws on a JSON number. stod then turns
    // "12.5" into 12.5.
    p.price = std::stod(e.at("price").get<std::string>());
    p.color = platform::Color::fromHex(e.at("color").get<std::string>());
    p.url = platform::URL::parse(e.at("url").get<std::string>());
    d.items.push_back(std::move(p));
  }
  return d;
}

// The server starts on the first call and later calls share it. It is deliberately not deleted, so
// it outlives the destruction of other statics at exit.
devserver::DevServer& server() {
  static auto* instance = [] {
    devserver::Options options;
    options.defaultServices = false;
    auto* s = new devserver::DevServer(options);
    devserver::installWebApiServices(*s);
    s->start();
    return s;
  }();
  return *instance;
}

// libcurl may deliver one body in several pieces, so each piece is appended. Returning anything
// other than the size received would make the transfer fail with a write error.
size_t collect(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

const int kRequests = bench::sized(300, 10);

void BM_TypedGet(benchmark::State& state) {
  // layerBatch waits by running the main loop on this thread, so the loop is bound before the
  // first request.
  platform::RunLoop::main().bindToCurrentThread();
  const std::string text = server().httpBaseURL() + "/webapi/model";
  const platform::URL url = *platform::URL::parse(text);
  platform::net::URLSession session(platform::net::URLSession::Configuration{nullptr, false});
  auto service = std::make_shared<tolvan::WebService>(&session);
  // One handle serves the whole benchmark, because libcurl can reuse an open connection only while
  // the handle that holds it lives.
  CURL* easy = curl_easy_init();
  curl_easy_setopt(easy, CURLOPT_URL, text.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(easy, CURLOPT_TCP_NODELAY, 1L);
  auto layerBatch = [&] {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRequests; ++i) {
      // Requests go one at a time: the loop runs until the completion handler sets this flag. The
      // handlers capture it by reference, so it has to outlive the request. An error aborts the
      // process, since a batch with failures has no meaningful time.
      bool done = false;
      auto d = service->request<Draw>(url, tolvan::Empty{}, tolvan::HTTPMethod::GET)
                   .start({[&](const Draw& draw) { benchmark::DoNotOptimize(draw.items.size()); },
                           [](const platform::Error&) { std::abort(); },
                           [&] { done = true; },
                           {}});
      platform::RunLoop::main().runUntil([&] { return done; });
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  auto curlBatch = [&] {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRequests; ++i) {
      std::string body;
      // Set again for each request because the body is a new local each time, and the pointer from
      // the previous pass would dangle.
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
      if (curl_easy_perform(easy) != CURLE_OK) std::abort();
      Draw d = handRead(nlohmann::json::parse(body));
      benchmark::DoNotOptimize(d.items.size());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  // One unrecorded batch of each kind, so that connection set-up and other first-use costs stay
  // out of the totals.
  layerBatch();
  curlBatch();
  double layer = 0;
  double curl = 0;
  for (auto _ : state) {
    // Only the layer's time becomes the iteration time; the curl batch shows up in the counters
    // alone.
    double l = layerBatch();
    curl += curlBatch();
    layer += l;
    state.SetIterationTime(l);
  }
  curl_easy_cleanup(easy);
  // Totals are in seconds over all requests. With 3 iterations of 300 requests n is 900, so a
  // layer total of 0.18 s gives 200 us per GET; beside a curl total of 0.09 s the ratio is 2.
  const double n = static_cast<double>(state.iterations()) * kRequests;
  state.counters["layer_us_per_get"] = layer / n * 1e6;
  state.counters["curl_us_per_get"] = curl / n * 1e6;
  state.counters["ratio"] = layer / curl;
}
BENCHMARK(BM_TypedGet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(3));

void BM_ModelDecoding(benchmark::State& state) {
  nlohmann::json items = nlohmann::json::array();
  for (int i = 0; i < 12; ++i) {
    items.push_back({{"id", i},
                     {"title", "Prize number " + std::to_string(i)},
                     {"price", "12.5"},
                     {"color", "#336699"},
                     {"url", "https://cdn.tolvan.test/p/" + std::to_string(i) + ".png"}});
  }
  // Built once, outside the timed loop and already parsed, so neither side's time includes turning
  // text into JSON.
  const nlohmann::json reply = {{"id", 42}, {"name", "Lucky draw"}, {"start", 1700000000}, {"items", items}};
  const int kDecodes = bench::sized(2000, 20);
  double adaptor = 0;
  double hand = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kDecodes; ++i) {
      auto d = tolvan::KWJSONAdaptor::modelOfClass<Draw>(reply);
      benchmark::DoNotOptimize(d.ok());
    }
    // This one reading ends the adaptor's share and starts the hand-written one.
    auto t1 = std::chrono::steady_clock::now();
    for (int i = 0; i < kDecodes; ++i) {
      Draw d = handRead(reply);
      benchmark::DoNotOptimize(d.items.size());
    }
    auto t2 = std::chrono::steady_clock::now();
    adaptor += std::chrono::duration<double>(t1 - t0).count();
    hand += std::chrono::duration<double>(t2 - t1).count();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  // With 5 iterations of 2000 decodes n is 10000, so 0.5 s in total comes out as 50 us per decode.
  const double n = static_cast<double>(state.iterations()) * kDecodes;
  state.counters["adaptor_us"] = adaptor / n * 1e6;
  state.counters["hand_us"] = hand / n * 1e6;
  state.counters["ratio"] = adaptor / hand;
}
BENCHMARK(BM_ModelDecoding)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(5));

}  // namespace
