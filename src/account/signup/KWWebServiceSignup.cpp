#include "account/signup/KWWebServiceSignup.h"

#include <nlohmann/json.hpp>

#include "net/KWLoginToken.h"
#include "platform/foundation/URL.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWWebServiceCore.h"

namespace tolvan {
namespace {

std::optional<platform::URL> ssoURL(const KWWebServiceCore& service, const char* path) {
  const std::string base = service.ssoWebServiceUrlForCurrentEnv();
  if (base.empty()) return std::nullopt;
  return platform::URL::parse(base + path);
}

rx::Signal<rx::Unit> unitRequest(KWWebServiceCore& service, const char* path, const KWRequestParams& params) {
  auto url = ssoURL(service, path);
  if (!url) return rx::Signal<rx::Unit>::error(KWErrorUtility::wrongParamError());
  return service.requestKRPGETWithURL(*url, params).map([](const nlohmann::json&) { return rx::Unit(); });
}

}  // namespace

rx::Signal<rx::Unit> requestSignupCheckWithParams(KWWebServiceCore& service,
                                                  const KWWebSignupCheckRequestParams& params) {
  return unitRequest(service, "api/register/check", params);
}

rx::Signal<rx::Unit> requestSignupPrepareWithParams(KWWebServiceCore& service,
                                                    const KWWebSignupCheckRequestParams& params) {
  return unitRequest(service, "api/register/prepare", params);
}

rx::Signal<std::shared_ptr<KWLoginToken>> requestSignupWithParams(KWWebServiceCore& service,
                                                                  const KWWebSignupRequestParams& params) {
  using Result = rx::Signal<std::shared_ptr<KWLoginToken>>;
  auto url = ssoURL(service, "api/register_by_mobile");
  if (!url) return Result::error(KWErrorUtility::wrongParamError());
  return service.requestKRPPOSTWithURL(*url, params).flattenMap([](const nlohmann::json& reply) {
    auto token = KWLoginToken::fromSignupDictionary(reply);
    // A reply without a usable token is no sign-in.
    return token ? Result::just(std::move(token)) : Result::error(KWErrorUtility::wrongResultError());
  });
}

}  // namespace tolvan
