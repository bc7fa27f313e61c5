/*
 * Splits URL text into its parts and writes it anew after edits. The one-argument parse() gives
 * hierarchical URLs to libcurl and cuts opaque ones by hand; the form with a base resolves the
 * reference and sends the result through the first. Path and query are stored percent-encoded:
 * path() and queryItems() decode on reading, while setPath() and setQueryItems() encode on
 * writing. Every setter ends in rebuild(), which keeps text_ in step with the parts.
 */
#include "platform/foundation/URL.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <curl/curl.h>

#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/PercentEncoding.h"

namespace platform {

namespace {

using CurlURL = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// curl_url() returns null when memory runs out, so callers test the handle before use.
CurlURL newHandle() {
  return CurlURL(curl_url(), &curl_url_cleanup);
}

std::optional<std::string> part(CURLU* h, CURLUPart which) {
  char* value = nullptr;
  // Flags of 0 leave percent escapes undecoded. A part the URL lacks comes back as an error code
  // and so becomes nullopt; libcurl allocates the string, which is copied and then freed with
  // curl_free.
  if (curl_url_get(h, which, &value, 0) != CURLUE_OK || !value) return std::nullopt;
  std::string out(value);
  curl_free(value);
  return out;
}

bool isSchemeChar(char c, bool first) {
  const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return first ? alpha : alpha || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The scheme of an absolute reference, or nullopt for a relative one.
std::optional<std::string> schemeOf(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  for (size_t i = 0; i < colon; ++i) {
    // A character no scheme may hold before the colon makes the reference relative: in "a/b:c" the
    // slash does.
    if (!isSchemeChar(text[i], i == 0)) return std::nullopt;
  }
  std::string scheme(text.substr(0, colon));
  // Lower case lets needsHost() compare directly. The length stays the same, which parse() relies
  // on to step over the scheme in the original text.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return scheme;
}

// Schemes that need a host; others may leave it out ("tolvan://").
bool needsHost(std::string_view scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" || scheme == "ftp";
}

bool hasForbiddenCharacters(std::string_view text) {
  // Controls and space are refused; as unsigned char, bytes from 0x80 up are not taken for
  // negative values and pass.
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

}  // namespace

std::optional<URL> URL::parse(std::string_view text) {
  if (text.empty() || hasForbiddenCharacters(text)) return std::nullopt;
  const auto scheme = schemeOf(text);
  if (!scheme) return std::nullopt;

  URL url;
  url.text_ = std::string(text);
  url.scheme_ = *scheme;

  const std::string_view rest = text.substr(scheme->size() + 1);
  if (rest.substr(0, 2) != "//") {
    // Opaque: "mailto:a@b", "about:blank". libcurl only knows hierarchical URLs.
    if (rest.empty() || rest.front() == '/') return std::nullopt;
    url.opaque_ = true;
    std::string_view body = rest;
    // The fragment is cut off first because a '?' after '#' belongs to it: "x:a#b?c" has path "a",
    // fragment "b?c" and no query.
    if (const size_t hash = body.find('#'); hash != std::string_view::npos) {
      url.fragment_ = std::string(body.substr(hash + 1));
      body = body.substr(0, hash);
    }
    if (const size_t q = body.find('?'); q != std::string_view::npos) {
      url.query_ = std::string(body.substr(q + 1));
      body = body.substr(0, q);
    }
    url.path_ = std::string(body);
    return url;
  }

  auto h = newHandle();
  if (!h) return std::nullopt;
  const std::string copy(text);
  // CURLU_PATH_AS_IS keeps "." and ".." segments as written; the other flag admits schemes libcurl
  // has no support for.
  const unsigned flags = CURLU_NON_SUPPORT_SCHEME | CURLU_PATH_AS_IS;
  CURLUcode rc = curl_url_set(h.get(), CURLUPART_URL, copy.c_str(), flags);
  // An empty authority is allowed only on this second try, so a missing host remains an error for
  // schemes that need one.
  if (rc == CURLUE_NO_HOST && !needsHost(*scheme)) {
    rc = curl_url_set(h.get(), CURLUPART_URL, copy.c_str(), flags | CURLU_NO_AUTHORITY);
  }
  if (rc != CURLUE_OK) return std::nullopt;
  // libcurl accepts "http:/h" and "http:///h"; a URL with a host has exactly two slashes.
  if (needsHost(*scheme) && rest.substr(0, 3) == "///") return std::nullopt;

  url.user_ = part(h.get(), CURLUPART_USER);
  url.password_ = part(h.get(), CURLUPART_PASSWORD);
  url.host_ = part(h.get(), CURLUPART_HOST).value_or("");
  // Only a port written in the URL appears here, not the scheme's default. libcurl has already
  // checked its digits and range, so stoi does not throw.
  if (auto port = part(h.get(), CURLUPART_PORT)) url.port_ = std::stoi(*port);
  url.path_ = part(h.get(), CURLUPART_PATH).value_or("/");
  // libcurl reports an empty query for "?" and none for "#"; keep what was written.
  const size_t hash = text.find('#');
  const size_t question = text.find('?');
  // npos is the largest size_t, so with no '#' any '?' passes, with neither the test is false, and
  // in "a#b?c" the '?' is left to the fragment.
  if (question < hash) url.query_ = part(h.get(), CURLUPART_QUERY).value_or("");
  if (hash != std::string_view::npos) url.fragment_ = part(h.get(), CURLUPART_FRAGMENT).value_or("");
  return url;
}

std::optional<URL> URL::parse(std::string_view reference, const URL& base) {
  if (schemeOf(reference)) return parse(reference);
  if (hasForbiddenCharacters(reference) || base.opaque_) return std::nullopt;
  // libcurl resolves these two against the base's folder; RFC 3986 keeps the base.
  if (reference.empty() || reference.front() == '#') {
    URL url = base;
    // An empty reference drops the base's fragment; "#x" replaces it with "x".
    url.setFragment(reference.empty() ? std::nullopt : std::optional<std::string>(reference.substr(1)));
    return url;
  }
  auto h = newHandle();
  if (!h) return std::nullopt;
  const std::string baseText = base.stringWithoutFragment();
  const std::string ref(reference);
  if (curl_url_set(h.get(), CURLUPART_URL, baseText.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_NO_AUTHORITY) !=
          CURLUE_OK ||
      curl_url_set(h.get(), CURLUPART_URL, ref.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_NO_AUTHORITY) !=
          CURLUE_OK) {
    return std::nullopt;
  }
  auto resolved = part(h.get(), CURLUPART_URL);
  // Parsing again fills the fields and applies the same checks as for absolute text.
  return resolved ? parse(*resolved) : std::nullopt;
}

std::optional<URL> URL::make(std::string_view scheme, std::string_view host, std::optional<int> port,
                             std::string_view path) {
  std::string text = originString(scheme, host, port);
  // Keeps host and path apart: "a" becomes "/a", and an empty path becomes "/".
  if (path.empty() || path.front() != '/') text.push_back('/');
  text += percentEncode(path, CharacterSet::urlPathAllowed());
  return parse(text);
}

std::string URL::path() const {
  auto decoded = percentDecode(path_);
  // If decoding fails, the caller gets the stored, still encoded text.
  return decoded ? *decoded : path_;
}

std::vector<URLQueryItem> URL::queryItems() const {
  std::vector<URLQueryItem> items;
  if (!query_) return items;
  auto decode = [](std::string_view s) {
    auto d = percentDecode(s);
    return d ? *d : std::string(s);
  };
  // Decoding comes after splitting, so an escaped separator stays inside its value: "a=1%262" is
  // one item with value "1&2".
  for (const auto& raw : splitQuery(*query_)) {
    items.push_back(
        URLQueryItem{decode(raw.name), raw.value ? std::optional(decode(*raw.value)) : std::nullopt});
  }
  return items;
}

std::optional<std::string> URL::queryValue(std::string_view name) const {
  for (auto& item : queryItems()) {
    // The first match wins among duplicates, compared by decoded name. A name without a value
    // gives "", while an absent name gives nullopt.
    if (item.name == name) return item.value.value_or("");
  }
  return std::nullopt;
}

std::string URL::originString(std::string_view scheme, std::string_view host, std::optional<int> port) {
  std::string out(scheme);
  out.append("://").append(host);
  if (port) out.append(":").append(std::to_string(*port));
  return out;
}

std::string URL::rootString() const {
  // User and password are left out.
  return originString(scheme_, host_, port_);
}

std::string URL::stringWithoutFragment() const {
  // Without a '#', find() returns npos and substr() takes the whole text.
  return text_.substr(0, text_.find('#'));
}

// Joins the parts as they stand, without parsing or escaping, so whatever a setter stores must
// already be in its encoded form.
void URL::rebuild() {
  std::string out = scheme_;
  out.push_back(':');
  if (!opaque_) {
    out += "//";
    if (user_) {
      out += *user_;
      if (password_) out.append(":").append(*password_);
      out += "@";
    }
    out += host_;
    if (port_) out.append(":").append(std::to_string(*port_));
    // Without this slash, host "h" and path "a" would run together as "ha".
    if (path_.empty() || path_.front() != '/') out += "/";
  }
  out += path_;
  if (query_) out.append("?").append(*query_);
  if (fragment_) out.append("#").append(*fragment_);
  text_ = std::move(out);
}

void URL::setScheme(std::string_view scheme) {
  scheme_ = std::string(scheme);
  std::transform(scheme_.begin(), scheme_.end(), scheme_.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  rebuild();
}

void URL::setHost(std::string_view host) {
  host_ = percentEncode(host, CharacterSet::urlHostAllowed());
  rebuild();
}

void URL::setPort(std::optional<int> port) {
  port_ = port;
  rebuild();
}

void URL::setUser(std::optional<std::string> user, std::optional<std::string> password) {
  user_ = user ? std::optional(percentEncode(*user, CharacterSet::urlUserAllowed())) : std::nullopt;
  // A password without a user is dropped, since rebuild() writes one only after a user.
  password_ = user && password ? std::optional(percentEncode(*password, CharacterSet::urlPasswordAllowed()))
                               : std::nullopt;
  rebuild();
}

void URL::setPath(std::string_view path) {
  setPercentEncodedPath(percentEncode(path, CharacterSet::urlPathAllowed()));
}

void URL::setPercentEncodedPath(std::string_view path) {
  path_ = std::string(path);
  rebuild();
}

void URL::setQuery(std::optional<std::string> percentEncodedQuery) {
  // nullopt removes the query together with its '?'; an empty string leaves a bare '?'.
  query_ = std::move(percentEncodedQuery);
  rebuild();
}

void URL::setQueryItems(const std::vector<URLQueryItem>& items) {
  if (items.empty()) {
    setQuery(std::nullopt);
    return;
  }
  // '&' and '=' separate items, '+' is read as a space by form decoders, and '#' would start the
  // fragment. Escaped, the value "a&b" is written as "a%26b" and stays one item.
  static const CharacterSet allowed = CharacterSet::urlQueryAllowed().removing("&=+#");
  std::string q;
  for (const auto& item : items) {
    if (!q.empty()) q += "&";
    q += percentEncode(item.name, allowed);
    // An item with no value gets no '=', which keeps "a" distinct from "a=".
    if (item.value) q.append("=").append(percentEncode(*item.value, allowed));
  }
  setQuery(std::move(q));
}

void URL::setFragment(std::optional<std::string> fragment) {
  // '%' is let through so that existing escapes are not encoded twice: "a%20b" stays as it is. A
  // literal percent sign must therefore arrive as "%25".
  fragment_ = fragment
                  ? std::optional(percentEncode(*fragment, CharacterSet::urlFragmentAllowed().adding("%")))
                  : std::nullopt;
  rebuild();
}

}  // namespace platform
