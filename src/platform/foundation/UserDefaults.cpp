/*
 * Keeps settings as a JSON object in memory, backed by one file, and converts stored values to the
 * type asked for. Readers look in the stored values first and then in the registered defaults,
 * under mutex_. Setters and removal go through change(), which marks the store dirty, queues a
 * write and then tells the listeners. flush() takes a snapshot under the lock and writes the file
 * outside it; synchronize() runs it on the write queue and returns the last write error.
 * standard() and suite() share one instance per file, while atPath() makes a new one on each call.
 */
#include "platform/foundation/UserDefaults.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/TaggedJSON.h"

namespace platform {

namespace {

using json = nlohmann::json;

// Settings files are small; anything far larger is not one of ours.
constexpr size_t kUserDefaultsMaxFileSize = 64 * 1024 * 1024;

// One serial queue serves every instance, so queued writes run one after another. It is never
// deleted and therefore stays usable while other static objects are destroyed.
SerialQueue& writeQueue() {
  static auto* queue = new SerialQueue("com.tolvan.userdefaults");
  return *queue;
}

std::mutex gSharedMutex;
std::map<std::filesystem::path, std::shared_ptr<UserDefaults>>& shared() {
  static auto* map = new std::map<std::filesystem::path, std::shared_ptr<UserDefaults>>();
  return *map;
}

// The lock is held while the file loads, so two threads asking for the same path get one instance
// and not two with diverging values.
std::shared_ptr<UserDefaults> sharedAt(const std::filesystem::path& file) {
  std::lock_guard lock(gSharedMutex);
  auto& slot = shared()[file];
  if (!slot) slot = UserDefaults::atPath(file);
  return slot;
}

// The name becomes a single file name. A "/" would let it point into another directory, and a zero
// byte would cut the path short in system calls.
bool validSuiteName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::string_view skipSpaces(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) {
    s.remove_prefix(1);
  }
  return s;
}

// The leading integer of a text, as the phone's integerValue reads it (clamped).
int64_t leadingInteger(std::string_view s) {
  s = skipSpaces(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  uint64_t magnitude = 0;
  bool overflow = false;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    // The bound leaves room for one more digit: at or below it, magnitude * 10 + 9 still fits in
    // 64 bits. After an overflow the remaining digits are skipped and the result is clamped below.
    if (magnitude > (std::numeric_limits<uint64_t>::max() - 9) / 10) overflow = true;
    if (!overflow) magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
  }
  if (negative) {
    // 2^63 is a valid magnitude for a negative number only, and its positive form does not fit in
    // int64_t, so it is returned as INT64_MIN without being negated.
    if (overflow || magnitude > uint64_t(INT64_MAX) + 1) return INT64_MIN;
    return magnitude == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -static_cast<int64_t>(magnitude);
  }
  if (overflow || magnitude > uint64_t(INT64_MAX)) return INT64_MAX;
  return static_cast<int64_t>(magnitude);
}

// Reads the longest numeric prefix, so "3.5abc" gives 3.5. The "+" is removed first because
// from_chars does not accept one. Text without a number, or with one out of range, gives 0.
double leadingDouble(std::string_view s) {
  s = skipSpaces(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  (void)ptr;
  return ec == std::errc() ? value : 0.0;
}

// Skips spaces, one sign and leading zeros, then decides by the next character: "+01" and "yes"
// are true, "000", "-0" and "no" are false.
bool leadingBool(std::string_view s) {
  s = skipSpaces(s);
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  while (!s.empty() && s.front() == '0') s.remove_prefix(1);
  if (s.empty()) return false;
  const char c = s.front();
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

int64_t clampToInt64(double d) {
  // NaN fails every comparison below and would reach the cast, which is undefined for values that
  // do not fit. The upper limit rounds to 2^63 as a double, hence ">=".
  if (std::isnan(d)) return 0;
  if (d >= 9223372036854775807.0) return INT64_MAX;
  if (d <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(d);
}

std::string numberText(const json& v) {
  if (v.is_boolean()) return v.get<bool>() ? "1" : "0";
  if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  const double d = v.get<double>();
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
    return std::to_string(static_cast<int64_t>(d));
  }
  return v.dump();
}

}  // namespace

std::shared_ptr<UserDefaults> UserDefaults::standard() {
  return sharedAt(appPaths().preferences() / "standard.json");
}

// A name starting with "group." is stored in the app group directory, any other in preferences:
// "group.a" becomes "group.a.json" there. An unusable name gives nullptr, which callers must
// check.
std::shared_ptr<UserDefaults> UserDefaults::suite(const std::string& name) {
  if (!validSuiteName(name)) return nullptr;
  const bool group = name.rfind("group.", 0) == 0;
  return sharedAt((group ? appPaths().appGroup() : appPaths().preferences()) / (name + ".json"));
}

// Empties the table under the lock, then writes the old instances after releasing it, so
// sharedAt() is not blocked by disk work. Callers that still hold an old instance keep it; the
// next lookup loads a new one from the file.
void UserDefaults::resetStandardUserDefaults() {
  std::map<std::filesystem::path, std::shared_ptr<UserDefaults>> old;
  {
    std::lock_guard lock(gSharedMutex);
    old.swap(shared());
  }
  for (auto& [path, defaults] : old) (void)defaults->synchronize();
}

// Instances must be owned by a shared_ptr, because scheduleWrite() calls shared_from_this().
// load() can run without the lock since nobody else has the object yet.
std::shared_ptr<UserDefaults> UserDefaults::atPath(std::filesystem::path file) {
  std::shared_ptr<UserDefaults> defaults(new UserDefaults(std::move(file)));
  defaults->load();
  return defaults;
}

UserDefaults::UserDefaults(std::filesystem::path file)
    : path_(std::move(file)),
      values_(std::make_unique<json>(json::object())),
      registered_(std::make_unique<json>(json::object())) {}

UserDefaults::~UserDefaults() {
  // Queued writes hold a reference, so none is pending here; this retries a
  // write that failed.
  if (dirty_) flush();
}

void UserDefaults::load() {
  std::error_code ec;
  std::filesystem::create_directories(path_.parent_path(), ec);
  auto bytes = readFile(path_, kUserDefaultsMaxFileSize);
  if (!bytes) {
    // A file that does not exist yet is the normal first start and is not recorded as an error.
    if (isNoSuchFileError(bytes.error())) return;
    loadError_ = bytes.error();
    reportStoredFileError(*loadError_);
    return;
  }
  auto parsed = parseBoundedJSON(*bytes);
  if (parsed && parsed->is_object()) {
    *values_ = std::move(*parsed);
    return;
  }
  json info = {{kFilePathErrorKey, path_.string()},
               {kLocalizedDescriptionKey, "The defaults file \"" + path_.filename().string() +
                                              "\" is not a JSON object; starting empty."}};
  // Moving the unreadable file away keeps its content from being overwritten by the next write.
  // The new location is added to the error when the move succeeds.
  if (auto moved = moveAsideCorruptFile(path_)) info["movedTo"] = moved->string();
  loadError_ = Error(kCocoaErrorDomain, kFileReadCorruptFileError, info);
  reportStoredFileError(*loadError_);
}

std::optional<Error> UserDefaults::loadError() const {
  std::lock_guard lock(mutex_);
  return loadError_;
}

// The caller must hold mutex_ and finish with the pointer before releasing it, since it points
// into the live JSON objects. Stored values hide registered ones with the same key.
const json* UserDefaults::find(const std::string& key) const {
  if (auto it = values_->find(key); it != values_->end()) return &*it;
  if (auto it = registered_->find(key); it != registered_->end()) return &*it;
  return nullptr;
}

std::optional<json> UserDefaults::objectForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (const json* v = find(key)) return *v;
  return std::nullopt;
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const json* v = find(key);
  if (!v) return std::nullopt;
  if (v->is_string()) return v->get<std::string>();
  if (v->is_number() || v->is_boolean()) return numberText(*v);
  return std::nullopt;
}

int64_t UserDefaults::integerForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const json* v = find(key);
  if (!v) return 0;
  if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
  // Unsigned values above INT64_MAX are clamped here. This test must precede the integer one,
  // which also matches unsigned values.
  if (v->is_number_unsigned()) return static_cast<int64_t>(std::min<uint64_t>(v->get<uint64_t>(), INT64_MAX));
  if (v->is_number_integer()) return v->get<int64_t>();
  if (v->is_number_float()) return clampToInt64(v->get<double>());
  if (v->is_string()) return leadingInteger(v->get_ref<const std::string&>());
  return 0;
}

