/*
 * Runs one script bundle on a serial worker queue and carries calls in both directions between
 * that worker and the main loop. Calls into the script go through postToScript, whose tasks call
 * functions of __host on the engine; calls out of it enter the functions defined on __native,
 * which copy their texts and continue on the main loop through dispatchMain. Values cross as JSON
 * text or as copies, so the two sides share no live objects apart from the Worker. What waits for
 * the other side holds the bridge weakly and does nothing once it is gone. The first task on the
 * queue makes the engine and loads the bundle, so everything posted later finds both steps done.
 */
#include "platform/script/ScriptBridge.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/foundation/Crypto.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Resources.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/net/URLRequest.h"
#include "platform/net/URLSession.h"
#include "platform/net/URLSessionTask.h"
#include "platform/script/ScriptEngine.h"
#include "platform/script/ScriptNativeModule.h"
#include "platform/script/ScriptRootView.h"
#include "platform/script/ScriptUIManager.h"
#include "platform/script/ScriptViewManager.h"

namespace platform::script {

using nlohmann::json;

// Shared by the bridge and the tasks it queues, so a task still waiting when the bridge goes has a
// valid engine. The engine is null until the first task makes it, and it is used on the queue
// alone.
struct ScriptBridge::Worker {
  std::unique_ptr<ScriptEngine> engine;
  // What __native.modules() answers, fixed when the bridge is made.
  std::string moduleTable;
};

namespace {

std::mutex& errorHandlerMutex() {
  static std::mutex mutex;
  return mutex;
}
// Callers hold errorHandlerMutex while they touch the returned reference, since the worker and the
// main loop both report errors.
ScriptBridge::ErrorHandler& errorHandler() {
  static ScriptBridge::ErrorHandler handler;
  return handler;
}

// Sets `error` only when it returns nothing. A file of exactly `cap` bytes passes; a larger one is
// given up at the first chunk that crosses the cap, so at most 64 KiB beyond it is held.
std::optional<std::string> readFile(const std::string& path, size_t cap, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the bundle";
    return std::nullopt;
  }
  std::string data;
  char buffer[65536];
  // The last, short chunk makes read() fail but still leaves a count, hence the second test. A
  // file of 70000 bytes gives 65536, then 4464 with the stream failed, then 0, which ends the
  // loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    data.append(buffer, static_cast<size_t>(in.gcount()));
    if (data.size() > cap) {
      error = "the bundle is too large";
      return std::nullopt;
    }
  }
  return data;
}

