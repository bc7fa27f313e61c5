/*
 * Compares, rewrites and searches parsed URLs, and lists a directory in the order of a chosen
 * property. Functions that change a URL edit a copy, and those that return an optional parse the
 * text they built, so a result that is no URL comes back empty. The only state kept between calls
 * is the first-party word, which is read and written under a mutex.
 */
#include "util/URLUtilities.h"

#include <cctype>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/Utf16.h"
#include "util/Regex.h"

namespace tolvan {

using nlohmann::json;
using platform::URL;

std::optional<URL> rootURL(const URL& url) {
  return URL::parse(URL::originString(url.scheme(), url.host(), url.port()));
}

json webBridgeParams(const URL& url) {
  json out = json::object();
  // Decoding comes before the search, so an escaped separator counts: "?x%3D7" gives x = 7. A URL
  // that does not decode gives an empty object.
  auto decoded = platform::percentDecode(url.absoluteString());
  if (!decoded) return out;
  // The match ranges are cut from this UTF-16 text; the same numbers would point elsewhere in the
  // UTF-8 string after a non-ASCII character.
  std::u16string text = platform::utf8ToUtf16(*decoded);
  // Group 1 is the separator, 2 the name and 3 the value. The value may be empty and ends at the
  // first character that is not a letter or digit, so "#b=x-y" gives "x".
  const Regex& regex = Regex::cached(R"((\?|\&|#|\||,)([a-zA-Z][a-zA-Z0-9]*)=([a-zA-Z0-9]*))");
  for (const auto& m : regex.allMatches(text)) {
    auto group = [&](size_t i) {
      return platform::utf16ToUtf8(
          std::u16string_view(text).substr(m.groups[i].location, m.groups[i].length));
    };
    out[group(2)] = group(3);
  }
  return out;
}

URL URLByRemovingFragment(const URL& url) {
  if (!url.fragment()) return url;
  URL copy = url;
  copy.setFragment(std::nullopt);
  return copy;
}

bool isEqualWithoutFragmentToURL(const URL& url, const URL& other) {
  return url.stringWithoutFragment() == other.stringWithoutFragment();
}

bool isEquivalent(const URL& url, const URL& other) {
  if (url == other) return true;
  // Two empty optionals would compare equal, so has_value is tested first. Unless the URLs are
  // equal outright, port, query and fragment must therefore all be present.
  auto same = [](const auto& mine, const auto& theirs) { return mine.has_value() && mine == theirs; };
  return !url.scheme().empty() && url.scheme() == other.scheme() && !url.host().empty() &&
         url.host() == other.host() && url.percentEncodedPath() == other.percentEncodedPath() &&
         same(url.port(), other.port()) && same(url.query(), other.query()) &&
         same(url.fragment(), other.fragment());
}

std::optional<URL> URLWithScheme(std::string_view scheme, const std::optional<std::string>& domain,
                                 const json* params) {
  std::string text(scheme);
  if (domain) {
    text += *domain;
    if (params && params->is_object()) text += "?" + platform::formEncode(*params);
  }
  return URL::parse(text);
}

namespace {
// A local static is built on first use, so the mutex is ready even for a call made while other
// globals are being initialised.
std::mutex& wordMutex() {
  static std::mutex m;
  return m;
}
std::string& firstPartyWord() {
  static std::string word = "quorvalen";
  return word;
}
}  // namespace

void setFirstPartyDomainWord(std::string word) {
  std::lock_guard lock(wordMutex());
  firstPartyWord() = std::move(word);
}

bool isWhitelisted(const URL& url) {
  std::string word;
  {
    // The word is copied so that the lock is not held during the search and a concurrent change
    // cannot touch the string in use.
    std::lock_guard lock(wordMutex());
    word = firstPartyWord();
  }
  // An empty word would match at the start of every host.
  if (word.empty()) return false;
  std::string host = url.host();
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
  return host.find("." + word) != std::string::npos || host.rfind(word, 0) == 0;
}

URL kw_URLbyMergingParams(const URL& url, const json& params) {
  json merged = params.is_object() ? params : json::object();
  if (url.query()) {
    // The URL's own parameters are written second and so win: "lang=vi" in the URL replaces "en"
    // from params.
    json existing = platform::formDecodeObject(*url.query());
    for (auto it = existing.begin(); it != existing.end(); ++it) merged[it.key()] = *it;
  }
  if (merged.empty()) return url;
  URL copy = url;
  copy.setQuery(platform::formEncode(merged));
  return copy;
}

std::optional<URL> URLByReplacingDomain(const URL& url, std::string_view host) {
  URL copy = url;
  copy.setHost(host);
  return URL::parse(copy.absoluteString());
}

bool kw_enumerateContentsOfDirectoryAtPath(
    const std::filesystem::path& directory, FileProperty property, bool ascending,
    const std::function<void(const std::filesystem::path&, size_t, bool&)>& block) {
  namespace fs = std::filesystem;
  using Value = std::variant<std::monostate, fs::file_time_type, uintmax_t, std::string>;
  // Entries are gathered before any call to the block, both for sorting and so that a listing that
  // fails midway calls nothing.
  std::vector<std::pair<fs::path, Value>> entries;
  std::error_code ec;
  fs::directory_iterator it(directory, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    // Kept apart from ec so that one unreadable entry does not end the listing; its value stays
    // monostate.
    std::error_code readError;
    Value value;
    switch (property) {
      case FileProperty::ModificationDate: {
        auto t = it->last_write_time(readError);
        if (!readError) value = t;
        break;
      }
      case FileProperty::FileSize: {
        // Anything but a regular file, such as a subdirectory, counts as size 0.
        auto s = it->is_regular_file(readError) ? it->file_size(readError) : uintmax_t{0};
        if (!readError) value = s;
        break;
      }
      case FileProperty::Name:
        value = it->path().filename().string();
        break;
    }
    entries.emplace_back(it->path(), std::move(value));
  }
  if (ec) {
    std::fprintf(stderr, "Failed to list directory with error %s\n", ec.message().c_str());
    return false;
  }
  std::stable_sort(entries.begin(), entries.end(), [ascending](const auto& a, const auto& b) {
    bool aMissing = std::holds_alternative<std::monostate>(a.second);
    bool bMissing = std::holds_alternative<std::monostate>(b.second);
    if (aMissing || bMissing) {
      if (aMissing && bMissing) return false;
      // With one value missing, this puts the missing one first when ascending and last when
      // descending. Two missing values are equivalent, which the sort needs for a consistent
      // order.
      return aMissing == ascending;
    }
    return ascending ? a.second < b.second : b.second < a.second;
  });
  bool stop = false;
  for (size_t i = 0; i < entries.size() && !stop; ++i) block(entries[i].first, i, stop);
  return true;
}

bool kw_isURLUnderAddress(std::string_view url, std::string_view base) {
  auto u = platform::URL::parse(url);
  auto b = platform::URL::parse(base);
  if (!u || !b || u->isOpaque() || b->isOpaque() || b->host().empty()) return false;
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  auto effectivePort = [](const platform::URL& x) -> std::optional<int> {
    if (x.port()) return x.port();
    if (x.scheme() == "http") return 80;
    if (x.scheme() == "https") return 443;
    return std::nullopt;
  };
  if (u->scheme() != b->scheme() || lower(u->host()) != lower(b->host())) return false;
  if (effectivePort(*u) != effectivePort(*b)) return false;
  // Compared as written: an escaped "/" or ".." does not pass for the base's path.
  const std::string& path = u->percentEncodedPath().empty() ? std::string("/") : u->percentEncodedPath();
  std::string prefix = b->percentEncodedPath().empty() ? std::string("/") : b->percentEncodedPath();
  // "/app/../admin" begins with "/app/" but resolves to "/admin", so the prefix test below would
  // accept it.
  if (path.find("/../") != std::string::npos || path.ends_with("/..")) return false;
  if (path == prefix) return true;
  // Added after the equality test: "/app" itself has already matched, and "/apple" does not begin
  // with "/app/". A base written as "/app/" does not cover "/app".
  if (!prefix.ends_with('/')) prefix += '/';
  return path.starts_with(prefix);
}

}  // namespace tolvan
