/*
 * Finds, reads and checks the JSON files behind the phrase table: the list of languages, the
 * shipped phrase files and the downloaded ones. Reads by path go through parseFile, which shares
 * parsed documents between calls, while bytes handed in directly are parsed each time. Problems in
 * a file come back as an empty result, version 0 or false. The parsed files and the console sink
 * are process-wide, each behind its own mutex.
 */
#include "ui/language/KWLanguageHelper.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Resources.h"
#include "util/JSONNumbers.h"
#include "util/PhraseFormatter.h"

namespace tolvan {
namespace {

// The size is checked before memory is taken for it. A file that shrinks between the size check
// and the read gives fewer bytes and counts as unreadable.
std::optional<platform::Bytes> readCapped(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > KWLanguageHelper::kMaxPhraseFileBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  platform::Bytes bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  if (static_cast<uint64_t>(in.gcount()) != size) return std::nullopt;
  return bytes;
}

// Parsed phrase files, by path, while the file stays as it was read (same
// inode, size and modification time): a language switch, or each screen a
// test process builds, reads the shipped English file's map and its version
// again, and parsing 40 KB of JSON each time showed in every screen test.
struct ParsedPhraseFile {
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  // Shared and const, so a caller can go on reading a document after its entry is replaced or
  // cleared.
  std::shared_ptr<const nlohmann::json> doc;
};
constexpr size_t kParsedPhraseFilesKept = 16;

// Answers null for a file that is missing, empty, too large or not parsed. Such failures are not
// kept, so the next call tries again.
std::shared_ptr<const nlohmann::json> parseFile(const std::filesystem::path& path) {
  static std::mutex mutex;
  static std::map<std::string, ParsedPhraseFile> parsed;
  struct stat st {};
  // Taken before the read: if the file is replaced in between, the entry carries the old file's
  // marks, and the next call sees a mismatch and parses again.
  const bool known = ::stat(path.c_str(), &st) == 0;
  const std::string key = path.string();
  if (known) {
    std::lock_guard lock(mutex);
    auto it = parsed.find(key);
    if (it != parsed.end() && it->second.inode == st.st_ino && it->second.size == st.st_size &&
        it->second.modified.tv_sec == st.st_mtim.tv_sec && it->second.modified.tv_nsec == st.st_mtim.tv_nsec)
      return it->second.doc;
  }
  // Reading and parsing run without the lock, so two threads may parse the same file at once; the
  // later one's entry stays.
  auto bytes = readCapped(path);
  if (!bytes || bytes->empty()) return nullptr;
  auto doc = platform::parseBoundedJSON(*bytes);
  if (!doc) return nullptr;
  auto shared = std::make_shared<const nlohmann::json>(std::move(*doc));
  if (known) {
    std::lock_guard lock(mutex);
    // A new path that finds the table full empties it whole, which keeps it at 16 entries or
    // fewer; renewing a known path clears nothing.
    if (parsed.size() >= kParsedPhraseFilesKept && !parsed.count(key)) parsed.clear();
    parsed[key] = ParsedPhraseFile{st.st_ino, st.st_size, st.st_mtim, shared};
  }
  return shared;
}

// A document that is no object, or has no numeric "last_updated", has version 0 and so loses to
// any positive one.
double versionOf(const nlohmann::json& doc) {
  if (!doc.is_object()) return 0;
  auto it = doc.find("last_updated");
  return it != doc.end() && it->is_number() ? it->get<double>() : 0;
}

std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}
std::function<void(const std::string&)>& sinkSlot() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

}  // namespace

