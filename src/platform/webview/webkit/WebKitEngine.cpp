// The WebKitGTK engine, a library of its own that WebKitEngineFactory loads
// with the first page (see WebKitEntryPoints.h); this file alone includes
// the toolkit.
#include <webkit2/webkit2.h>

#include <dlfcn.h>
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/Configuration.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/HostMap.h"
#include "platform/net/TrustSettings.h"
#include "platform/net/URLSession.h"
#include "platform/ui/Image.h"
#include "platform/webview/HostProxy.h"
#include "platform/webview/WebEngine.h"
#include "platform/webview/WebKitEntryPoints.h"
#include "platform/webview/webkit/StaticFileRules.h"

namespace platform::webview {
namespace {

// The world the channel relay runs in: page scripts cannot reach it, and it
// runs in the main frame only.
constexpr const char* kRelayWorld = "tolvan-relay";
constexpr const char* kPostEvent = "tolvan-post";
// A page's picture is taken when the page drew anew (the offscreen window's
// damage), not on a clock: a page that does not change costs nothing, one
// that animates shows its animation a few pictures a second.
constexpr guint kDamageSettle = 50;  // ms after the page drew before its picture
constexpr gint64 kPictureGap = 200;  // ms at least between pictures of a page that keeps drawing
constexpr guint kInputSettle = 150;  // ms after input before a picture

// Drives glib's default main context from our main loop: its file
// descriptors are watched by the loop, its next timeout is a real-time timer,
// and nothing wakes the loop while glib has nothing due. The main thread owns
// the context for the process's life, so a source another thread attaches
// wakes it through the context's wake-up descriptor (one of those watched);
// one the main thread attaches outside a pump is seen before the loop waits.
class GlibPump : public std::enable_shared_from_this<GlibPump> {
 public:
  static GlibPump& shared() {
    // Never freed; owned all the same, so that the loop's hooks, watches and
    // timer bind a weak self like every other callback.
    static auto* pump = new std::shared_ptr<GlibPump>(started());
    return **pump;
  }

  void pump() {
    GMainContext* context = g_main_context_default();
    for (int i = 0; i < 64 && g_main_context_iteration(context, FALSE); ++i) {
    }
    rearm();
  }

 private:
  GlibPump() { g_main_context_acquire(g_main_context_default()); }

  static std::shared_ptr<GlibPump> started() {
    std::shared_ptr<GlibPump> pump(new GlibPump());
    auto& loop = RunLoop::main();
    loop.addResetHook([weak = std::weak_ptr<GlibPump>(pump)] {
      auto me = weak.lock();
      if (!me) return;
      me->watched_.clear();
      me->timer_ = 0;
      me->timerDue_ = -1;
      me->rearm();
    });
    loop.addBeforeWaitObserver(platform::bindWeak(pump.get(), &GlibPump::rearm));
    pump->rearm();
    return pump;
  }

  void rearm() {
    GMainContext* context = g_main_context_default();
    if (!g_main_context_acquire(context)) return;
    gint priority = 0;
    g_main_context_prepare(context, &priority);
    gint timeout = -1;
    fds_.resize(16);
    gint n = g_main_context_query(context, priority, &timeout, fds_.data(), static_cast<gint>(fds_.size()));
    if (n > static_cast<gint>(fds_.size())) {
      fds_.resize(static_cast<size_t>(n));
      n = g_main_context_query(context, priority, &timeout, fds_.data(), n);
    }
    g_main_context_release(context);

    auto& loop = RunLoop::main();
    std::map<int, short> now;
    for (gint i = 0; i < n; ++i) {
      short events = 0;
      if (fds_[static_cast<size_t>(i)].events & G_IO_IN) events |= POLLIN;
      if (fds_[static_cast<size_t>(i)].events & G_IO_OUT) events |= POLLOUT;
      now[fds_[static_cast<size_t>(i)].fd] |= events;
    }
    for (const auto& [fd, events] : now) {
      const auto was = watched_.find(fd);
      if (was == watched_.end() || was->second != events)
        loop.watchFd(fd, events, [weak = platform::weakSelf(this)](short) {
          if (auto me = weak.lock()) me->pump();
        });
    }
    for (const auto& [fd, events] : watched_)
      if (!now.count(fd)) loop.unwatchFd(fd);
    watched_ = std::move(now);
    // glib's next timeout, kept while it stays the same (the loop asks
    // again before each wait).
    const gint64 due = timeout < 0 ? -1 : g_get_monotonic_time() / 1000 + timeout;
    if (timer_ && due == timerDue_) return;
    if (timer_) loop.cancelRealTime(timer_);
    timer_ = 0;
    timerDue_ = due;
    if (timeout < 0) return;
    timer_ = loop.scheduleRealTime(std::chrono::milliseconds(timeout), [weak = platform::weakSelf(this)] {
      auto me = weak.lock();
      if (!me) return;
      me->timer_ = 0;
      me->pump();
    });
  }

