// What a person waits for when a web page opens in the app: a new page
// provider on a new engine (the user scripts, the bridge channel, the
// cookies, the navigation policy), the page loaded through it and its first
// painted frame in the view tree (the engine's picture taken once the load
// finished, drawn by the page's content view). Beside WebKitGTK loading the
// same page alone: a bare web view in an offscreen window of a context of
// its own, reaching the devserver by the same proxy, until the load finished
// and one picture of it was taken ("ratio"). A new view, and so a new page
// process, on both sides each time. Wall-clock time: the engine works in
// processes of its own.
#include <benchmark/benchmark.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <string>

#include "BenchSize.h"
#include "WebEngineRig.h"
#include "hub/KWManager.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/webview/HostProxy.h"
#include "platform/webview/WebContentView.h"
#include "platform/webview/WebKitEngine.h"
#include "web/KWWebViewProvider.h"
#include "web/KWWebViewProviderLinksTestSupport.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"
#include "web/bridge/KWJSBridgeAppOperationsTestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

class PageHost : public tolvan::KWJSBridgeViewController {
 public:
  uint32_t jsBridgeOperations() const override { return 0; }
};

class PageDelegate : public tolvan::KWWebViewProviderDelegate {
 public:
  void providerDidEndNavigation(tolvan::KWWebViewProvider&) override { ++finished; }
  void providerDidFailNavigation(tolvan::KWWebViewProvider&, const platform::Error&) override { ++failed; }
  int finished = 0;
  int failed = 0;
};

// WebKitGTK alone: a view of its own context, through the same proxy.
class BarePage {
 public:
  BarePage() {
    data_ = webkit_website_data_manager_new_ephemeral();
    context_ = webkit_web_context_new_with_website_data_manager(data_);
    const std::string proxy = "http://127.0.0.1:" + std::to_string(platform::webview::HostProxy::port());
    WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(proxy.c_str(), nullptr);
    webkit_website_data_manager_set_network_proxy_settings(data_, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, settings);
    webkit_network_proxy_settings_free(settings);
  }
  ~BarePage() {
    g_object_unref(context_);
    g_object_unref(data_);
  }
  // Loads `url` in a new view until its load finished and a picture of it
  // was taken; false when it failed.
  bool open(const std::string& url) {
    State state;
    state.self = this;
    state.url = url;
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, nullptr));
    g_object_ref_sink(view);
    WebKitSettings* s = webkit_web_view_get_settings(view);
    webkit_settings_set_hardware_acceleration_policy(s, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    GtkWidget* window = gtk_offscreen_window_new();
    g_object_ref_sink(window);
    gtk_window_set_default_size(GTK_WINDOW(window), 375, 600);
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    gtk_widget_show_all(window);
    g_signal_connect(view, "load-changed", G_CALLBACK(&BarePage::onLoadChanged), &state);
    g_signal_connect(view, "load-failed-with-tls-errors", G_CALLBACK(&BarePage::onTlsErrors), &state);
    webkit_web_view_load_uri(view, url.c_str());
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!state.pictured && !state.failed && Clock::now() < deadline)
      g_main_context_iteration(nullptr, TRUE);
    g_signal_handlers_disconnect_by_data(view, &state);
    gtk_widget_destroy(window);
    g_object_unref(window);
    g_object_unref(view);
    return state.pictured;
  }

 private:
  struct State {
    BarePage* self = nullptr;
    std::string url;
    bool pictured = false;
    bool failed = false;
  };
  static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    if (event != WEBKIT_LOAD_FINISHED) return;
    webkit_web_view_get_snapshot(
        view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          auto* state = static_cast<State*>(data);
          cairo_surface_t* surface =
              webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
          if (surface) {
            cairo_surface_flush(surface);
            benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
            cairo_surface_destroy(surface);
          }
          state->pictured = surface != nullptr;
          state->failed = surface == nullptr;
        },
        data);
  }
  // The devserver's certificate, trusted for its host as the app's engine
  // trusts it (the first load only: the context keeps it).
  static gboolean onTlsErrors(WebKitWebView* view, gchar* uri, GTlsCertificate* certificate,
                              GTlsCertificateFlags, gpointer data) {
    auto* state = static_cast<State*>(data);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    webkit_web_context_allow_tls_certificate_for_host(state->self->context_, certificate, "www.tolvan.test");
    G_GNUC_END_IGNORE_DEPRECATIONS
    webkit_web_view_load_uri(view, state->url.c_str());
    return TRUE;
  }

  WebKitWebsiteDataManager* data_ = nullptr;
  WebKitWebContext* context_ = nullptr;
};

