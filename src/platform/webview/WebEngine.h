#pragma once
// One web engine behind the in-app pages: the page loads, the user scripts
// injected at document start, the script message channels a page's main
// frame posts to, script evaluation, the cookie store, the navigation policy
// and events, and the page's picture with input forwarded. Plain C++: the
// real engine (WebKitEngine.cpp) keeps the toolkit's headers to itself, and
// tests use the scriptable double (WebEngineDouble) behind this interface.
//
// Everything runs on the main loop: calls, delegate callbacks and
// completions. Every evaluation and every cookie write completes exactly once,
// also when the engine goes away first (with a cancellation error / false).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"

namespace platform::webview {

inline constexpr const char* kWebEngineErrorDomain = "WebKitErrorDomain";
// A frame load was interrupted by a policy decision (cancelled navigation).
inline constexpr int64_t kWebEngineFrameLoadInterrupted = 102;
// The load was handed to a plug-in.
inline constexpr int64_t kWebEnginePlugInWillHandleLoad = 204;
// No engine can run here (no display).
inline constexpr int64_t kWebEngineUnavailable = 1;

struct WebCookie {
  std::string name;
  std::string value;
  // Without a leading dot: the host alone; with one: the domain and its subdomains.
  std::string domain;
  std::string path = "/";
  bool secure = true;
  bool httpOnly = false;
};

struct NavigationAction {
  std::string url;
  bool mainFrame = true;
  // The page asked for a new window (a link with a target, window.open).
  bool newWindow = false;
  // "link", "form", "backForward", "reload", "other".
  std::string navigationType = "other";
};

enum class NavigationPolicy { Allow, Cancel };

// Which static files of a page the app serves itself (its web caches): the
// first rule whose page pattern is found in the page's address decides, and
// a file of it is the app's when one of the rule's file patterns is found in
// the file's address (regular expressions, searched anywhere: the sites
// registry's order and patterns). http(s) pages and files only.
struct StaticFileRule {
  std::string pagePattern;
  std::vector<std::string> filePatterns;
};

struct ScriptMessage {
  std::string channel;
  // The posted value as JSON text (whatever the page posted: not checked here).
  std::string bodyJSON;
  // The main frame's address when the message arrived. Messages come only
  // from the main frame: frames inside it cannot reach the channels.
  std::string pageURL;
};

class WebEngineDelegate {
 public:
  virtual ~WebEngineDelegate() = default;
  virtual NavigationPolicy decidePolicyForNavigation(const NavigationAction&) {
    return NavigationPolicy::Allow;
  }
  // The main frame started a load (before anything of it arrived).
  virtual void didStartNavigation() {}
  virtual void didCommitNavigation() {}
  virtual void didFinishNavigation() {}
  virtual void didFailNavigation(const Error& /*error*/) {}
  virtual void webContentProcessDidTerminate() {}
  virtual void didReceiveScriptMessage(const ScriptMessage& /*message*/) {}
  virtual void didChangeTitle() {}
  // A new picture of the page is ready (picture()).
  virtual void didUpdatePicture() {}
};

class WebEngine {
 public:
  using EvaluationCallback =
      std::function<void(std::optional<std::string> resultJSON, std::optional<Error> error)>;

  virtual ~WebEngine() = default;

  virtual void setDelegate(std::weak_ptr<WebEngineDelegate> delegate) = 0;

  // --- Set up before the first load -----------------------------------------------------
  // A script run at document start in the page's own world: in the main frame
  // only, or in every frame.
  virtual void addUserScript(const std::string& source, bool mainFrameOnly) = 0;
  // A channel the page's main frame posts to with
  //   window.tolvanPostMessage(channel, value)
  // (defined by the engine in the main frame only); each post arrives as a
  // ScriptMessage.
  virtual void addScriptMessageChannel(const std::string& name) = 0;
  // Appended to the engine's user agent.
  virtual void setApplicationNameForUserAgent(const std::string& name) = 0;
  // The static files the app serves, for every engine of the process: such a
  // file goes through the app's URL loading (the shared session, where the
  // web caches take it) with the engine's user agent and the page as its
  // referrer, not out of the engine. Set before the loads they are to cover.
  virtual void setStaticFileRules(const std::vector<StaticFileRule>& rules) = 0;

  // --- Cookies -----------------------------------------------------------------------------
  // Into the engine's cookie store; `done(true)` once it is there.
  virtual void setCookie(const WebCookie& cookie, std::function<void(bool)> done) = 0;
  virtual void clearCookies(std::function<void()> done) = 0;

  // --- Loading -------------------------------------------------------------------------------
  virtual void loadURL(const std::string& url) = 0;
  // A document the app fetched itself (its web caches), shown as the page at
  // `baseURL`: the page's address, origin and relative links are baseURL's,
  // and its loads go out as they would from that page.
  virtual void loadDocument(const std::string& body, const std::string& mimeType,
                            const std::string& textEncoding, const std::string& baseURL) = 0;
  virtual void reload() = 0;
  virtual void stopLoading() = 0;
  virtual void goBack() = 0;
  virtual void goForward() = 0;
  virtual bool canGoBack() const = 0;
  virtual bool canGoForward() const = 0;
  virtual std::string url() const = 0;
  virtual std::string title() const = 0;
  virtual bool isLoading() const = 0;

  // --- Scripts -------------------------------------------------------------------------------
  // In the main frame's page world; the result as JSON text ("null" for
  // undefined), or the script's error.
  virtual void evaluateScript(const std::string& script, EvaluationCallback done) = 0;

  // --- Picture and input ----------------------------------------------------------------------
  virtual void setViewportSize(int width, int height) = 0;
  // The last picture of the visible part; null before the first.
  virtual std::shared_ptr<ui::Image> picture() const = 0;
  // A click at a point of the viewport.
  virtual void tap(double x, double y) = 0;
  virtual void scrollBy(double dx, double dy) = 0;
};

// Makes engines; the app's is the real engine where a display runs, tests
// give the double.
class WebEngineFactory {
 public:
  virtual ~WebEngineFactory() = default;
  virtual std::shared_ptr<WebEngine> makeEngine() = 0;
};

}  // namespace platform::webview
