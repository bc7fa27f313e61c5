#include "platform/foundation/PercentEncoding.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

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
    if (i + 2 >= text.size()) return std::nullopt;
    const int hi = hexValue(text[i + 1]);
    const int lo = hexValue(text[i + 2]);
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

bool isValidUTF8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t extra;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xe0) == 0xc0) {
      extra = 1;
      cp = c & 0x1f;
    } else if ((c & 0xf0) == 0xe0) {
      extra = 2;
      cp = c & 0x0f;
    } else if ((c & 0xf8) == 0xf0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xc0) != 0x80) return false;
      cp = cp << 6 | (cc & 0x3f);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    i += extra + 1;
  }
  return true;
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
  for (char& c : plus) {
    if (c == '+') c = ' ';
  }
  auto decoded = percentDecode(plus);
  return decoded ? *decoded : plus;
}

std::string formEncode(const FormPairs& pairs) {
  std::string out;
  for (const auto& [key, value] : pairs) {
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
  if (params.is_object()) {
    for (const auto& [key, value] : params.items()) pairs.emplace_back(key, parameterText(value));
  }
  return formEncode(pairs);
}

FormPairs formDecode(std::string_view query) {
  FormPairs pairs;
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string_view::npos) end = query.size();
    const std::string_view piece = query.substr(start, end - start);
    start = end + 1;
    if (piece.empty()) continue;
    const size_t eq = piece.find('=');
    std::string name = formUnescape(piece.substr(0, eq));
    std::string value = eq == std::string_view::npos ? std::string() : formUnescape(piece.substr(eq + 1));
    bool replaced = false;
    for (auto& pair : pairs) {
      if (pair.first == name) {
        pair.second = std::move(value);
        replaced = true;
        break;
      }
    }
    if (!replaced) pairs.emplace_back(std::move(name), std::move(value));
  }
  return pairs;
}

nlohmann::json formDecodeObject(std::string_view query) {
  nlohmann::json object = nlohmann::json::object();
  for (auto& [name, value] : formDecode(query)) object[name] = std::move(value);
  return object;
}

}  // namespace platform