  std::map<int, short> watched_;
  std::vector<GPollFD> fds_;
  TimerId timer_ = 0;
  gint64 timerDue_ = -1;  // ms, glib's monotonic clock; -1: none
};

namespace sf = staticfiles;

struct Shared {
  WebKitWebContext* context = nullptr;
  WebKitWebsiteDataManager* data = nullptr;
  // The static files the app serves: as set, and compiled for the checks here.
  std::vector<StaticFileRule> staticFileRules;
  std::vector<sf::Rule> compiledRules;
  // A view that never loads, kept for the process's life: every view of the
  // app is related to it, so they start in its web process instead of each
  // launching one (the app opens and closes a view per web screen). A page
  // of another site still moves to a process of its own when it navigates;
  // when the shared process dies, each view in it is told, and the next view
  // starts the anchor's process again.
  WebKitWebView* processAnchor = nullptr;
};

Shared* sharedEngine();

// The rules as the web process's extension reads them.
GVariant* rulesVariant(const std::vector<StaticFileRule>& rules) {
  GVariantBuilder builder;
  g_variant_builder_init(&builder, G_VARIANT_TYPE(sf::kRulesType));
  for (const auto& rule : rules) {
    GVariantBuilder files;
    g_variant_builder_init(&files, G_VARIANT_TYPE("as"));
    for (const auto& file : rule.filePatterns) g_variant_builder_add(&files, "s", file.c_str());
    g_variant_builder_add(&builder, "(sas)", rule.pagePattern.c_str(), &files);
  }
  return g_variant_builder_end(&builder);
}

// The extension lives in a folder of its own beside this library: the
// engine loads every library of that folder into its web processes.
std::string extensionsDirectory() {
  Dl_info info{};
  if (!::dladdr(reinterpret_cast<const void*>(&sharedEngine), &info) || !info.dli_fname) return {};
  return (std::filesystem::path(info.dli_fname).parent_path() / "tolvan-web-extensions").string();
}

void finishWithError(WebKitURISchemeRequest* request, const std::string& message) {
  GError* error = g_error_new_literal(WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_FAILED, message.c_str());
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

// A static file the extension asked the app for: checked against the rules
// again (a page can name the app's scheme itself, for any address), then
// loaded through the app's URL loading, where the web caches serve it.
void onStaticFileRequest(WebKitURISchemeRequest* request, gpointer) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  const std::string file = sf::fileAddressOf(uri ? uri : "");
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  const char* page = view ? webkit_web_view_get_uri(view) : nullptr;
  if (file.empty() || !page || !sf::appServes(sharedEngine()->compiledRules, page, file))
    return finishWithError(request, "not a static file the app serves for this page");
  net::URLRequest load(file);
  if (const char* agent = webkit_settings_get_user_agent(webkit_web_view_get_settings(view)))
    load.setHeader("User-Agent", agent);
  load.setHeader("Referer", page);
  g_object_ref(request);
  auto task = net::URLSession::shared().dataTask(
      std::move(load), [request](const std::optional<net::HTTPURLResponse>& response, const Bytes& body,
                                 const std::optional<Error>& error) {
        if (error || !response) {
          finishWithError(request, error ? error->localizedDescription() : "no response");
          g_object_unref(request);
          return;
        }
        GBytes* bytes = g_bytes_new(body.data(), body.size());
        GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
        WebKitURISchemeResponse* reply =
            webkit_uri_scheme_response_new(stream, static_cast<gint64>(body.size()));
        if (response->statusCode > 0)
          webkit_uri_scheme_response_set_status(reply, static_cast<guint>(response->statusCode), nullptr);
        std::string type = response->mimeType();
        if (!type.empty()) {
          if (!response->textEncodingName().empty()) type += "; charset=" + response->textEncodingName();
          webkit_uri_scheme_response_set_content_type(reply, type.c_str());
        }
        webkit_uri_scheme_request_finish_with_response(request, reply);
        g_object_unref(reply);
        g_object_unref(stream);
        g_bytes_unref(bytes);
        g_object_unref(request);
      });
  task->resume();
}

void onInitializeExtensions(WebKitWebContext* context, gpointer) {
  const std::string directory = extensionsDirectory();
  if (!directory.empty()) webkit_web_context_set_web_extensions_directory(context, directory.c_str());
  webkit_web_context_set_web_extensions_initialization_user_data(
      context, rulesVariant(sharedEngine()->staticFileRules));
}

Shared* sharedEngine() {
  static Shared* shared = [] {
    auto* s = new Shared();
    s->data = webkit_website_data_manager_new_ephemeral();
    const std::string proxy = "http://127.0.0.1:" + std::to_string(HostProxy::port());
    WebKitNetworkProxySettings* settings = webkit_network_proxy_settings_new(proxy.c_str(), nullptr);
    webkit_website_data_manager_set_network_proxy_settings(s->data, WEBKIT_NETWORK_PROXY_MODE_CUSTOM,
                                                           settings);
    webkit_network_proxy_settings_free(settings);
    s->context = webkit_web_context_new_with_website_data_manager(s->data);
    webkit_web_context_set_cache_model(s->context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    g_signal_connect(s->context, "initialize-web-extensions", G_CALLBACK(onInitializeExtensions), nullptr);
    s->processAnchor =
        WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", s->context, nullptr));
    g_object_ref_sink(s->processAnchor);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(s->context);
    for (const char* scheme : {sf::kHTTPScheme, sf::kHTTPSScheme}) {
      webkit_web_context_register_uri_scheme(s->context, scheme, &onStaticFileRequest, nullptr, nullptr);
      // Its files stand for http(s) ones: no mixed content on an https page.
      webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
      webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
    }
    return s;
  }();
  return shared;
}

std::string hostOf(const char* uri) {
  if (!uri) return {};
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr);
  if (!parsed) return {};
  std::string host = g_uri_get_host(parsed) ? g_uri_get_host(parsed) : "";
  g_uri_unref(parsed);
  for (auto& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return host;
}

// The port a web address names (443 when it names none).
uint16_t portOf(const char* uri) {
  GUri* parsed = uri ? g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr) : nullptr;
  if (!parsed) return 443;
  const gint port = g_uri_get_port(parsed);
  g_uri_unref(parsed);
  return port > 0 && port <= 65535 ? static_cast<uint16_t>(port) : 443;
}

// A certificate the configured CA signed, for a host of the host table.
bool isTrustedDeploymentCertificate(GTlsCertificate* certificate, const std::string& host,
                                    uint16_t port = 443) {
  auto ca = net::TrustSettings::caFile();
  if (!ca || host.empty() || !HostProxy::targetFor(host, port)) return false;
  GError* error = nullptr;
  GTlsDatabase* database = g_tls_file_database_new(ca->c_str(), &error);
  if (!database) {
    g_clear_error(&error);
    return false;
  }
  GSocketConnectable* identity = g_network_address_new(host.c_str(), port);
  GTlsCertificateFlags flags =
      g_tls_database_verify_chain(database, certificate, G_TLS_DATABASE_PURPOSE_AUTHENTICATE_SERVER, identity,
                                  nullptr, G_TLS_DATABASE_VERIFY_NONE, nullptr, &error);
  g_clear_error(&error);
  g_object_unref(identity);
  g_object_unref(database);
  return flags == 0;
}

// The script context the engine hands results in is kept for the process:
// WebKit would tear its script machine down after a quiet while, and that
// teardown runs through code the sanitizer build cannot follow.
void keepResultContext(JSCValue* value) {
  static JSCContext* kept = nullptr;
  if (kept || !value) return;
  if (JSCContext* context = jsc_value_get_context(value)) kept = JSC_CONTEXT(g_object_ref(context));
}

Error errorFromGError(const GError* error, const std::string& url) {
  nlohmann::json info = {{kLocalizedDescriptionKey, error && error->message ? error->message : "load failed"},
                         {"NSErrorFailingURLKey", url}};
  if (!error) return Error(kURLErrorDomain, kURLErrorCannotConnectToHost, info);
  if (error->domain == WEBKIT_NETWORK_ERROR && error->code == WEBKIT_NETWORK_ERROR_CANCELLED)
    return Error(kURLErrorDomain, kURLErrorCancelled, info);
  if (error->domain == WEBKIT_POLICY_ERROR &&
      error->code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)
    return Error(kWebEngineErrorDomain, kWebEngineFrameLoadInterrupted, info);
  if (error->domain == WEBKIT_PLUGIN_ERROR && error->code == WEBKIT_PLUGIN_ERROR_WILL_HANDLE_LOAD)
    return Error(kWebEngineErrorDomain, kWebEnginePlugInWillHandleLoad, info);
  if (error->domain == WEBKIT_NETWORK_ERROR && error->code == WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL)
    return Error(kWebEngineErrorDomain, 101, info);
  return Error(kURLErrorDomain, kURLErrorCannotConnectToHost, info);
}

class WebKitEngine;

// What an asynchronous call of the engine comes back to: the engine may be
// gone by then, the callback still runs once.
struct EvaluationCall {
  std::weak_ptr<WebKitEngine> engine;
  WebEngine::EvaluationCallback done;
};

class WebKitEngine : public WebEngine, public std::enable_shared_from_this<WebKitEngine> {
 public:
  WebKitEngine() {
    shared_ = sharedEngine();
    content_ = webkit_user_content_manager_new();
    // The relay: the main frame's page world dispatches an event with the
    // channel and value; only this world's script can post to the channels.
    const std::string relay =
        std::string("document.addEventListener('") + kPostEvent +
        "', function (e) { try { var m = JSON.parse(e.detail);"
        " var h = window.webkit.messageHandlers[m.channel]; if (h) h.postMessage(m.body); }"
        " catch (err) {} }, true);";
    addScript(relay, true, kRelayWorld);
    const std::string poster = std::string(
                                   "window.tolvanPostMessage = function (channel, value) {"
                                   " document.dispatchEvent(new CustomEvent('") +
                               kPostEvent +
                               "', {detail: JSON.stringify({channel: String(channel), body: value})})); };";
    addScript(poster, true, nullptr);
    // No scroll bars of the engine's own: the app's view scrolls the page's
    // picture itself and shows no bar over it, and the engine's overlay bar
    // fades in and out over a page longer than its view after every load
    // and scroll, a few seconds of drawing at sixty frames a second (and a
    // picture five times a second) over a page that is otherwise at rest.
    WebKitUserStyleSheet* noScrollBars = webkit_user_style_sheet_new(
        "::-webkit-scrollbar { display: none !important; width: 0 !important; height: 0 !important; }",
        WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES, WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
    webkit_user_content_manager_add_style_sheet(content_, noScrollBars);
    webkit_user_style_sheet_unref(noScrollBars);

    // Related to the anchor (the web context comes from it); the content
    // manager stays this view's own, so its scripts and channels are its own.
    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", shared_->processAnchor,
                                         "user-content-manager", content_, nullptr));
    g_object_ref_sink(view_);
    WebKitSettings* settings = webkit_web_view_get_settings(view_);
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_enable_developer_extras(settings, FALSE);
    window_ = gtk_offscreen_window_new();
    g_object_ref_sink(window_);
    gtk_window_set_default_size(GTK_WINDOW(window_), width_, height_);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    gtk_widget_show_all(window_);

