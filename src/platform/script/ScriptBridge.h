#pragma once
// The runtime bridge: one duktape heap on a worker ("com.tolvan.script.js")
// running one script bundle, with the native modules and view managers made
// for it. The bridge asks its delegate for the bundle's source URL when it is
// created (a file URL) and the digest it must have, loads it on the worker
// and then posts kDidLoadNotification (sender: the bridge) on the main loop,
// or kDidFailNotification when the bundle does not run (or does not match).
//
// What the script reaches (bundle side, all texts):
//   __native.modules()                         modules, methods, constants (JSON)
//   __native.call(module, method, args, id)    a native method; answered by __host.reply
//   __native.ui(batch)                         view operations (ScriptUIManager.h)
//   __native.fetch(url, id)                    an https JSON document (or a file among the
//                                              app's resources); answered by __host.reply
//   __native.log(level, text)
// What the bundle offers the bridge: __host.run(module, rootTag, props,
// width, height, top, bottom), __host.layout(rootTag, w, h, top, bottom),
// __host.unmount(rootTag), __host.reply(id, error, result),
// __host.emit(event, body), __host.viewEvent(tag, event, body).
//
// Errors of the script (load, a throw, a module it does not register) go to
// the process-wide error handler, which never ends the process; a root view
// whose module cannot run shows its failure view.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/URL.h"

namespace platform {
class SerialQueue;
}

namespace platform::script {

class ScriptBridge;
class ScriptEngine;
class ScriptNativeModule;
class ScriptRootView;
class ScriptUIManager;
class ScriptViewManager;

class ScriptBridgeDelegate {
 public:
  virtual ~ScriptBridgeDelegate() = default;
  virtual platform::URL sourceURLForBridge(const ScriptBridge& bridge) = 0;
  // The SHA-256 (lower-case hex) the source must have to run, asked with the
  // URL; none runs whatever the file holds. The bridge checks the bytes it
  // read, so a file changed after the check still does not run.
  virtual std::optional<std::string> expectedSourceSHA256ForBridge(const ScriptBridge&) {
    return std::nullopt;
  }
};

// What the runtime makes for each bridge.
struct ScriptBridgeModules {
  using ModuleMaker = std::function<std::shared_ptr<ScriptNativeModule>(const std::weak_ptr<ScriptBridge>&)>;
  using ViewManagerMaker =
      std::function<std::shared_ptr<ScriptViewManager>(const std::weak_ptr<ScriptBridge>&)>;
  std::vector<ModuleMaker> modules;
  std::vector<ViewManagerMaker> viewManagers;
};

class ScriptBridge : public std::enable_shared_from_this<ScriptBridge> {
 public:
  static constexpr const char* kDidLoadNotification = "ScriptBridgeDidLoadJavaScriptNotification";
  static constexpr const char* kDidFailNotification = "ScriptBridgeDidFailToLoadJavaScriptNotification";
  // The largest bundle and fetched document read.
  static constexpr size_t kMaxBundleBytes = 8u << 20;
  static constexpr size_t kMaxFetchBytes = 1u << 20;

  // Main loop.
  static std::shared_ptr<ScriptBridge> create(const std::shared_ptr<ScriptBridgeDelegate>& delegate,
                                              ScriptBridgeModules modules);
  ~ScriptBridge();
  ScriptBridge(const ScriptBridge&) = delete;
  ScriptBridge& operator=(const ScriptBridge&) = delete;

  // The source the bridge runs (none without a delegate).
  const std::optional<platform::URL>& bundleURL() const { return bundleURL_; }
  bool isLoading() const { return loading_; }
  bool hasFailed() const { return failed_; }

  std::shared_ptr<ScriptNativeModule> moduleForName(const std::string& name) const;
  ScriptUIManager& uiManager() { return *uiManager_; }
  // Runs `block` on the main loop after the view operations the script has
  // sent so far.
  void addUIBlock(std::function<void(ScriptUIManager&)> block);
  // An event to the script's emitter.
  void sendEvent(const std::string& name, const nlohmann::json& body);

  // The process-wide handler of script errors (replaces the default, which
  // writes the text to standard error). It never ends the process.
  using ErrorHandler = std::function<void(const std::string& message)>;
  static void setErrorHandler(ErrorHandler handler);
  static void reportError(const std::string& message);
  // Texts the script logs (__native.log) go here (none: dropped).
  using LogHandler = std::function<void(int level, const std::string& text)>;
  void setLogHandler(LogHandler handler) { logHandler_ = std::move(handler); }

  // Root views.
  int addRootView(const std::shared_ptr<ScriptRootView>& root);
  void runApplication(int rootTag, const std::string& module, const nlohmann::json& props,
                      const double layout[4]);
  void layoutRoot(int rootTag, const double layout[4]);
  void removeRootView(int rootTag);

  // Worker only (the bridge's engine and the calls into the script).
  struct Worker;

 private:
  ScriptBridge() = default;
  void start(const std::shared_ptr<ScriptBridgeDelegate>& delegate, ScriptBridgeModules modules);
  void postToScript(std::function<void(Worker&)> task);
  void callNative(const std::string& module, const std::string& method, const std::string& args, int64_t id);
  void fetch(const std::string& url, int64_t id);
  void reply(int64_t id, const nlohmann::json& error, const nlohmann::json& result);
  void didLoad(std::optional<std::string> error);

  std::optional<platform::URL> bundleURL_;
  bool loading_ = true;
  bool failed_ = false;
  std::map<std::string, std::shared_ptr<ScriptNativeModule>> modules_;
  std::unique_ptr<ScriptUIManager> uiManager_;
  std::shared_ptr<Worker> worker_;
  std::unique_ptr<platform::SerialQueue> queue_;
  LogHandler logHandler_;
  int nextRootTag_ = 0;
};

}  // namespace platform::script
