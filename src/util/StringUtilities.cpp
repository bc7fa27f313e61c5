/*
 * Reads, checks and rewrites UTF-8 text and raw bytes through free functions that hold no data of
 * their own between calls. Query reading is built on the local split, while range edits and
 * searches convert to UTF-16, work on code unit positions and, for edits, convert back. Hex, UUID,
 * URL and JSON work is handed to the platform layer and only the result is reshaped here.
 */
#include "util/StringUtilities.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/Encoding.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/UUID.h"
#include "platform/foundation/Utf16.h"
#include "util/Collections.h"
#include "util/KWLog.h"
#include "util/Regex.h"

namespace tolvan {

using platform::TextRange;

namespace {

// Returns at least one piece: empty text gives one empty piece, and "a=" gives "a" and "", so a
// name with an empty value still has two parts. The pieces are views into the caller's text and
// must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t pos = text.find(separator, start);
    if (pos == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, pos - start));
    start = pos + 1;
  }
}

}  // namespace

nlohmann::json dictionaryFromQueryParameters(std::string_view query) {
  nlohmann::json out = nlohmann::json::object();
  for (std::string_view piece : split(query, '&')) {
    auto parts = split(piece, '=');
    // Both "c" (one part) and "d=1=2" (three parts) are dropped here, as is the single empty piece
    // that an empty query gives.
    if (parts.size() != 2) continue;
    auto value = platform::percentDecode(parts[1]);
    if (!value) continue;
    out[std::string(parts[0])] = *value;
  }
  return out;
}

std::string stringWithQueryParameters(const nlohmann::json& params) {
  std::string out;
  // Needed because key() below throws for an iterator over anything but an object.
  if (!params.is_object()) return out;
  for (auto it = params.begin(); it != params.end(); ++it) {
    if (!out.empty()) out += '&';
    out += platform::percentEncode(it.key(), platform::CharacterSet::unreserved());
    out += '=';
    out += platform::percentEncode(platform::parameterText(it.value()), platform::CharacterSet::unreserved());
  }
  return out;
}

std::string stringByReplacingOrAddingCharsInRange(std::string_view text, TextRange range,
                                                  std::string_view replacement) {
  std::u16string u = platform::utf8ToUtf16(text);
  std::u16string r = platform::utf8ToUtf16(replacement);
  // Widened before adding so that the end cannot wrap: in 32 bits, 2 + 4294967295 would come to 1
  // and look like a range inside the text.
  uint64_t end = uint64_t{range.location} + range.length;
  if (range.location <= u.size() && end <= u.size()) {
    u.replace(range.location, range.length, r);
  } else {
    u += r;
  }
  return platform::utf16ToUtf8(u);
}

std::optional<uint32_t> indexOfFirstCharMatching(std::string_view text, std::string_view needle,
                                                 uint32_t from) {
  std::u16string u = platform::utf8ToUtf16(text);
  std::u16string n = platform::utf8ToUtf16(needle);
  // Only grapheme starts are tried, so a needle lying inside a combined character is not found.
  for (uint32_t start : platform::graphemeBoundaries(u)) {
    if (start < from) continue;
    // Relies on the boundaries rising: once the rest is shorter than the needle, no later start
    // can fit it.
    if (u.size() - start < n.size()) return std::nullopt;
    if (std::u16string_view(u).substr(start, n.size()) == n) return start;
  }
  return std::nullopt;
}

bool isValidEmail(std::string_view text) {
  return Regex::cached("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}").matchesWhole(text);
}

bool isMD5Hash(std::string_view text) {
  return Regex::cached("([a-z0-9]{32})").matchesWhole(text);
}

std::optional<platform::URL> toUrl(std::string_view text) {
  return platform::URL::parse(text);
}

bool isValidURL(std::string_view text) {
  auto url = toUrl(text);
  return url && !url->host().empty();
}

std::string formattedByteString(int64_t bytes) {
  static constexpr const char* kUnits[] = {"B", "KB", "MB", "GB", "TB"};
  size_t unit = 0;
  // The comparison is strict: 1024 stays "1024B", 1025 becomes "1KB", and 1048576 is divided once
  // and stops at "1024KB". Negative counts never enter the loop and keep "B"; the bound on unit
  // keeps huge counts in TB.
  while (bytes > 1024 && unit + 1 < std::size(kUnits)) {
    bytes /= 1024;
    ++unit;
  }
  return std::to_string(bytes) + kUnits[unit];
}

std::string URLEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (char ch : text) {
    // Without the cast a byte such as 0xC3 could be negative, and c >> 4 would then index before
    // the start of kHex.
    auto c = static_cast<unsigned char>(ch);
    if (platform::CharacterSet::unreserved().contains(c)) {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string hexString(std::string_view bytes) {
  return platform::hexEncode(bytes);
}

std::optional<std::string> dataFromHexString(std::string_view text) {
  auto bytes = platform::hexDecode(text);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

uint32_t kw_hexValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  // Needs both prefix characters, so a lone "0" is still read as a digit. "0x1Fg" continues at
  // "1F" and stops at "g", giving 1 * 16 + 15 = 31.
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) i += 2;
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    int d = platform::hexDigitValue(text[i]);
    if (d < 0) break;
    value = value * 16 + static_cast<uint64_t>(d);
    // Tested after each digit, so value is at most 32 bits wide before the next multiplication and
    // the 64-bit sum cannot wrap.
    if (value > UINT32_MAX) return UINT32_MAX;
  }
  return static_cast<uint32_t>(value);
}

std::string uniqueID() {
  return platform::newUUIDString();
}

std::optional<std::string> safeSubdataWithRange(std::string_view data, uint64_t location, uint64_t length) {
  // The location is tested first so that the subtraction cannot go below zero. Adding instead
  // would wrap: UINT64_MAX + 2 is 1, which would pass as in range.
  if (location > data.size() || length > data.size() - location) {
    KWLog::KWLogInfoSelf(KWLogSource::ofClass("NSData"), "safeSubdataWithRange:", KWLogLevelError,
                         "Range out of bounds");
    return std::nullopt;
  }
  return std::string(data.substr(location, length));
}

std::optional<nlohmann::json> JSONObjectPruningNulls(std::string_view data, platform::Error* error) {
  auto parsed = platform::parseBoundedJSON(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
  if (!parsed) {
    if (error) {
      *error =
          platform::Error::described(platform::kCocoaErrorDomain, 3840,
                                     "The data couldn't be read because it isn't in the correct format.");
    }
    return std::nullopt;
  }
  // The error is left untouched here, which lets a caller tell a JSON null from text that failed
  // to parse.
  if (parsed->is_null()) return std::nullopt;
  if (parsed->is_object() || parsed->is_array()) return kw_recursivelyPruneNulls(*parsed);
  return parsed;
}

}  // namespace tolvan