    g_signal_connect(view_, "decide-policy", G_CALLBACK(&WebKitEngine::onDecidePolicy), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(&WebKitEngine::onLoadChanged), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(&WebKitEngine::onLoadFailed), this);
    g_signal_connect(view_, "load-failed-with-tls-errors", G_CALLBACK(&WebKitEngine::onTlsErrors), this);
    g_signal_connect(view_, "notify::title", G_CALLBACK(&WebKitEngine::onTitle), this);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(&WebKitEngine::onTerminated), this);
    g_signal_connect(window_, "damage-event", G_CALLBACK(&WebKitEngine::onDamage), this);
    GlibPump::shared().pump();
  }

  ~WebKitEngine() override {
    if (damageTimer_) g_source_remove(damageTimer_);
    if (settleTimer_) g_source_remove(settleTimer_);
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
    g_signal_handlers_disconnect_by_data(view_, this);
    g_signal_handlers_disconnect_by_data(window_, this);
    for (const auto& channel : channels_) g_signal_handlers_disconnect_by_data(content_, channel.get());
    gtk_widget_destroy(window_);
    g_object_unref(window_);
    g_object_unref(view_);
    g_object_unref(content_);
  }

  void setDelegate(std::weak_ptr<WebEngineDelegate> delegate) override { delegate_ = std::move(delegate); }