// Invalid UTF-8 is replaced rather than thrown on, which dump() would do by default; module
// constants and event bodies may hold any bytes.
std::string jsonText(const json& value) {
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

void ScriptBridge::setErrorHandler(ErrorHandler handler) {
  std::lock_guard lock(errorHandlerMutex());
  errorHandler() = std::move(handler);
}

// The handler is copied under the lock and called outside it, so it may itself report an error or
// set another handler without deadlock. It runs on the thread that reports, often the worker, and
// must cope with that.
void ScriptBridge::reportError(const std::string& message) {
  ErrorHandler handler;
  {
    std::lock_guard lock(errorHandlerMutex());
    handler = errorHandler();
  }
  if (handler)
    handler(message);
  else
    std::fprintf(stderr, "script error: %s\n", message.c_str());
}

// start() takes a weak pointer to the bridge, which needs a shared_ptr that already owns it; the
// constructor therefore does nothing and start() follows.
std::shared_ptr<ScriptBridge> ScriptBridge::create(const std::shared_ptr<ScriptBridgeDelegate>& delegate,
                                                   ScriptBridgeModules modules) {
  std::shared_ptr<ScriptBridge> bridge(new ScriptBridge());
  bridge->start(delegate, std::move(modules));
  return bridge;
}

ScriptBridge::~ScriptBridge() {
  // The worker finishes what is queued (its tasks hold the engine, not the bridge).
  queue_.reset();
}

void ScriptBridge::start(const std::shared_ptr<ScriptBridgeDelegate>& delegate, ScriptBridgeModules makers) {
  std::weak_ptr<ScriptBridge> weak = platform::weakSelf(this);
  uiManager_ = std::make_unique<ScriptUIManager>([weak](int tag, const std::string& event, const json& body) {
    auto self = weak.lock();
    if (!self) return;
    const auto text = jsonText(body);
    self->postToScript([tag, event, text](Worker& worker) {
      auto result = worker.engine->call("__host", "viewEvent", {std::to_string(tag), event, text});
      if (result.error) reportError(*result.error);
    });
  });
  json table = {{"modules", json::object()}, {"viewManagers", json::object()}};
  for (const auto& maker : makers.modules) {
    // An empty maker, or one that returns null, is skipped. When two modules have the same name
    // the later one replaces the earlier both in the table and in modules_, so the script sees the
    // methods of the module that will be called.
    auto module = maker ? maker(weak) : nullptr;
    if (!module) continue;
    const auto name = module->moduleName();
    table["modules"][name] = {{"methods", module->methodNames()}, {"constants", module->constantsToExport()}};
    modules_[name] = std::move(module);
  }
  for (const auto& maker : makers.viewManagers) {
    auto manager = maker ? maker(weak) : nullptr;
    if (!manager) continue;
    table["viewManagers"][manager->moduleName()] = manager->constantsToExport();
    uiManager_->addViewManager(std::move(manager));
  }
  // Without a delegate bundleURL_ stays empty, and the load task below then fails as it does for a
  // URL that is not a file.
  std::optional<std::string> expectedSHA256;
  if (delegate) {
    bundleURL_ = delegate->sourceURLForBridge(*this);
    expectedSHA256 = delegate->expectedSourceSHA256ForBridge(*this);
  }

  worker_ = std::make_shared<Worker>();
  // Written before the queue exists and only read afterwards, so the worker needs no lock for it.
  worker_->moduleTable = jsonText(table);
  queue_ = std::make_unique<platform::SerialQueue>("com.tolvan.script.js");
  const auto url = bundleURL_;
  // Takes copies of the URL and the digest, so the worker reads no member of the bridge while the
  // main loop may be using it.
  queue_->async([weak, url, expectedSHA256, shared = worker_] {
    auto& worker = *shared;
    worker.engine = std::make_unique<ScriptEngine>();
    auto& engine = *worker.engine;
    engine.defineFunction("__native", "modules",
                          [&worker](const std::vector<std::string>&) { return worker.moduleTable; });
    // Returns an empty text at once; the answer comes later through __host.reply with the same id.
    // Ids arrive as text, and a call with too few arguments or an id that is no number is dropped,
    // as there is nothing to answer to.
    engine.defineFunction("__native", "call", [weak](const std::vector<std::string>& args) {
      if (args.size() < 4) return std::string();
      int64_t id = 0;
      try {
        id = std::stoll(args[3]);
      } catch (...) {
        return std::string();
      }
      platform::dispatchMain([weak, module = args[0], method = args[1], text = args[2], id] {
        if (auto self = weak.lock()) self->callNative(module, method, text, id);
      });
      return std::string();
    });
    engine.defineFunction("__native", "ui", [weak](const std::vector<std::string>& args) {
      if (args.empty()) return std::string();
      // Parsed on the worker, to spare the main loop, with exceptions off: a malformed batch comes
      // back as discarded and is dropped whole. The shared_ptr lets the closure be copied without
      // copying the batch.
      auto batch = std::make_shared<json>(json::parse(args[0], nullptr, false));
      if (batch->is_discarded()) return std::string();
      platform::dispatchMain([weak, batch] {
        if (auto self = weak.lock()) self->uiManager_->applyBatch(*batch);
      });
      return std::string();
    });
    engine.defineFunction("__native", "fetch", [weak](const std::vector<std::string>& args) {
      if (args.size() < 2) return std::string();
      int64_t id = 0;
      try {
        id = std::stoll(args[1]);
      } catch (...) {
        return std::string();
      }
      platform::dispatchMain([weak, url = args[0], id] {
        if (auto self = weak.lock()) self->fetch(url, id);
      });
      return std::string();
    });
    engine.defineFunction("__native", "log", [weak](const std::vector<std::string>& args) {
      if (args.size() < 2) return std::string();
      // "error" gives 1, "warn" gives 2 and any other text, such as "info", gives 4.
      int level = args[0] == "error" ? 1 : args[0] == "warn" ? 2 : 4;
      platform::dispatchMain([weak, level, text = args[1]] {
        auto self = weak.lock();
        if (self && self->logHandler_) self->logHandler_(level, text);
      });
      return std::string();
    });

    std::optional<std::string> error;
    if (!url || url->scheme() != "file") {
      error = "the bundle is not a local file: " + (url ? url->absoluteString() : std::string());
    } else {
      std::string readError;
      // The first step to fail sets the error and ends the chain, so a bundle is evaluated only
      // after it was read within kMaxBundleBytes and matched the digest, if one was given.
      auto source = readFile(url->path(), kMaxBundleBytes, readError);
      if (!source)
        error = readError;
      else if (expectedSHA256 && sha256Hex(*source) != *expectedSHA256)
        error = "the bundle's SHA-256 is not the one it must have";
      else
        error = engine.evaluate(*source, url->path());
    }
    platform::dispatchMain([weak, error] {
      if (auto self = weak.lock()) self->didLoad(error);
    });
  });
}

// May be called while the bundle is still loading: the task waits behind the load. Before start()
// has made the queue, for example from a module maker, the task is dropped.
void ScriptBridge::postToScript(std::function<void(Worker&)> task) {
  if (!queue_) return;
  queue_->async([worker = worker_, task = std::move(task)] {
    if (worker->engine) task(*worker);
  });
}

// The flags are set before the notification is posted, so observers that ask isLoading() or
// hasFailed() get the new state.
void ScriptBridge::didLoad(std::optional<std::string> error) {
  loading_ = false;
  failed_ = error.has_value();
  if (error)
    reportError("loading " + (bundleURL_ ? bundleURL_->absoluteString() : std::string()) + ": " + *error);
  platform::NotificationCenter::defaultCenter().postNotificationName(
      failed_ ? kDidFailNotification : kDidLoadNotification, this);
}

std::shared_ptr<ScriptNativeModule> ScriptBridge::moduleForName(const std::string& name) const {
  auto it = modules_.find(name);
  return it == modules_.end() ? nullptr : it->second;
}

// The block is dropped if the bridge has gone by the time the main loop gets to it.
void ScriptBridge::addUIBlock(std::function<void(ScriptUIManager&)> block) {
  std::weak_ptr<ScriptBridge> weak = platform::weakSelf(this);
  // Through the worker, so the block follows the batches it has sent.
  postToScript([weak, block = std::move(block)](Worker&) {
    platform::dispatchMain([weak, block] {
      if (auto self = weak.lock()) block(*self->uiManager_);
    });
  });
}

void ScriptBridge::sendEvent(const std::string& name, const json& body) {
  const auto text = jsonText(body);
  postToScript([name, text](Worker& worker) {
    auto result = worker.engine->call("__host", "emit", {name, text});
    if (result.error) reportError(*result.error);
  });
}

// A JSON null in `error` means success: reply(7, nullptr, document) calls __host.reply("7",
// "null", "...").
void ScriptBridge::reply(int64_t id, const json& error, const json& result) {
  const auto errorText = jsonText(error);
  const auto resultText = jsonText(result);
  postToScript([id, errorText, resultText](Worker& worker) {
    auto outcome = worker.engine->call("__host", "reply", {std::to_string(id), errorText, resultText});
    if (outcome.error) reportError(*outcome.error);
  });
}

// Each refusal here goes out through replyTo, so the script's callback is not left waiting. The
// reply holds the bridge weakly, so a module may keep it longer than the bridge lives.
void ScriptBridge::callNative(const std::string& moduleName, const std::string& method,
                              const std::string& args, int64_t id) {
  std::weak_ptr<ScriptBridge> weak = platform::weakSelf(this);
  ScriptReply replyTo([weak, id](const json& error, const json& result) {
    if (auto self = weak.lock()) self->reply(id, error, result);
  });
  auto module = moduleForName(moduleName);
  if (!module) {
    replyTo.reject("error_bridge", "no native module " + moduleName);
    return;
  }
  const auto& methods = module->methodNames();
  // Only methods the module lists reach invoke(), which therefore need not expect other names.
  if (std::find(methods.begin(), methods.end(), method) == methods.end()) {
    replyTo.reject("error_bridge", "no method " + moduleName + "." + method);
    return;
  }
  // The arguments must be an array, even for none: "[]" passes, "{}" and "7" are refused.
  auto parsed = json::parse(args, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_array()) {
    replyTo.reject("error_bridge", "arguments are not an array");
    return;
  }
  module->invoke(method, parsed, replyTo);
}

void ScriptBridge::fetch(const std::string& text, int64_t id) {
  auto url = platform::URL::parse(text);
  // The copies among the app's own resources, and nothing else of the disk.
  if (url && url->scheme() == "file") {
    // Both paths are resolved first, so ".." and symbolic links count as where they lead. The
    // second call clears `ec`, so a failure of the first shows only as an empty root; that has to
    // be tested, because an empty root would match every path.
    std::error_code ec;
    const auto root = std::filesystem::weakly_canonical(platform::resourcesDirectory(), ec);
    const auto path = std::filesystem::weakly_canonical(url->path(), ec);
    // Compares whole components rather than characters: with the root /app/res, /app/res/a.json is
    // inside and /app/res2/a.json is not.
    const auto inside = !ec && !root.empty() &&
                        std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
    std::string readError;
    auto data = inside ? readFile(path.string(), kMaxFetchBytes, readError) : std::nullopt;
    // A file that could not be read gives a null document, which does not count as discarded, so
    // `data` is tested as well. A missing or too large file inside the resources is answered with
    // "error_json", like a malformed one.
    auto document = data ? json::parse(*data, nullptr, false) : json();
    if (!inside || !data || document.is_discarded())
      reply(id, json{{"code", inside ? "error_json" : "error_url"}, {"message", ""}}, nullptr);
    else
      reply(id, nullptr, document);
    return;
  }
  // The script reads configuration documents over TLS only.
  if (!url || url->scheme() != "https") {
    reply(id, json{{"code", "error_url"}, {"message", text}}, nullptr);
    return;
  }
  std::weak_ptr<ScriptBridge> weak = platform::weakSelf(this);
  auto task = platform::net::URLSession::shared().dataTask(
      platform::net::URLRequest(url->absoluteString()),
      [weak, id](const std::optional<platform::net::HTTPURLResponse>& response, const platform::Bytes& body,
                 const std::optional<platform::Error>& error) {
        auto self = weak.lock();
        if (!self) return;
        if (error || !response) {
          self->reply(id, json{{"code", "error_network"}, {"message", ""}}, nullptr);
          return;
        }
        if (response->statusCode < 200 || response->statusCode > 299) {
          self->reply(id, json{{"code", "error_status"}, {"message", std::to_string(response->statusCode)}},
                      nullptr);
          return;
        }
        // A body of exactly 1048576 bytes passes; one byte more is refused before it is parsed.
        if (body.size() > kMaxFetchBytes) {
          self->reply(id, json{{"code", "error_size"}, {"message", ""}}, nullptr);
          return;
        }
        auto document = json::parse(body.begin(), body.end(), nullptr, false);
        if (document.is_discarded()) {
          self->reply(id, json{{"code", "error_json"}, {"message", ""}}, nullptr);
          return;
        }
        self->reply(id, nullptr, document);
      });
  task->resume();
}

// Tags start at kTagRange and go up by it, so the second root gets 2 * kTagRange and the numbers
// between are free for the first root's views. The tag of a removed root is not given out again.
int ScriptBridge::addRootView(const std::shared_ptr<ScriptRootView>& root) {
  nextRootTag_ += ScriptRootView::kTagRange;
  uiManager_->addRootView(nextRootTag_, root);
  return nextRootTag_;
}

void ScriptBridge::runApplication(int rootTag, const std::string& module, const json& props,
                                  const double layout[4]) {
  std::weak_ptr<ScriptBridge> weak = platform::weakSelf(this);
  std::vector<std::string> args = {module, std::to_string(rootTag), jsonText(props)};
  // The numbers become text now because the array belongs to the caller and the task runs later. A
  // width of 320 is sent as "320.000000".
  for (int i = 0; i < 4; ++i) args.push_back(std::to_string(layout[i]));
  postToScript([weak, rootTag, args](Worker& worker) {
    auto result = worker.engine->call("__host", "run", args);
    if (!result.error) return;
    reportError("running " + args[0] + ": " + *result.error);
    // The failure reaches the root as a batch of one operation, through the same applyBatch as the
    // script's own batches, and on the main loop where views are changed.
    platform::dispatchMain([weak, rootTag, message = *result.error] {
      if (auto self = weak.lock())
        self->uiManager_->applyBatch(json::array({json::array({"fail", rootTag, message})}));
    });
  });
}

void ScriptBridge::layoutRoot(int rootTag, const double layout[4]) {
  std::vector<std::string> args = {std::to_string(rootTag)};
  for (int i = 0; i < 4; ++i) args.push_back(std::to_string(layout[i]));
  // An error here is only reported; unlike in runApplication, the root is not told that it failed.
  postToScript([args](Worker& worker) {
    auto result = worker.engine->call("__host", "layout", args);
    if (result.error) reportError(*result.error);
  });
}

// The native side goes first and the script hears of it later, so batches it sent before running
// unmount can still arrive for a root that is already removed.
void ScriptBridge::removeRootView(int rootTag) {
  uiManager_->removeRootView(rootTag);
  postToScript([rootTag](Worker& worker) {
    auto result = worker.engine->call("__host", "unmount", {std::to_string(rootTag)});
    if (result.error) reportError(*result.error);
  });
}

}  // namespace platform::script
