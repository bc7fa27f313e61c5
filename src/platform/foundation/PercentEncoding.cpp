/*
 * Escapes and unescapes text byte by byte, and builds the form encoding of query strings on top.
 * Encoding runs from JSON through parameterText to a list of pairs, and then escapes each key and
 * value. Decoding runs the other way: splitQuery cuts the escaped text first, and only then are
 * the pieces unescaped, so an escaped "&" or "=" inside a value never splits it.
 */
#include "platform/foundation/PercentEncoding.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/foundation/Encoding.h"

namespace platform {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The space passes unescaped here so that formEscape can turn it into "+" afterwards; a "+" of the
// text itself has by then become "%2B", so the two stay distinct.
const CharacterSet& formAllowed() {
  static const CharacterSet set = CharacterSet::unreserved().adding(" ");
  return set;
}

}  // namespace

std::string percentEncode(std::string_view text, const CharacterSet& allowed) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (allowed.contains(c)) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      // High half first: byte 0xE9 gives "E" then "9". The loop's unsigned char keeps the index
      // within 0 to 15 for bytes above 0x7F.
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0f]);
    }
  }
  return out;
}

std::optional<std::string> percentDecodeBytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // Both digits must exist: "%4" has size 2, and 0 + 2 >= 2 fails it, while "%41" passes and
    // gives "A".
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = hexDigitValue(text[i + 1]);
    const int lo = hexDigitValue(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi << 4 | lo));
    i += 2;
  }
  return out;
}

std::optional<std::string> percentDecode(std::string_view text) {
  auto decoded = percentDecodeBytes(text);
  if (!decoded || !isValidUTF8(*decoded)) return std::nullopt;
  return decoded;
}

std::string formEscape(std::string_view text) {
  std::string out = percentEncode(text, formAllowed());
  for (char& c : out) {
    if (c == ' ') c = '+';
  }
  return out;
}

std::string formUnescape(std::string_view text) {
  std::string plus(text);
  // Must come before decoding, or a "+" that was escaped as "%2B" would turn into a space too.
  // When decoding fails, the result still has its spaces: "a+%zz" gives "a %zz".
  for (char& c : plus) {
    if (c == '+') c = ' ';
  }
  auto decoded = percentDecode(plus);
  return decoded ? *decoded : plus;
}

std::string formEncode(const FormPairs& pairs) {
  std::string out;
  for (const auto& [key, value] : pairs) {
    // Every pair adds at least its "=", so `out` is empty only before the first pair, even when
    // keys and values are empty.
    if (!out.empty()) out.push_back('&');
    out += formEscape(key);
    out.push_back('=');
    out += formEscape(value);
  }
  return out;
}

std::string parameterText(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::string:
      return value.get<std::string>();
    case nlohmann::json::value_t::boolean:
      return value.get<bool>() ? "1" : "0";
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded:
      return "";
    case nlohmann::json::value_t::array: {
      std::string out;
      for (const auto& item : value) {
        // The space depends on text already written, so empty items at the front leave none:
        // [null,"a"] gives "a", but ["a",null] gives "a ". Nested arrays are flattened by the
        // recursion.
        if (!out.empty()) out.push_back(' ');
        out += parameterText(item);
      }
      return out;
    }
    default:
      return value.dump();  // numbers in their shortest exact decimal form
  }
}

std::string formEncode(const nlohmann::json& params) {
  FormPairs pairs;
  // Params that are not an object give an empty string.
  if (params.is_object()) {
    for (const auto& [key, value] : params.items()) pairs.emplace_back(key, parameterText(value));
  }
  return formEncode(pairs);
}

std::vector<RawQueryPair> splitQuery(std::string_view query) {
  std::vector<RawQueryPair> pairs;
  size_t start = 0;
  // `start` may equal the size, as after a trailing "&"; that piece is empty and skipped, and
  // `start` then passes the size and ends the loop.
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string_view::npos) end = query.size();
    const std::string_view piece = query.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    const size_t eq = piece.find('=');
    // Without "=" `eq` is npos and the name is the whole piece. The views point into the caller's
    // text, which must outlive the pairs.
    RawQueryPair pair{piece.substr(0, eq), std::nullopt};
    if (eq != std::string_view::npos) pair.value = piece.substr(eq + 1);
    pairs.push_back(pair);
  }
  return pairs;
}

FormPairs formDecode(std::string_view query) {
  FormPairs pairs;
  for (const auto& raw : splitQuery(query)) {
    std::string name = formUnescape(raw.name);
    std::string value = raw.value ? formUnescape(*raw.value) : std::string();
    // Names are compared after unescaping, so "%61=1&a=2" gives the single pair a, 2.
    auto same = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == name; });
    if (same != pairs.end()) {
      same->second = std::move(value);
    } else {
      pairs.emplace_back(std::move(name), std::move(value));
    }
  }
  return pairs;
}

nlohmann::json formDecodeObject(std::string_view query) {
  nlohmann::json object = nlohmann::json::object();
  for (auto& [name, value] : formDecode(query)) object[name] = std::move(value);
  return object;
}

}  // namespace platform