  void addUserScript(const std::string& source, bool mainFrameOnly) override {
    addScript(source, mainFrameOnly, nullptr);
  }

  void addScriptMessageChannel(const std::string& name) override {
    if (!webkit_user_content_manager_register_script_message_handler_in_world(content_, name.c_str(),
                                                                              kRelayWorld))
      return;
    const std::string signal = "script-message-received::" + name;
    auto* channel = new ChannelName{this, name};
    channels_.emplace_back(channel);
    g_signal_connect(content_, signal.c_str(), G_CALLBACK(&WebKitEngine::onScriptMessage), channel);
  }

  void setApplicationNameForUserAgent(const std::string& name) override {
    webkit_settings_set_user_agent_with_application_details(webkit_web_view_get_settings(view_), name.c_str(),
                                                            nullptr);
  }

  void setStaticFileRules(const std::vector<StaticFileRule>& rules) override {
    auto* shared = sharedEngine();
    const auto same = [](const StaticFileRule& a, const StaticFileRule& b) {
      return a.pagePattern == b.pagePattern && a.filePatterns == b.filePatterns;
    };
    if (std::equal(rules.begin(), rules.end(), shared->staticFileRules.begin(), shared->staticFileRules.end(),
                   same))
      return;
    shared->staticFileRules = rules;
    GVariant* value = g_variant_ref_sink(rulesVariant(rules));
    shared->compiledRules = sf::rulesFrom(value);
    // Web processes already running learn them now; new ones with their start.
    webkit_web_context_send_message_to_all_extensions(shared->context,
                                                      webkit_user_message_new(sf::kRulesMessage, value));
    g_variant_unref(value);
    GlibPump::shared().pump();
  }

