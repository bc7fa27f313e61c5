#pragma once
// A parsed URL, in the role of the phone's URL and URL-components classes.
// Parsing goes through libcurl's URL parser; hierarchical URLs (with "//")
// of any scheme are accepted, and so are opaque ones such as "mailto:a@b".
// A URL parsed from text keeps that text as its absolute string until a
// component is changed; it is then rebuilt from its components.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct URLQueryItem {
  std::string name;
  std::optional<std::string> value;  // nullopt: the item had no "="
  bool operator==(const URLQueryItem&) const = default;
};

class URL {
 public:
  // nullopt for text that is not a URL (relative references, spaces, bad ports, ...).
  static std::optional<URL> parse(std::string_view text);
  // `reference` resolved against `base` (RFC 3986); an absolute reference stands alone.
  static std::optional<URL> parse(std::string_view reference, const URL& base);
  // "scheme://host[:port]" plus the path given ("/" if empty).
  static std::optional<URL> make(std::string_view scheme, std::string_view host,
                                 std::optional<int> port = std::nullopt, std::string_view path = "/");

  std::optional<URL> resolve(std::string_view reference) const { return parse(reference, *this); }

  const std::string& absoluteString() const { return text_; }
  // Scheme in lower case.
  const std::string& scheme() const { return scheme_; }
  const std::optional<std::string>& user() const { return user_; }
  const std::optional<std::string>& password() const { return password_; }
  // As written (IPv6 literals keep their brackets); empty for opaque URLs.
  const std::string& host() const { return host_; }
  std::optional<int> port() const { return port_; }
  // Path with escapes decoded; "/" for a hierarchical URL without a path.
  std::string path() const;
  const std::string& percentEncodedPath() const { return path_; }
  // The query as written (still percent-encoded); nullopt when there is no "?".
  const std::optional<std::string>& query() const { return query_; }
  const std::optional<std::string>& fragment() const { return fragment_; }
  bool isOpaque() const { return opaque_; }
  bool isHTTP() const { return scheme_ == "http" || scheme_ == "https"; }

  // Query items split at "&" and the first "=", escapes decoded ("+" stays "+").
  std::vector<URLQueryItem> queryItems() const;
  std::optional<std::string> queryValue(std::string_view name) const;

  // "scheme://host[:port]".
  std::string rootString() const;
  static std::string originString(std::string_view scheme, std::string_view host, std::optional<int> port);
  // The absolute string without "#fragment".
  std::string stringWithoutFragment() const;

  void setScheme(std::string_view scheme);
  void setHost(std::string_view host);
  void setPort(std::optional<int> port);
  void setUser(std::optional<std::string> user, std::optional<std::string> password = std::nullopt);
  // Plain text, escaped with the path set.
  void setPath(std::string_view path);
  void setPercentEncodedPath(std::string_view path);
  void setQuery(std::optional<std::string> percentEncodedQuery);
  // Escaped with the query set minus "&", "=", "+" and "#"; an empty list removes the query.
  void setQueryItems(const std::vector<URLQueryItem>& items);
  void setFragment(std::optional<std::string> fragment);

  bool operator==(const URL& other) const { return text_ == other.text_; }

 private:
  URL() = default;
  void rebuild();

  std::string text_;
  std::string scheme_;
  std::optional<std::string> user_;
  std::optional<std::string> password_;
  std::string host_;
  std::optional<int> port_;
  std::string path_;
  std::optional<std::string> query_;
  std::optional<std::string> fragment_;
  bool opaque_ = false;
};

}  // namespace platform
