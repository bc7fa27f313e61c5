#pragma once
// The one logging entry point. A call names who logs (an instance or a
// class), the operation, a level bit and a message; KWLog builds the line
//   "<Class>[<address>][<operation>]: <message>"   (an instance)
//   "Class[<Class>][<operation>]: <message>"        (a class)
// and, as shipped, writes it nowhere. A sink can be installed (development
// builds, tests); every line passes through platform::redact() first, so no
// token, password or key reaches a sink.
//
// Messages are formats with "%@"-style placeholders filled by our own
// formatter (never printf): each of %@ %d %i %u %ld %lu %lld %llu %f %s %p %x
// takes the next argument's text, "%%" is one "%". After formatting every "%"
// is doubled, as the line is itself a format for the logging framework.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {
class Error;
}

namespace tolvan {

enum KWLogLevel : int {
  KWLogLevelError = 1,
  KWLogLevelWarning = 2,
  KWLogLevelInfo = 4,
  KWLogLevelDebug = 8,
  KWLogLevelVerbose = 16,
};

// Who logs.
struct KWLogSource {
  std::string className;
  const void* address = nullptr;  // null for a class
  bool isClass = false;

  static KWLogSource instance(std::string className, const void* object) {
    return {std::move(className), object, false};
  }
  static KWLogSource ofClass(std::string className) { return {std::move(className), nullptr, true}; }
};

// The text of one format argument.
std::string logArgument(std::string_view s);
std::string logArgument(const std::string& s);
std::string logArgument(const char* s);
std::string logArgument(const platform::Error& e);
std::string logArgument(const nlohmann::json& j);
std::string logArgument(bool b);
std::string logArgument(double d);
std::string logArgument(const void* p);
template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) std::string logArgument(I i) {
  return std::to_string(i);
}

class KWLog {
 public:
  using Sink = std::function<void(int level, const std::string& line)>;

  // Does nothing (kept for the callers that call it at start).
  static void load() {}

  template <class... Args>
  static void KWLogInfoSelf(const KWLogSource& source, std::string_view selector, int level,
                            std::optional<std::string_view> format, const Args&... args) {
    if (!format) return;
    if (!hasSink()) return;  // shipped: nothing to build the line for
    emit(source, selector, level, formatMessage(*format, {logArgument(args)...}));
  }
  // A message that is not a text: logged by its description; no arguments.
  static void KWLogInfoSelfObject(const KWLogSource& source, std::string_view selector, int level,
                                  const nlohmann::json& message);

  // Fills the placeholders of `format` with `args` in order (a missing
  // argument leaves the placeholder as it stands).
  static std::string formatMessage(std::string_view format, const std::vector<std::string>& args);
  // The line for an already formatted message ("%" doubled).
  static std::string buildLine(const KWLogSource& source, std::string_view selector,
                               std::string_view message);

  // Installs a sink (nullptr: none, as shipped). Thread-safe.
  static void setSink(Sink sink);
  static bool hasSink();

 private:
  static void emit(const KWLogSource& source, std::string_view selector, int level,
                   const std::string& message);
};

// Collects the lines of a scope (tests): installs itself as the sink and
// restores the previous one when it goes away.
class KWLogCapture {
 public:
  KWLogCapture();
  ~KWLogCapture();
  KWLogCapture(const KWLogCapture&) = delete;
  KWLogCapture& operator=(const KWLogCapture&) = delete;

  struct Line {
    int level;
    std::string text;
  };
  std::vector<Line> lines() const;
  bool contains(std::string_view fragment) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
  KWLog::Sink previous_;
};

}  // namespace tolvan