void BM_WebPageOpenToFirstPaintedFrame(benchmark::State& state) {
  // One engine rig for the process: each repetition calls this function
  // again, and a second devserver would bring a new certificate authority
  // that the engine's shared context, which keeps the first, refuses. Kept
  // to the process's end, after the run loop and the engine it needs.
  static auto* rig = new bench::WebEngineRig;
  static const bool rigStarted = rig->start();
  if (!rigStarted) {
    state.SkipWithError("no X server for the web engine");
    return;
  }
  const std::string url = "https://www.tolvan.test/ui/login";

  auto hub = tolvan::KWTestHub::create();
  auto bridge = tolvan::KWManager::make<tolvan::KWDiscoverJSBridgeManager>(
      *hub, std::make_shared<tolvan::testing::KWJSBridgeTestAppOperations>());
  auto host = std::make_shared<PageHost>();
  const tolvan::KWWebViewProviderParts services{.bridge = bridge,
                                                .links = std::make_shared<tolvan::testing::KWWebTestLinks>()};
  // Opens a page through the app's provider until its first painted frame.
  auto openInApp = [&]() -> bool {
    auto delegate = std::make_shared<PageDelegate>();
    auto provider = tolvan::KWWebViewProvider::make(platform::webview::WebKitEngineFactory().makeEngine(),
                                                    host, {}, std::nullopt, std::nullopt, services);
    provider->setDelegate(delegate);
    auto view = provider->view();
    view->setFrame({0, 0, 375, 600});
    provider->loadRequest(url);
    std::shared_ptr<platform::ui::Image> before;
    const bool pictured = bench::WebEngineRig::runUntil([&] {
      if (delegate->failed) return true;
      if (delegate->finished == 0) {
        before = provider->engine()->picture();  // a picture from before the page ended is not its frame
        return false;
      }
      auto picture = provider->engine()->picture();
      return picture && picture != before;
    });
    if (!pictured || delegate->failed) return false;
    view->layoutIfNeeded();
    benchmark::DoNotOptimize(platform::ui::ViewRenderer::render(*view, 1.0).get());
    return true;
  };
  BarePage bare;
  // Warm: the engine's process pool, the proxy, the trusted certificate.
  if (!openInApp() || !bare.open(url)) {
    state.SkipWithError("the page did not load");
    return;
  }
  Clock::duration app{}, alone{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    const bool a = openInApp();
    auto t1 = Clock::now();
    const bool b = bare.open(url);
    auto t2 = Clock::now();
    if (!a || !b) {
      state.SkipWithError("a page did not load");
      break;
    }
    app += t1 - t0;
    alone += t2 - t1;
  }
  const double n = double(std::max<int64_t>(1, state.iterations()));
  state.counters["app_ms"] = std::chrono::duration<double, std::milli>(app).count() / n;
  state.counters["webkit_alone_ms"] = std::chrono::duration<double, std::milli>(alone).count() / n;
  state.counters["ratio"] = double(app.count()) / double(std::max<Clock::rep>(1, alone.count()));
  bridge.reset();
  hub.reset();
}
BENCHMARK(BM_WebPageOpenToFirstPaintedFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(bench::iterations(10));

}  // namespace