double UserDefaults::doubleForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const json* v = find(key);
  if (!v) return 0;
  if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
  if (v->is_number()) return v->get<double>();
  if (v->is_string()) return leadingDouble(v->get_ref<const std::string&>());
  return 0;
}

bool UserDefaults::boolForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const json* v = find(key);
  if (!v) return false;
  if (v->is_boolean()) return v->get<bool>();
  // Any number other than zero is true, so 0.5 is true here although integerForKey() returns 0 for
  // it.
  if (v->is_number()) return v->get<double>() != 0;
  if (v->is_string()) return leadingBool(v->get_ref<const std::string&>());
  return false;
}

std::optional<std::vector<uint8_t>> UserDefaults::dataForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const json* v = find(key);
  return v ? dataFromTagged(*v) : std::nullopt;
}

std::optional<WallTime> UserDefaults::dateForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const json* v = find(key);
  return v ? dateFromTagged(*v) : std::nullopt;
}

std::optional<json> UserDefaults::arrayForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const json* v = find(key);
  if (v && v->is_array()) return *v;
  return std::nullopt;
}

std::optional<json> UserDefaults::dictionaryForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const json* v = find(key);
  // Data and dates are stored as tagged objects, so they have to be ruled out before an object
  // counts as a dictionary.
  if (v && v->is_object() && !dataFromTagged(*v) && !dateFromTagged(*v)) return *v;
  return std::nullopt;
}

