#pragma once
// A native module: an object the script reaches by its module name
// (NativeModules.<name>.<method>(args..., callback)). Its methods run on the
// main loop; each answers its reply exactly once, with a result or with a
// rejection code ("error_..."). A reply dropped unanswered rejects with
// "error_bridge", so the script's callback is always called.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::script {

class ScriptReply {
 public:
  using Sink = std::function<void(const nlohmann::json& error, const nlohmann::json& result)>;
  explicit ScriptReply(Sink sink);
  ScriptReply(ScriptReply&&) noexcept = default;
  ScriptReply& operator=(ScriptReply&&) noexcept = default;
  ScriptReply(const ScriptReply&) = default;
  ScriptReply& operator=(const ScriptReply&) = default;
  ~ScriptReply();

  // The callback's [null, result], or the promise's resolution.
  void resolve(const nlohmann::json& result = nullptr) const;
  // The callback's [code], or the promise's rejection {code, message}.
  void reject(const std::string& code, const std::string& message = {}) const;
  bool answered() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

class ScriptNativeModule {
 public:
  virtual ~ScriptNativeModule() = default;
  virtual std::string moduleName() const = 0;
  virtual std::vector<std::string> methodNames() const = 0;
  // Asked once when the script first lists the modules.
  virtual nlohmann::json constantsToExport() const { return nlohmann::json::object(); }
  // Main loop. `args` is the JSON array of the script's arguments.
  virtual void invoke(const std::string& method, const nlohmann::json& args, const ScriptReply& reply) = 0;
};

}  // namespace platform::script
