/*
 * Lets another app sign its user in through this one. An incoming address is split and checked,
 * and an accepted request is queued through a hook. authorizeWithParams later sends that kind of
 * request to the server, compares the redirect in the reply with the one requested, and opens the
 * calling app with the code. redirectToAppWithAuthError is the way back after a cancel. The hooks
 * are optional, and each is tested before its call.
 */
#include "account/authorize/KWAuthorizeManager.h"

#include <set>

#include <cctype>

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "net/KWAuthorizeParams.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClientLogin.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Application.h"
#include "protocol/MoxDataAppOauthLoginReply.h"
#include "util/KWLog.h"
#include "util/StringUtilities.h"

namespace tolvan {

namespace {

using ReplyPtr = std::shared_ptr<MoxDataAppOauthLoginReply>;

// Used in both directions: the host an incoming request must name, and the host under which the
// calling app is opened.
constexpr const char* kAuthorizeHost = "authorize";

// "scheme://host?query#fragment" taken apart exactly as written: the
// comparisons below are case-sensitive, which a normalising parser would hide.
struct RawURL {
  std::string scheme, host, query;
};

std::optional<RawURL> splitURL(const std::string& url) {
  const auto sep = url.find("://");
  if (sep == std::string::npos || sep == 0) return std::nullopt;
  RawURL raw;
  raw.scheme = url.substr(0, sep);
  const std::string rest = url.substr(sep + 3);
  const auto hostEnd = rest.find_first_of("/?#");
  raw.host = rest.substr(0, hostEnd);
  const auto q = rest.find('?');
  if (q != std::string::npos) {
    const auto hash = rest.find('#', q);
    raw.query = rest.substr(q + 1, hash == std::string::npos ? std::string::npos : hash - q - 1);
  }
  return raw;
}

// A missing key and a value that is not a string both give nothing, so a JSON number 5 for "appID"
// counts as absent.
std::optional<std::string> stringOf(const nlohmann::json& params, const char* key) {
  auto it = params.find(key);
  if (it == params.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// For the log only. An absent field prints as "(null)", which keeps it apart from an empty one;
// the environment is not printed.
std::string describe(const KWAuthorizeParams& p) {
  auto text = [](const std::optional<std::string>& s) { return s ? *s : std::string("(null)"); };
  return "KWAuthorizeParams : { appID: " + text(p.appID) + ", redirectURI: " + text(p.redirectURI) +
         ", version: " + text(p.version) + ", permissions:" + text(p.permissions) + "}";
}

void logLine(const void* self, std::string_view op, std::string_view format, const std::string& arg) {
  KWLog::KWLogInfoSelf(KWLogSource::instance("KWAuthorizeManager", self), op, 1, format, arg);
}

}  // namespace

KWAuthorizeManager::KWAuthorizeManager(KWClientStream& stream, Hooks hooks)
    : KWManager(stream, "KWAuthorizeManager"), hooks_(std::move(hooks)) {}

bool KWAuthorizeManager::isBareScheme(const std::string& text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

// Both sides are lower-cased, because schemes are case-insensitive: "HTTPS" is refused like
// "https", and so is this app's own scheme in any case.
bool KWAuthorizeManager::isRefusedCallerScheme(const std::string& scheme) {
  std::string lower = scheme;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The browser, local files and pages, and this app itself are no caller:
  // a code handed to any of them would leave the app for nobody's app.
  static const std::set<std::string> kRefused{"http", "https", "file", "ftp", "javascript", "data", "about"};
  if (kRefused.count(lower)) return true;
  for (const auto& own : KWClientStream::supportedSchemes()) {
    std::string o = own;
    for (char& c : o) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (o == lower) return true;
  }
  return false;
}

std::optional<bool> KWAuthorizeManager::appLaunchHandleAppOpenURL(const std::string& url) {
  auto raw = splitURL(url);
  if (!raw) return false;
  // Scheme and host must match exactly as written; false leaves the address to other handlers.
  if (!KWClientStream::supportedSchemes().count(raw->scheme) || raw->host != kAuthorizeHost) return false;
  (void)handleAuthorizationWithParams(dictionaryFromQueryParameters(raw->query));
  // Ours either way: a refused request must not reach the deep links.
  return true;
}

bool KWAuthorizeManager::handleAuthorizationWithParams(const nlohmann::json& params) {
  auto request = std::make_shared<KWAuthorizeParams>();
  request->appID = stringOf(params, "appID");
  request->redirectURI = stringOf(params, "redirect_uri");
  request->version = stringOf(params, "version");
  request->permissions = stringOf(params, "permissions");
  request->environment = stringOf(params, "env");
  logLine(this, "handleAuthorizationWithParams:", "Auth Params:%@", describe(*request));
  // The code goes back to the redirect: only to an app installed under a
  // plain scheme, never to an address the request makes up.
  const std::string scheme = request->redirectURI.value_or("");
  // A missing redirect is the empty string by now, which isBareScheme refuses. The installed-app
  // question comes last, so it is only asked about a well-formed scheme.
  if (!isBareScheme(scheme) || isRefusedCallerScheme(scheme) ||
      !platform::ui::Application::shared().canOpenURL(scheme + "://" + kAuthorizeHost)) {
    logLine(this, "handleAuthorizationWithParams:", "Refused authorisation without a registered redirect:%@",
            scheme);
    return false;
  }
  // The result tells that the request passed the checks, also when no hook is set to queue it.
  if (hooks_.queueAuthorizationItem) hooks_.queueAuthorizationItem(request);
  return true;
}

rx::Signal<ReplyPtr> KWAuthorizeManager::requestAuthorizeWithParams(
    std::shared_ptr<const KWAuthorizeParams> params) {
  if (!params) return rx::Signal<ReplyPtr>::error(kNilParamError());
  // An app ID that does not convert ends here with its own error, before anything is sent.
  if (auto id = params->appIDValue(); !id.ok()) return rx::Signal<ReplyPtr>::error(id.error());
  return moxRequest<MoxDataAppOauthLoginReply>(*this,
                                               [params](MoxTCPClient& client) -> MoxRequestHandle {
                                                 auto sent = requestAppAuthLogin(client, *params);
                                                 // A request that could not be sent is passed on as a
                                                 // null handle.
                                                 return sent.ok() ? *sent : nullptr;
                                               })
      .map([](const MoxReply<MoxDataAppOauthLoginReply>& reply) -> ReplyPtr {
        // Null for a reply without a body of this kind: the redirect test fails it.
        return moxBodyAs<MoxDataAppOauthLoginReply>(reply.packet);
      });
}

rx::Signal<rx::Unit> KWAuthorizeManager::authorizeWithParams(
    std::shared_ptr<const KWAuthorizeParams> params) {
  // The reply may arrive after this manager is gone, so the closure holds it weakly but keeps the
  // params alive. Null params are safe to capture: the signal is then an error and the closure
  // does not run.
  auto weak = platform::weakSelf(this);
  return requestAuthorizeWithParams(params).flattenMap(
      [weak, params](const ReplyPtr& reply) -> rx::Signal<rx::Unit> {
        const std::string expected = params->redirectURI.value_or("") + "://";
        if (!reply || !reply->redirectUri() || *reply->redirectUri() != expected || !params->redirectURI ||
            params->redirectURI->empty())
          return rx::Signal<rx::Unit>::error(
              platform::Error(kKWAuthorizeReplyErrorDomain, kKWAuthorizeRedirectMismatch));
        // If the manager is gone, nothing is saved or opened, yet the signal still completes
        // normally.
        if (auto me = weak.lock()) {
          auto gameID = params->appIDValue();
          // Saved before the other app is opened, since that takes the user out of this one. A
          // reply without an open ID saves an empty string.
          if (me->hooks_.saveUserGameOpenID && gameID.ok())
            me->hooks_.saveUserGameOpenID(reply->openId().value_or(""), *gameID);
          me->launchAppWithScheme(*params->redirectURI, kAuthorizeHost,
                                  nlohmann::json{{"code", reply->responseData().value_or("")}});
        }
        return rx::Signal<rx::Unit>::just(rx::Unit());
      });
}

void KWAuthorizeManager::launchAppWithScheme(const std::string& scheme, const std::string& host,
                                             const nlohmann::json& parameters) {
  // Anything but an object is replaced by an empty one, because setting a key on an array or a
  // string would throw. "version" is set afterwards and so overrides a parameter of that name.
  nlohmann::json query = parameters.is_object() ? parameters : nlohmann::json::object();
  query["version"] = std::to_string(stream().buildVersion());
  // The code is in this address: it is opened, never logged.
  platform::ui::Application::shared().openURL(scheme + "://" + host + "?" + stringWithQueryParameters(query));
}

void KWAuthorizeManager::redirectToAppWithAuthError(const KWAuthorizeParams& params) {
  const std::string scheme = params.redirectURI.value_or("");
  // Without a usable scheme no app is opened, but the authorisation is still finished below, so a
  // bad redirect does not leave it pending.
  if (isBareScheme(scheme)) {
    const std::string url = scheme + "://authorize?error=user_cancelled";
    // This address carries an error and no code, unlike the one launchAppWithScheme opens.
    logLine(this, "redirectToAppWithAuthError:", "Redirecting to URL:%@", url);
    platform::ui::Application::shared().openURL(url);
  }
  finishAuthorization();
}

void KWAuthorizeManager::clearAuthorization() {
  if (hooks_.clearAuthorization) hooks_.clearAuthorization();
}

// The pending request is cleared first, so it is already gone when the root view controller is
// reset.
void KWAuthorizeManager::finishAuthorization() {
  clearAuthorization();
  if (hooks_.resetRootViewController) hooks_.resetRootViewController();
}

}  // namespace tolvan