std::optional<std::vector<std::string>> UserDefaults::stringArrayForKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const json* v = find(key);
  if (!v || !v->is_array()) return std::nullopt;
  std::vector<std::string> out;
  for (const auto& e : *v) {
    // One element that is not a string makes the whole result nullopt, while an empty array gives
    // an empty list.
    if (!e.is_string()) return std::nullopt;
    out.push_back(e.get<std::string>());
  }
  return out;
}

void UserDefaults::setObject(const json& value, const std::string& key) {
  change(key, &value);
}
void UserDefaults::setString(const std::string& value, const std::string& key) {
  setObject(json(value), key);
}
void UserDefaults::setInteger(int64_t value, const std::string& key) {
  setObject(json(value), key);
}
void UserDefaults::setDouble(double value, const std::string& key) {
  setObject(json(value), key);
}
void UserDefaults::setBool(bool value, const std::string& key) {
  setObject(json(value), key);
}
void UserDefaults::setData(std::span<const uint8_t> value, const std::string& key) {
  setObject(taggedData(value), key);
}
void UserDefaults::setDate(WallTime value, const std::string& key) {
  setObject(taggedDate(value), key);
}
void UserDefaults::removeObjectForKey(const std::string& key) {
  change(key, nullptr);
}

// A null pointer or a JSON null removes the key. Setting a value equal to the old one still writes
// and notifies. The lock ends before scheduleWrite(), which takes it again, and before the
// listeners run, so they can read the new value.
void UserDefaults::change(const std::string& key, const json* value) {
  {
    std::lock_guard lock(mutex_);
    if (value && !value->is_null()) {
      (*values_)[key] = *value;
    } else if (values_->erase(key) == 0) {
      return;  // removing what is not there changes nothing
    }
    dirty_ = true;
  }
  scheduleWrite();
  listeners_.notify(key);
}

// Merges key by key, with later registrations replacing earlier ones. Registered values are kept
// apart from the stored ones, so they are not written to the file, and listeners are not told.
void UserDefaults::registerDefaults(const json& dictionary) {
  if (!dictionary.is_object()) return;
  std::lock_guard lock(mutex_);
  for (auto it = dictionary.begin(); it != dictionary.end(); ++it) (*registered_)[it.key()] = it.value();
}

json UserDefaults::dictionaryRepresentation() const {
  std::lock_guard lock(mutex_);
  // Starts from the defaults and lays the stored values over them, giving the same precedence as
  // find().
  json out = *registered_;
  for (auto it = values_->begin(); it != values_->end(); ++it) out[it.key()] = it.value();
  return out;
}

void UserDefaults::scheduleWrite() {
  {
    std::lock_guard lock(mutex_);
    // A write that is already queued will pick up this change too, so ten quick changes can end in
    // a single write.
    if (writeScheduled_) return;
    writeScheduled_ = true;
  }
  // The captured shared pointer keeps the instance alive until its write has run.
  writeQueue().async([self = shared_from_this()] { self->flush(); });
}

void UserDefaults::flush() {
  std::string text;
  {
    std::lock_guard lock(mutex_);
    // Cleared before the snapshot is taken, so that a change made during the file write below
    // queues another one. The same holds for dirty_, which such a change sets again.
    writeScheduled_ = false;
    if (!dirty_) return;
    dirty_ = false;
    // Strings that are not UTF-8 are written with replacement characters
    // rather than losing the whole file.
    text = values_->dump(1, '\t', false, json::error_handler_t::replace);
  }
  // Runs without the lock, so readers and setters do not wait for the disk. Mode 0600 limits the
  // file to its owner.
  auto written = writeFileAtomically(path_, text, 0600);
  {
    std::lock_guard lock(mutex_);
    if (written) {
      writeError_.reset();
    } else {
      writeError_ = written.error();
      dirty_ = true;  // tried again with the next change or synchronize()
    }
  }
  if (!written) reportStoredFileError(written.error());
}

Result<void> UserDefaults::synchronize() {
  // Waits for writes queued earlier and then flushes what is still dirty, including changes left
  // over from a failed write. With nothing dirty, flush() returns without touching the file.
  writeQueue().sync([this] { flush(); });
  std::lock_guard lock(mutex_);
  if (writeError_) return *writeError_;
  return {};
}

Subscription UserDefaults::addChangeListener(ChangeListener listener) {
  return listeners_.add(std::move(listener));
}

}  // namespace platform
