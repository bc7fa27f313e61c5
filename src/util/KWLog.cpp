/*
 * Turns a format and its argument texts into one log line and hands it to the installed sink, if
 * there is one. Arguments become text through the logArgument() overloads, formatMessage() places
 * them, buildLine() adds the source, and emit() redacts the finished line just before the sink
 * gets it. The sink is process-wide state behind a mutex, which is held to fetch or swap it but
 * not while it runs.
 */
#include "util/KWLog.h"

#include <cstdio>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/foundation/Error.h"
#include "platform/foundation/Redaction.h"

namespace tolvan {
namespace {

std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<const KWLog::Sink>& sinkSlot() {
  static std::shared_ptr<const KWLog::Sink> sink;
  return sink;
}
// Returns a shared owner, so a sink replaced by another thread stays alive until the call using it
// ends.
std::shared_ptr<const KWLog::Sink> currentSink() {
  std::lock_guard lock(sinkMutex());
  return sinkSlot();
}

// Length of the placeholder at format[i] (format[i] == '%'), 0 if none.
size_t placeholderLength(std::string_view f, size_t i) {
  // Only these exact forms count. "%5d" or "%.2f" matches none, so it is copied as it stands and
  // takes no argument.
  static constexpr std::string_view kForms[] = {"%llu", "%lld", "%lu", "%ld", "%@", "%d", "%i",
                                                "%u",   "%f",   "%s",  "%p",  "%x", "%X"};
  for (std::string_view form : kForms) {
    if (f.substr(i, form.size()) == form) return form.size();
  }
  return 0;
}

}  // namespace

std::string logArgument(std::string_view s) {
  return std::string(s);
}
std::string logArgument(const std::string& s) {
  return s;
}
// Without this overload a C string would convert to const void* and log its address. Null is
// caught because std::string cannot be built from it.
std::string logArgument(const char* s) {
  return s ? std::string(s) : std::string("(null)");
}
std::string logArgument(const platform::Error& e) {
  return e.describe();
}
std::string logArgument(const nlohmann::json& j) {
  return j.dump();
}
std::string logArgument(bool b) {
  return b ? "1" : "0";
}
std::string logArgument(double d) {
  char buf[64];
  // %g keeps six significant digits: 1234567.0 becomes 1.23457e+06.
  std::snprintf(buf, sizeof buf, "%g", d);
  return buf;
}
std::string logArgument(const void* p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%p", p);
  return buf;
}

// With {"a", "3"}, "%@ of %d, 5%%" gives "a of 3, 5%". The letter is not checked against the
// argument, inserted text is not scanned again, and surplus arguments are dropped.
std::string KWLog::formatMessage(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(format.size());
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    const size_t len = placeholderLength(format, i);
    // Only the "%" is copied here; the following rounds copy the rest, so an unfilled placeholder
    // comes out whole.
    if (len == 0 || next >= args.size()) {
      out += format[i];
      continue;
    }
    out += args[next++];
    // The loop adds the last step itself: for "%llu" this skips 3 and ++i makes it 4.
    i += len - 1;
  }
  return out;
}

std::string KWLog::buildLine(const KWLogSource& source, std::string_view selector, std::string_view message) {
  std::string doubled;
  doubled.reserve(message.size());
  // Only the message is doubled, "50%" becoming "50%%"; class name and selector go in as given.
  for (char c : message) {
    doubled += c;
    if (c == '%') doubled += '%';
  }
  std::string line;
  if (source.isClass) {
    line = "Class[" + source.className + "][" + std::string(selector) + "]: " + doubled;
  } else {
    line =
        source.className + "[" + logArgument(source.address) + "][" + std::string(selector) + "]: " + doubled;
  }
  return line;
}

void KWLog::KWLogInfoSelfObject(const KWLogSource& source, std::string_view selector, int level,
                                const nlohmann::json& message) {
  if (message.is_null() || !hasSink()) return;
  // A text is taken directly, since dump() would put it in quotes.
  emit(source, selector, level, message.is_string() ? message.get<std::string>() : message.dump());
}

void KWLog::emit(const KWLogSource& source, std::string_view selector, int level,
                 const std::string& message) {
  auto sink = currentSink();
  // Checked again although callers ask hasSink() first, as the sink may be removed in between.
  if (!sink) return;
  (*sink)(level, platform::redact(buildLine(source, selector, message)));
}

void KWLog::setSink(Sink sink) {
  // An empty function is stored as a null pointer, which is what hasSink() tests.
  auto p = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
  std::lock_guard lock(sinkMutex());
  sinkSlot() = std::move(p);
}

bool KWLog::hasSink() {
  return currentSink() != nullptr;
}

// Shared with the installed sink, so a log call still running when the capture is destroyed writes
// to live memory.
struct KWLogCapture::State {
  mutable std::mutex mutex;
  std::vector<Line> lines;
};

KWLogCapture::KWLogCapture() : state_(std::make_shared<State>()) {
  if (auto old = currentSink()) previous_ = *old;
  KWLog::setSink([state = state_](int level, const std::string& line) {
    std::lock_guard lock(state->mutex);
    state->lines.push_back({level, line});
  });
}

KWLogCapture::~KWLogCapture() {
  // Puts back whatever was installed at construction, so nested captures must end in reverse
  // order.
  KWLog::setSink(previous_);
}

std::vector<KWLogCapture::Line> KWLogCapture::lines() const {
  std::lock_guard lock(state_->mutex);
  return state_->lines;
}

// Searches finished lines: a "%" in the message appears doubled, and redacted text is not found.
bool KWLogCapture::contains(std::string_view fragment) const {
  std::lock_guard lock(state_->mutex);
  for (const auto& l : state_->lines) {
    if (l.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace tolvan
