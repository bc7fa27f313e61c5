/*
 * Builds a link to another app from a scheme, a host and parameters, and asks the application to
 * open it. Launching goes through the same builder that callers can use alone, so both refuse the
 * same input. The install check takes a complete URL text instead and also picks the wording of
 * the button.
 */
#include "games/KWAppCallService.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Application.h"
#include "ui/language/KWLanguage.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

// A URL scheme as RFC 3986 writes it: a letter, then letters, digits, "+", "-" and ".".
bool isSchemeText(const std::string& text) {
  // The empty test comes first because text[0] is read next. The casts matter: isalpha and isalnum
  // are undefined for negative char values.
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (char c : text)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  return true;
}

}  // namespace

std::optional<std::string> KWAppCallService::urlForApp(const std::string& scheme, const std::string& host,
                                                       const nlohmann::json& parameters,
                                                       int64_t buildVersion) {
  // Anything but an object, null included, counts as no parameters.
  nlohmann::json query = parameters.is_object() ? parameters : nlohmann::json::object();
  // Set last, so it replaces a "version" given by the caller.
  query["version"] = std::to_string(buildVersion);
  const std::string pairs = platform::formEncode(query);
  // Only a bare scheme: one with a host, path or query of its own would send
  // the parameters somewhere else.
  if (!isSchemeText(scheme)) return std::nullopt;
  const std::string text = scheme + "://" + host + "?" + pairs;
  // Catches what the scheme test cannot, such as a host that makes the whole text unparsable.
  if (!platform::URL::parse(text)) return std::nullopt;
  return text;
}

bool KWAppCallService::launchAppWithHost(const std::string& scheme, const std::string& host,
                                         const nlohmann::json& parameters, int64_t buildVersion) {
  auto url = urlForApp(scheme, host, parameters, buildVersion);
  if (!url) return false;
  platform::ui::Application::shared().openURL(*url);
  KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWAppCallService"), "launchAppWithHost", KWLogLevelInfo,
                       "Opened:%@", *url);
  return true;
}

bool KWAppCallService::isAppInstalledWithScheme(const std::string& url) {
  // Text that does not parse is refused before the application is asked.
  return platform::URL::parse(url) && platform::ui::Application::shared().canOpenURL(url);
}

std::string KWAppCallService::openOrInstallStringForScheme(const std::string& url) {
  return localizedPhraseForKey(isAppInstalledWithScheme(url) ? "ky_bt_open" : "ky_bt_install");
}

}  // namespace tolvan
