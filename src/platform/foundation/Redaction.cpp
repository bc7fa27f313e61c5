#include "platform/foundation/Redaction.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/foundation/JSONCopy.h"
#include "platform/foundation/JSONNumbers.h"

namespace platform {

namespace {

// Names (normalised: lower case, letters and digits only) whose values are secrets.
constexpr std::string_view kExactNames[] = {
    "key",           "code",
    "otp",           "pin",
    "pwd",           "session",
    "sessionid",     "sid",
    "ssokey",        "ssosession",
    "auth",          "moxauth",
    "authorization", "proxyauthorization",
    "cookie",        "cookies",
    "setcookie",     "credentials",
    "credential",    "verificationcode",
    "smscode",       "captchacode",
    "captcha",       "sk",
    "receipt",       "transactionid",
    "zubsn",
};
// Name endings that mark a secret ("session_key", "X-CSRFToken", "new_password").
constexpr std::string_view kSuffixes[] = {
    "token",      "password",  "passwd",    "secret", "sessionkey", "streamkey", "apikey",
    "privatekey", "secretkey", "accesskey", "otp",    "otpcode",    "cookie",
};
// Headers whose whole value is a secret, spaces included ("Bearer abc", "a=1; b=2").
constexpr std::string_view kWholeLineNames[] = {"authorization", "proxyauthorization", "cookie", "setcookie"};

std::string normalise(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (unsigned char c : name) {
    if (std::isalnum(c)) out.push_back(static_cast<char>(std::tolower(c)));
  }
  return out;
}

bool contains(const auto& list, std::string_view s) {
  return std::find(std::begin(list), std::end(list), s) != std::end(list);
}

bool isNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

bool isValueEnd(char c) {
  switch (c) {
    case '&':
    case ';':
    case ',':
    case '"':
    case '\'':
    case '#':
    case ')':
    case ']':
    case '}':
    case '<':
    case '>':
    case '\\':
    case ' ':
    case '\t':
    case '\r':
    case '\n':
      return true;
    default:
      return false;
  }
}

// End of a quoted value starting at the opening quote `q`; the position of the
// closing quote, or the end of the line when there is none.
size_t quotedEnd(std::string_view t, size_t q) {
  const char quote = t[q];
  for (size_t i = q + 1; i < t.size(); ++i) {
    if (t[i] == '\\') {
      ++i;
    } else if (t[i] == quote) {
      return i;
    } else if (t[i] == '\n') {
      return i;
    }
  }
  return t.size();
}

// End of a JSON-like object or array starting at `open`.
size_t bracketEnd(std::string_view t, size_t open) {
  int depth = 0;
  for (size_t i = open; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '"') {
      i = quotedEnd(t, i);
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (--depth == 0) return i + 1;
    }
  }
  return t.size();
}

size_t lineEnd(std::string_view t, size_t from) {
  const size_t end = t.find_first_of("\r\n", from);
  return end == std::string_view::npos ? t.size() : end;
}

bool startsWithNoCase(std::string_view t, size_t at, std::string_view prefix) {
  if (t.size() - at < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(t[at + i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool isSecretName(std::string_view name) {
  const std::string n = normalise(name);
  if (n.empty()) return false;
  if (contains(kExactNames, n)) return true;
  if (n.find("password") != std::string::npos || n.find("secret") != std::string::npos) return true;
  return std::any_of(std::begin(kSuffixes), std::end(kSuffixes),
                     [&](std::string_view s) { return n.ends_with(s); });
}

std::string redact(std::string_view t) {
  std::string out;
  out.reserve(t.size());
  size_t i = 0;
  bool lineStart = true;  // only blanks since the last line break
  while (i < t.size()) {
    const char c = t[i];
    if (!isNameChar(c)) {
      out.push_back(c);
      if (c == '\n' || c == '\r') {
        lineStart = true;
      } else if (c != ' ' && c != '\t') {
        lineStart = false;
      }
      ++i;
      continue;
    }
    // A name: letters, digits, "_" and "-".
    const size_t nameStart = i;
    while (i < t.size() && isNameChar(t[i])) ++i;
    const std::string_view name = t.substr(nameStart, i - nameStart);
    const bool headerPosition = lineStart;
    lineStart = false;
    out.append(name);

    // "Bearer <token>" and "Basic <credentials>" wherever they stand; after
    // "basic" only what looks like base64 credentials, not ordinary words.
    const std::string norm = normalise(name);
    if ((norm == "bearer" || norm == "basic") && i < t.size() && t[i] == ' ') {
      size_t v = i + 1;
      size_t end = v;
      while (end < t.size() && !isValueEnd(t[end])) ++end;
      const std::string_view token = t.substr(v, end - v);
      const bool credentials =
          norm == "bearer" ||
          (token.size() >= 8 && std::all_of(token.begin(), token.end(), [](unsigned char c) {
             return std::isalnum(c) || c == '+' || c == '/' || c == '=';
           }));
      if (end > v && credentials) {
        out.push_back(' ');
        out.append(kRedacted);
        i = end;
      }
      continue;
    }

    // Closing quote of a quoted name, blanks, then "=", ":" or an encoded "=".
    size_t j = i;
    const char before = nameStart > 0 ? t[nameStart - 1] : '\0';
    if ((before == '"' || before == '\'') && j < t.size() && t[j] == before) ++j;
    while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
    size_t sepLength = 0;
    char sep = '\0';
    if (j < t.size() && (t[j] == '=' || t[j] == ':')) {
      sep = t[j];
      sepLength = 1;
    } else if (startsWithNoCase(t, j, "%3d")) {
      sep = '%';
      sepLength = 3;
    }
    if (!sepLength || !isSecretName(name)) continue;
    if (sep == ':' && j + 1 < t.size() && t[j + 1] == '/') continue;  // "scheme://", not a value

    size_t v = j + sepLength;
    while (v < t.size() && (t[v] == ' ' || t[v] == '\t')) ++v;
    size_t valueStart = v, valueEnd = v;
    if (v < t.size() && (t[v] == '"' || t[v] == '\'')) {
      valueStart = v + 1;
      valueEnd = quotedEnd(t, v);
    } else if (v < t.size() && (t[v] == '{' || t[v] == '[')) {
      valueEnd = bracketEnd(t, v);
    } else if (contains(kWholeLineNames, norm) || (sep == ':' && headerPosition)) {
      valueEnd = lineEnd(t, v);
    } else if (sep == '%') {
      while (valueEnd < t.size() && !isValueEnd(t[valueEnd]) && !startsWithNoCase(t, valueEnd, "%26"))
        ++valueEnd;
    } else {
      while (valueEnd < t.size() && !isValueEnd(t[valueEnd])) ++valueEnd;
    }
    // "code" also names status and error codes; a number of up to three digits is one of those.
    const std::string_view value = t.substr(valueStart, valueEnd - valueStart);
    if (norm == "code" && value.size() <= 3 &&
        std::all_of(value.begin(), value.end(), [](unsigned char d) { return std::isdigit(d); }))
      continue;
    out.append(t.substr(i, valueStart - i));
    if (!value.empty()) out.append(kRedacted);
    i = valueEnd;
  }
  return out;
}

nlohmann::json redactJson(const nlohmann::json& value) {
  // A logged body nests as deep as its sender likes; the copy keeps that depth off the stack.
  return copyJSON(value,
                  [](const std::string* key, const nlohmann::json& member, nlohmann::json& replacement) {
                    if (key && isSecretName(*key) && !member.is_null()) {
                      bool statusCode = false;
                      if (member.is_number_integer() && normalise(*key) == "code") {
                        if (const auto number = jsonInt64(member))
                          statusCode = *number > -1000 && *number < 1000;
                      }
                      if (!statusCode) {
                        replacement = kRedacted;
                        return JSONCopyStep::Replace;
                      }
                    }
                    if (member.is_string()) {
                      replacement = redact(member.get_ref<const std::string&>());
                      return JSONCopyStep::Replace;
                    }
                    return JSONCopyStep::Copy;
                  });
}

}  // namespace platform