  void setCookie(const WebCookie& cookie, std::function<void(bool)> done) override {
    SoupCookie* soup = soup_cookie_new(cookie.name.c_str(), cookie.value.c_str(), cookie.domain.c_str(),
                                       cookie.path.c_str(), -1);
    soup_cookie_set_secure(soup, cookie.secure);
    soup_cookie_set_http_only(soup, cookie.httpOnly);
    auto* call = new std::function<void(bool)>(std::move(done));
    webkit_cookie_manager_add_cookie(
        webkit_website_data_manager_get_cookie_manager(shared_->data), soup, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          std::unique_ptr<std::function<void(bool)>> done(static_cast<std::function<void(bool)>*>(data));
          GError* error = nullptr;
          const bool ok =
              webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(source), result, &error);
          g_clear_error(&error);
          if (*done) (*done)(ok);
        },
        call);
    soup_cookie_free(soup);
  }

  void clearCookies(std::function<void()> done) override { clearCookieStore(std::move(done)); }

  static void clearCookieStore(std::function<void()> done) {
    auto* call = new std::function<void()>(std::move(done));
    webkit_website_data_manager_clear(
        sharedEngine()->data, WEBKIT_WEBSITE_DATA_COOKIES, 0, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          std::unique_ptr<std::function<void()>> done(static_cast<std::function<void()>*>(data));
          webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, nullptr);
          if (*done) (*done)();
        },
        call);
  }

  static void clearCacheStore() {
    const auto types = static_cast<WebKitWebsiteDataTypes>(WEBKIT_WEBSITE_DATA_MEMORY_CACHE |
                                                           WEBKIT_WEBSITE_DATA_DISK_CACHE |
                                                           WEBKIT_WEBSITE_DATA_OFFLINE_APPLICATION_CACHE);
    webkit_website_data_manager_clear(sharedEngine()->data, types, 0, nullptr, nullptr, nullptr);
  }

  void loadURL(const std::string& url) override {
    webkit_web_view_load_uri(view_, url.c_str());
    GlibPump::shared().pump();
  }
  void loadDocument(const std::string& body, const std::string& mimeType, const std::string& textEncoding,
                    const std::string& baseURL) override {
    GBytes* bytes = g_bytes_new(body.data(), body.size());
    webkit_web_view_load_bytes(view_, bytes, mimeType.empty() ? nullptr : mimeType.c_str(),
                               textEncoding.empty() ? nullptr : textEncoding.c_str(), baseURL.c_str());
    g_bytes_unref(bytes);
    // The toolkit keeps such a document out of the back-forward list: the
    // list's current item stays the page it was opened from.
    documentPending_ = true;
    GlibPump::shared().pump();
  }
  void reload() override { webkit_web_view_reload(view_); }
  void stopLoading() override { webkit_web_view_stop_loading(view_); }
  void goBack() override {
    // Back from a document over the history is the page it was opened from.
    WebKitBackForwardListItem* current =
        webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(view_));
    if (documentOverHistory_ && current) return webkit_web_view_go_to_back_forward_list_item(view_, current);
    webkit_web_view_go_back(view_);
  }
  void goForward() override { webkit_web_view_go_forward(view_); }
  bool canGoBack() const override {
    return webkit_web_view_can_go_back(view_) ||
           (documentOverHistory_ &&
            webkit_back_forward_list_get_current_item(webkit_web_view_get_back_forward_list(view_)));
  }
  bool canGoForward() const override { return webkit_web_view_can_go_forward(view_); }
  std::string url() const override {
    const char* uri = webkit_web_view_get_uri(view_);
    return uri ? uri : "";
  }
  std::string title() const override {
    const char* title = webkit_web_view_get_title(view_);
    return title ? title : "";
  }
  bool isLoading() const override { return webkit_web_view_is_loading(view_); }

  void evaluateScript(const std::string& script, EvaluationCallback done) override {
    auto* call = new EvaluationCall{platform::weakSelf(this), std::move(done)};
    webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, cancellable_, &WebKitEngine::onEvaluated, call);
    GlibPump::shared().pump();
  }

  void setViewportSize(int width, int height) override {
    if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return;
    width_ = width;
    height_ = height;
    gtk_widget_set_size_request(GTK_WIDGET(view_), width, height);
    gtk_window_resize(GTK_WINDOW(window_), width, height);
    requestPicture();
  }

  std::shared_ptr<ui::Image> picture() const override { return picture_; }

  void tap(double x, double y) override {
    // A click where the finger went down, as the page's own input would be.
    const std::string script =
        "(function (x, y) { var e = document.elementFromPoint(x, y); if (!e) return false;"
        " if (e.focus) e.focus();"
        " var o = {bubbles: true, cancelable: true, view: window, clientX: x, clientY: y};"
        " e.dispatchEvent(new MouseEvent('mousedown', o)); e.dispatchEvent(new MouseEvent('mouseup', o));"
        " if (e.click) e.click(); else e.dispatchEvent(new MouseEvent('click', o)); return true; })(" +
        std::to_string(x) + ", " + std::to_string(y) + ")";
    evaluateScript(script, {});
    settleThenPicture();
  }

  void scrollBy(double dx, double dy) override {
    evaluateScript("window.scrollBy(" + std::to_string(dx) + ", " + std::to_string(dy) + ")", {});
    settleThenPicture();
  }

 private:
  struct ChannelName {
    WebKitEngine* engine;
    std::string name;
  };

  std::shared_ptr<WebEngineDelegate> delegate() const { return delegate_.lock(); }

  void addScript(const std::string& source, bool mainFrameOnly, const char* world) {
    const auto frames =
        mainFrameOnly ? WEBKIT_USER_CONTENT_INJECT_TOP_FRAME : WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES;
    WebKitUserScript* script =
        world ? webkit_user_script_new_for_world(source.c_str(), frames,
                                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world, nullptr,
                                                 nullptr)
              : webkit_user_script_new(source.c_str(), frames, WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START,
                                       nullptr, nullptr);
    webkit_user_content_manager_add_script(content_, script);
    webkit_user_script_unref(script);
  }

  void requestPicture() {
    if (pictureInFlight_) {
      // What the page draws meanwhile may miss the picture under way.
      pictureStale_ = true;
      return;
    }
    pictureInFlight_ = true;
    pictureStale_ = false;
    lastPicture_ = g_get_monotonic_time() / 1000;
    auto* weak = new std::weak_ptr<WebKitEngine>(platform::weakSelf(this));
    webkit_web_view_get_snapshot(view_, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
                                 cancellable_, &WebKitEngine::onSnapshot, weak);
  }

  void settleThenPicture() {
    if (settleTimer_) g_source_remove(settleTimer_);
    settleTimer_ = g_timeout_add(
        kInputSettle,
        [](gpointer data) -> gboolean {
          auto* self = static_cast<WebKitEngine*>(data);
          self->settleTimer_ = 0;
          self->requestPicture();
          return G_SOURCE_REMOVE;
        },
        this);
  }

  static void onSnapshot(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<std::weak_ptr<WebKitEngine>> weak(static_cast<std::weak_ptr<WebKitEngine>*>(data));
    GError* error = nullptr;
    cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
    g_clear_error(&error);
    auto self = weak->lock();
    if (!self) {
      if (surface) cairo_surface_destroy(surface);
      return;
    }
    self->pictureInFlight_ = false;
    if (self->pictureStale_) self->pictureAfterDamage();
    if (!surface) return;
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    if (pixels && w > 0 && h > 0 && cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32) {
      auto image = std::make_shared<ui::Image>(w, h);
      if (image->pixelWidth() == w && image->pixelHeight() == h) {
        for (int y = 0; y < h; ++y)
          std::memcpy(image->mutableData() + static_cast<size_t>(y) * static_cast<size_t>(w),
                      pixels + static_cast<size_t>(y) * static_cast<size_t>(stride),
                      static_cast<size_t>(w) * 4);
        self->picture_ = std::move(image);
      }
    }
    cairo_surface_destroy(surface);
    if (auto d = self->delegate()) d->didUpdatePicture();
  }

  // The page drew: one picture once its drawing settles, and no sooner
  // than kPictureGap after the last.
  void pictureAfterDamage() {
    if (damageTimer_) return;
    const gint64 sinceLast = g_get_monotonic_time() / 1000 - lastPicture_;
    const gint64 wait = std::max<gint64>(kDamageSettle, kPictureGap - sinceLast);
    damageTimer_ = g_timeout_add(
        static_cast<guint>(wait),
        [](gpointer data) -> gboolean {
          auto* self = static_cast<WebKitEngine*>(data);
          self->damageTimer_ = 0;
          self->requestPicture();
          return G_SOURCE_REMOVE;
        },
        this);
  }

  static gboolean onDamage(GtkWidget*, GdkEvent*, gpointer data) {
    static_cast<WebKitEngine*>(data)->pictureAfterDamage();
    return FALSE;
  }

  static void onEvaluated(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<EvaluationCall> call(static_cast<EvaluationCall*>(data));
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
    std::optional<std::string> json;
    std::optional<Error> failure;
    if (value) {
      keepResultContext(value);
      char* text = jsc_value_is_undefined(value) ? nullptr : jsc_value_to_json(value, 0);
      json = text ? std::string(text) : std::string("null");
      g_free(text);
      g_object_unref(value);
    } else if (error && error->domain == G_IO_ERROR && error->code == G_IO_ERROR_CANCELLED) {
      failure = Error(kURLErrorDomain, kURLErrorCancelled);
    } else {
      failure = Error("WKErrorDomain", 4,
                      nlohmann::json{{kLocalizedDescriptionKey,
                                      error && error->message ? error->message : "script failed"}});
    }
    g_clear_error(&error);
    if (call->done) call->done(std::move(json), std::move(failure));
  }

  static gboolean onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer data) {
    auto* self = static_cast<WebKitEngine*>(data);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
      auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
      if (webkit_response_policy_decision_is_main_frame_main_resource(response)) {
        WebKitURIResponse* uriResponse = webkit_response_policy_decision_get_response(response);
        const guint status = webkit_uri_response_get_status_code(uriResponse);
        if (status >= 500) {
          // A server error page is a failed load here, so the page offers its retry.
          const char* uri = webkit_uri_response_get_uri(uriResponse);
          self->serverError_ =
              Error(kURLErrorDomain, kURLErrorBadServerResponse,
                    nlohmann::json{{kLocalizedDescriptionKey, "server error " + std::to_string(status)},
                                   {"NSErrorFailingURLKey", uri ? uri : ""}});
          webkit_policy_decision_ignore(decision);
          return TRUE;
        }
      }
      return FALSE;
    }
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    NavigationAction info;
    info.url = webkit_uri_request_get_uri(request) ? webkit_uri_request_get_uri(request) : "";
    info.newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    switch (webkit_navigation_action_get_navigation_type(action)) {
      case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED:
        info.navigationType = "link";
        break;
      case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
      case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED:
        info.navigationType = "form";
        break;
      case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD:
        info.navigationType = "backForward";
        break;
      case WEBKIT_NAVIGATION_TYPE_RELOAD:
        info.navigationType = "reload";
        break;
      default:
        info.navigationType = "other";
        break;
    }
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    const char* frameName = webkit_navigation_policy_decision_get_frame_name(navigation);
    G_GNUC_END_IGNORE_DEPRECATIONS
    info.mainFrame = frameName == nullptr || info.newWindow;
    auto d = self->delegate();
    const auto policy = d ? d->decidePolicyForNavigation(info) : NavigationPolicy::Allow;
    // A new window never opens here: the delegate has shown the address its own way.
    if (info.newWindow || policy == NavigationPolicy::Cancel)
      webkit_policy_decision_ignore(decision);
    else
      webkit_policy_decision_use(decision);
    return TRUE;
  }

  static void onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<WebKitEngine*>(data);
    auto d = self->delegate();
    switch (event) {
      case WEBKIT_LOAD_STARTED:
        self->failed_ = false;
        self->serverError_.reset();
        if (d) d->didStartNavigation();
        break;
      case WEBKIT_LOAD_COMMITTED:
        self->documentOverHistory_ = self->documentPending_;
        self->documentPending_ = false;
        if (d) d->didCommitNavigation();
        self->requestPicture();
        break;
      case WEBKIT_LOAD_FINISHED:
        if (!self->failed_) self->tlsRetries_.clear();
        // A failed load finishes too; its failure was the answer.
        if (!self->failed_ && d) d->didFinishNavigation();
        self->requestPicture();
        break;
      default:
        break;
    }
  }

  static gboolean onLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
    auto* self = static_cast<WebKitEngine*>(data);
    self->failed_ = true;
    Error failure = self->serverError_ ? *self->serverError_ : errorFromGError(error, uri ? uri : "");
    self->serverError_.reset();
    if (auto d = self->delegate()) d->didFailNavigation(failure);
    return TRUE;  // no engine error page: the host shows its own
  }

  static gboolean onTlsErrors(WebKitWebView*, gchar* uri, GTlsCertificate* certificate, GTlsCertificateFlags,
                              gpointer data) {
    auto* self = static_cast<WebKitEngine*>(data);
    // This load ends here whichever way: its finish is no page.
    self->failed_ = true;
    const std::string host = hostOf(uri);
    // A certificate the deployment's CA signed is trusted for the host (a
    // devserver that started again has a new one); once per host and load,
    // so a certificate the engine still refuses cannot loop.
    if (self->tlsRetries_.insert(host).second &&
        isTrustedDeploymentCertificate(certificate, host, portOf(uri))) {
      // The deployment's certificate serves its other web hosts too (frames
      // and links of the page): trusted for each that it is valid for.
      std::vector<std::string> hosts = {host};
      auto configuration = Configuration::current();
      const nlohmann::json* engineHosts = configuration ? configuration->find("web.engineHosts") : nullptr;
      if (engineHosts && engineHosts->is_object())
        for (const auto& [name, service] : engineHosts->items())
          if (name != host && isTrustedDeploymentCertificate(certificate, name)) hosts.push_back(name);
      for (const auto& trusted : hosts) {
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        webkit_web_context_allow_tls_certificate_for_host(self->shared_->context, certificate,
                                                          trusted.c_str());
        G_GNUC_END_IGNORE_DEPRECATIONS
      }
      // Once this handler has returned: the failed load is still unwinding.
      auto* again =
          new std::pair<std::weak_ptr<WebKitEngine>, std::string>(platform::weakSelf(self), uri ? uri : "");
      g_idle_add(
          [](gpointer data) -> gboolean {
            std::unique_ptr<std::pair<std::weak_ptr<WebKitEngine>, std::string>> load(
                static_cast<std::pair<std::weak_ptr<WebKitEngine>, std::string>*>(data));
            if (auto engine = load->first.lock()) {
              // The new load is the page's; its end is reported.
              engine->failed_ = false;
              webkit_web_view_load_uri(engine->view_, load->second.c_str());
            }
            return G_SOURCE_REMOVE;
          },
          again);
      return TRUE;
    }
    return FALSE;
  }

  static void onTitle(WebKitWebView*, GParamSpec*, gpointer data) {
    auto* self = static_cast<WebKitEngine*>(data);
    if (auto d = self->delegate()) d->didChangeTitle();
  }

  static void onTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer data) {
    auto* self = static_cast<WebKitEngine*>(data);
    if (auto d = self->delegate()) d->webContentProcessDidTerminate();
  }

  static void onScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    auto* channel = static_cast<ChannelName*>(data);
    auto* self = channel->engine;
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    keepResultContext(value);
    char* text = value ? jsc_value_to_json(value, 0) : nullptr;
    ScriptMessage message{channel->name, text ? text : "null", self->url()};
    g_free(text);
    if (auto d = self->delegate()) d->didReceiveScriptMessage(message);
    // A burst of messages makes one picture once it has settled.
    self->settleThenPicture();
  }

  Shared* shared_ = nullptr;
  WebKitUserContentManager* content_ = nullptr;
  WebKitWebView* view_ = nullptr;
  GtkWidget* window_ = nullptr;
  GCancellable* cancellable_ = g_cancellable_new();
  std::vector<std::unique_ptr<ChannelName>> channels_;
  std::weak_ptr<WebEngineDelegate> delegate_;
  std::shared_ptr<ui::Image> picture_;
  std::optional<Error> serverError_;
  std::set<std::string> tlsRetries_;
  bool failed_ = false;
  // A document the app handed over (loadDocument) is on its way / shown.
  bool documentPending_ = false;
  bool documentOverHistory_ = false;
  bool pictureInFlight_ = false;
  bool pictureStale_ = false;
  gint64 lastPicture_ = 0;  // ms, glib's monotonic clock
  guint damageTimer_ = 0;
  guint settleTimer_ = 0;
  int width_ = 375;
  int height_ = 600;
};

bool isAvailable() {
  static const bool available = [] {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    // The environment the toolkit starts with (software drawing, no GL in
    // this process) was set while the process started, before its threads
    // (WebEngineEnvironment.h): nothing here writes it.
    return gtk_init_check(nullptr, nullptr) == TRUE;
  }();
  return available;
}

std::shared_ptr<WebEngine> makeEngine() {
  if (!isAvailable()) return nullptr;
  return std::make_shared<WebKitEngine>();
}

void clearAllCookies() {
  if (!isAvailable()) return;
  WebKitEngine::clearCookieStore({});
}

void clearCaches() {
  if (!isAvailable()) return;
  WebKitEngine::clearCacheStore();
}

constexpr WebKitEntryPoints kEntryPoints{&isAvailable, &makeEngine, &clearAllCookies, &clearCaches};

}  // namespace
}  // namespace platform::webview

// Looked up by name (kWebKitEntryPointsSymbol) by the factory that loads this library.
extern "C" __attribute__((visibility("default"))) const platform::webview::WebKitEntryPoints*
tolvanWebKitEntryPoints() {
  return &platform::webview::kEntryPoints;
}
