#pragma once
// Additions on URLs for the web bridge, games, the sites registry and the
// caches: root URL, parameters found anywhere in a URL, comparison, app-scheme
// URLs, merging query parameters, replacing the host; a directory listing
// ordered by a file property.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/URL.h"

namespace tolvan {

// "scheme://host:port" or "scheme://host".
std::optional<platform::URL> rootURL(const platform::URL& url);
// name -> value of every "name=value" after ?, &, #, | or , anywhere in the
// decoded URL (names start with a letter; values are letters and digits).
nlohmann::json webBridgeParams(const platform::URL& url);
platform::URL URLByRemovingFragment(const platform::URL& url);
bool isEqualWithoutFragmentToURL(const platform::URL& url, const platform::URL& other);
// Equal as URLs, or every component present in `url` and equal in both.
bool isEquivalent(const platform::URL& url, const platform::URL& other);
// scheme + domain [+ "?" + form-encoded params]; the params only with a domain.
std::optional<platform::URL> URLWithScheme(std::string_view scheme, const std::optional<std::string>& domain,
                                           const nlohmann::json* params = nullptr);

// The first-party domain label (a setting; "quorvalen" unless set).
void setFirstPartyDomainWord(std::string word);
// The host (lower-cased) contains "." + the label or begins with it.
bool isWhitelisted(const platform::URL& url);
// The URL's query replaced by `params` merged with its own parameters; a
// parameter already in the URL keeps the URL's value.
platform::URL kw_URLbyMergingParams(const platform::URL& url, const nlohmann::json& params);
std::optional<platform::URL> URLByReplacingDomain(const platform::URL& url, std::string_view host);
// Whether `url` lies under the address `base` that a page must belong to:
// the same scheme, host (letter case aside) and port, and a path equal to
// the base's or below it at a "/" boundary. Text that merely begins with the
// base ("http://site.test.evil.example") does not count.
bool kw_isURLUnderAddress(std::string_view url, std::string_view base);

enum class FileProperty { ModificationDate, FileSize, Name };
// Calls `block` for each entry of the directory (hidden ones included, no
// descent) ordered by the property; the block may stop the walk by setting
// its flag. Entries whose property cannot be read sort first when ascending.
// Returns false (and calls nothing) when the directory cannot be listed.
bool kw_enumerateContentsOfDirectoryAtPath(
    const std::filesystem::path& directory, FileProperty property, bool ascending,
    const std::function<void(const std::filesystem::path& entry, size_t index, bool& stop)>& block);

}  // namespace tolvan
