#pragma once
// One duktape heap (ES5.1). Not thread-safe: the bridge keeps it on its
// worker. The heap's allocations are capped (an allocation past the cap
// fails, which the script sees as an out-of-memory error), and every script
// runs in a protected call, so a script error comes back as its text and
// never ends the process.
//
// Native functions take and return texts (the bridge passes JSON texts).

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::script {

class ScriptEngine {
 public:
  static constexpr size_t kDefaultMemoryCap = 64u << 20;
  using NativeFunction = std::function<std::string(const std::vector<std::string>& args)>;

  explicit ScriptEngine(size_t memoryCap = kDefaultMemoryCap);
  ~ScriptEngine();
  ScriptEngine(const ScriptEngine&) = delete;
  ScriptEngine& operator=(const ScriptEngine&) = delete;

  // Runs a program; the error's text ("TypeError: ... (line 3)") on failure.
  std::optional<std::string> evaluate(std::string_view source, std::string_view fileName);
  // Calls `object.function(args...)` of the global object with text
  // arguments. The result as text (undefined: empty), or the error's text.
  struct CallResult {
    std::string value;
    std::optional<std::string> error;
  };
  CallResult call(const std::string& object, const std::string& function,
                  const std::vector<std::string>& args);
  // Makes `object.name` (the object created when missing) a native function.
  void defineFunction(const std::string& object, const std::string& name, NativeFunction function);

  size_t memoryInUse() const;
  size_t memoryCap() const;

  struct Heap;

 private:
  std::unique_ptr<Heap> heap_;
};

}  // namespace platform::script