// The code becomes part of a file name, so characters such as '/' and '.' are refused; "zh-Hant"
// passes and "../en" does not.
bool KWLanguageHelper::isSafeLanguageCode(std::string_view code) {
  if (code.empty() || code.size() > 16) return false;
  for (char c : code) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::filesystem::path KWLanguageHelper::bundleDirectory() {
  return platform::resourcePath("languages");
}

std::optional<std::filesystem::path> KWLanguageHelper::bundlePathForLanguageCode(std::string_view code) {
  if (!isSafeLanguageCode(code)) return std::nullopt;
  auto path = bundleDirectory() / (std::string(code) + ".json");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  return path;
}

std::filesystem::path KWLanguageHelper::languagesFileDirectoryURL() {
  return platform::appPaths().documents() / "Languages";
}

// Gives the path whether or not the file exists, unlike bundlePathForLanguageCode; reading a
// missing one gives version 0.
std::optional<std::filesystem::path> KWLanguageHelper::filePathForLanguageCode(std::string_view code) {
  if (!isSafeLanguageCode(code)) return std::nullopt;
  return languagesFileDirectoryURL() / (std::string(code) + ".json");
}

// Entries without a string "lang" are skipped, and the rest keep the file's order, which the
// language matching depends on.
std::vector<KWLanguageItem> KWLanguageHelper::loadLanguages(const std::filesystem::path& path) {
  std::vector<KWLanguageItem> items;
  auto doc = parseFile(path);
  if (!doc || !doc->is_array()) return items;
  for (const auto& entry : *doc) {
    if (!entry.is_object()) continue;
    auto lang = entry.find("lang");
    if (lang == entry.end() || !lang->is_string()) continue;
    KWLanguageItem item;
    item.filename = lang->get<std::string>();
    if (auto display = entry.find("display"); display != entry.end() && display->is_string()) {
      item.displayName = display->get<std::string>();
    }
    if (auto n = entry.find("notification"); n != entry.end()) {
      // A string is kept as written and a whole number as its digits, so 7 and "7" give the same
      // id. The unsigned reading takes numbers too large for int64_t.
      if (n->is_string())
        item.notificationID = n->get<std::string>();
      else if (auto id = jsonInt64(*n))  // a whole number; anything else is no id
        item.notificationID = std::to_string(*id);
      else if (auto big = jsonUInt64(*n))
        item.notificationID = std::to_string(*big);
    }
    items.push_back(std::move(item));
  }
  return items;
}

// Reads " -12x" as -12 and "x12" as 0.
int64_t KWLanguageItem::notificationIntegerValue() const {
  // The integer value of a string: leading digits (after an optional sign), else 0.
  size_t i = 0;
  while (i < notificationID.size() && notificationID[i] == ' ') ++i;
  bool negative = false;
  if (i < notificationID.size() && (notificationID[i] == '-' || notificationID[i] == '+')) {
    negative = notificationID[i] == '-';
    ++i;
  }
  int64_t value = 0;
  for (; i < notificationID.size() && notificationID[i] >= '0' && notificationID[i] <= '9'; ++i) {
    // Checked before multiplying: the largest value let through is 922337203685477579, and ten
    // times that plus 9 still fits in int64_t.
    if (value > (INT64_MAX - 9) / 10) break;
    value = value * 10 + (notificationID[i] - '0');
  }
  return negative ? -value : value;
}

double KWLanguageHelper::versionForLangFileAtPath(const std::filesystem::path& path) {
  auto doc = parseFile(path);
  return doc ? versionOf(*doc) : 0;
}

double KWLanguageHelper::versionForLangBundle(std::span<const uint8_t> bytes) {
  if (bytes.size() > kMaxPhraseFileBytes) return 0;
  auto doc = platform::parseBoundedJSON(bytes);
  return doc ? versionOf(*doc) : 0;
}

// Null means that the file could not be read as an object. An object without a "translation"
// object gives an empty map, and values that are not strings are left out.
std::optional<KWPhraseMap> KWLanguageHelper::languageMapForPath(const std::filesystem::path& path) {
  auto doc = parseFile(path);
  if (!doc || !doc->is_object()) return std::nullopt;
  KWPhraseMap map;
  auto translation = doc->find("translation");
  if (translation != doc->end() && translation->is_object()) {
    for (const auto& [key, value] : translation->items()) {
      if (value.is_string()) map.emplace(key, value.get<std::string>());
    }
  }
  return map;
}

// Asks that "translation" is present, not what type it has; languageMapForPath makes an empty map
// if it is no object.
bool KWLanguageHelper::validateLangBundle(std::span<const uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > kMaxPhraseFileBytes) return false;
  auto doc = platform::parseBoundedJSON(bytes);
  return doc && doc->is_object() && doc->contains("translation");
}

bool KWLanguageHelper::isValidRemotePhrase(const std::optional<std::string>& remote,
                                           const std::optional<std::string>& local) {
  if (!remote || remote->empty()) return false;
  // With no local phrase there is nothing to compare against, so a remote phrase that isn't empty
  // is accepted.
  if (!local || local->empty() || *remote == *local) return true;
  // Compares counts and not positions: "#{a} and #{b}" matches "#{b}, #{a}", while a binding that
  // is dropped or repeated does not.
  if (specifiersForPhrase(remote) == specifiersForPhrase(local)) return true;
  consoleLog("Invalid specifiers for r:<" + *remote + "> l:<" + *local + ">");
  return false;
}

std::optional<std::map<std::string, int>> KWLanguageHelper::specifiersForPhrase(
    const std::optional<std::string>& phrase) {
  if (!phrase) return std::nullopt;
  // The formatter's own reading of the phrase, so that every specifier it
  // would fill is compared, and the "#{name}" bindings of the composer.
  std::map<std::string, int> counts;
  for (auto& specifier : phraseSpecifiers(*phrase)) ++counts[std::move(specifier)];
  const std::string_view text(*phrase);
  // Each binding is counted with its braces, so "#{name} or #{name}" adds 2 under "#{name}". One
  // without a closing brace ends the scan, as no later one could be closed either.
  for (size_t at = text.find("#{"); at != std::string_view::npos; at = text.find("#{", at)) {
    const size_t end = text.find('}', at + 2);
    if (end == std::string_view::npos) break;
    ++counts[std::string(text.substr(at, end + 1 - at))];
    at = end + 1;
  }
  return counts;
}

void KWLanguageHelper::consoleLog(const std::string& line) {
  std::function<void(const std::string&)> sink;
  {
    std::lock_guard lock(sinkMutex());
    // Copied under the lock and called outside it, so a sink may log or replace itself without a
    // deadlock.
    sink = sinkSlot();
  }
  if (sink)
    sink(line);
  else
    std::fprintf(stderr, "%s\n", line.c_str());
}

// An empty function sends the lines to stderr again.
void KWLanguageHelper::setConsoleSink(std::function<void(const std::string&)> sink) {
  std::lock_guard lock(sinkMutex());
  sinkSlot() = std::move(sink);
}

}  // namespace tolvan
