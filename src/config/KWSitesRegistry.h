#pragma once
// The sites registry file: per web site (a URL pattern) whether the user's
// session key is appended for an app id, the deep-link parameters of its
// pages, how the in-app web view shows them and which files are cached.
// Kept in the manager object cache as the file's JSON; the patterns are
// compiled once when the registry is read, and matched under the limits of
// `PCREPattern` (a server's pattern never holds the main loop for long).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/Archivable.h"
#include "platform/foundation/Error.h"
#include "platform/ui/Color.h"
#include "util/PCREPattern.h"

namespace platform {
class KeyedUnarchiver;
}

namespace tolvan {

struct KWSitesRegistryCachingOpts {
  std::string mode;  // "reloadIfNotEqual" announces changed pages
};

struct KWSitesRegistryWebViewOpts {
  std::optional<bool> bounces;
  std::optional<platform::ui::Color> scrollBgColor;
  std::optional<KWSitesRegistryCachingOpts> caching;  // present: HTML caching is on
};

struct KWSitesRegistryCaching {
  std::vector<std::string> staticFiles;
};

struct KWSitesRegistryItem {
  std::string urlPattern;
  // Null when the pattern is not a valid regular expression (it never matches).
  std::shared_ptr<const PCREPattern> regex;
  nlohmann::json deeplinkParams;     // object or null
  nlohmann::json deeplinkFromRegex;  // object of strings or null
  std::optional<uint32_t> sessionKeyAppID;
  std::string sessionKeyParam = "session_key";
  std::optional<KWSitesRegistryWebViewOpts> webViewOpts;
  std::optional<KWSitesRegistryCaching> caching;
};

class KWSitesRegistry : public platform::Archivable {
 public:
  static constexpr const char* kClassName = "KWSitesRegistry";

  // The registry of a file; an error (client domain, code 2) when the file is
  // not a JSON object. A "sites" value that is not an array gives no sites;
  // entries that are not objects are left out.
  static std::variant<std::shared_ptr<KWSitesRegistry>, platform::Error> fromJSON(const nlohmann::json& json);
  explicit KWSitesRegistry(platform::KeyedUnarchiver& coder);
  KWSitesRegistry() = default;

  std::string archiveClassName() const override { return kClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  static void registerClass();

  const std::vector<KWSitesRegistryItem>& sites() const { return sites_; }
  const nlohmann::json& json() const { return json_; }

  // A pattern compiled as the registry uses it; null when it does not compile.
  static std::shared_ptr<const PCREPattern> compile(const std::string& pattern);

 private:
  void read(const nlohmann::json& json);
  nlohmann::json json_;
  std::vector<KWSitesRegistryItem> sites_;
};

}  // namespace tolvan
