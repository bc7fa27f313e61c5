/*
 * Builds the pay web service's requests: a GET for the channel list and a POST for each kind of
 * top-up. Each request copies the caller's session parameters, adds its own and resolves its
 * address through payURL, which reads the environment anew each time. Without a usable https base
 * the request ends in a wrong-parameter error and nothing is sent. The channel list is returned as
 * raw JSON for the caller to read, while top-up replies are parsed here.
 */
#include "payments/KWWebServicePayment.h"

#include <nlohmann/json.hpp>

#include "config/KWContentHost.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWErrorUtility.h"
#include "webapi/KWRequestParams.h"
#include "webapi/KWWebServiceCore.h"
#include "webapi/KWWebUtility.h"

namespace tolvan {

namespace {

constexpr int kClientType = 1;

std::optional<platform::URL> payURL(std::string_view path) {
  const std::string base = payWebServiceURLForCurrentEnv();
  // An empty base means that no https endpoint is configured; it must not reach the URL builder.
  if (base.empty()) return std::nullopt;
  return KWWebUtility::URLWithBaseUrl(base, path);
}

void addLocale(KWWebRequestParams& params, const std::optional<std::string>& locale) {
  // An empty locale is treated like an absent one: the key is left out, not sent blank.
  if (locale && !locale->empty()) params.setObject("locale", *locale);
}

// The shared end of both top-ups: it posts the parameters and turns the reply into one item or one
// error.
rx::Signal<KWWebTopupResponseItem> webServicePaymentTopup(KWWebServiceCore& service, std::string_view path,
                                                          const KWWebRequestParams& params) {
  using Result = rx::Signal<KWWebTopupResponseItem>;
  auto url = payURL(path);
  if (!url) return Result::error(KWErrorUtility::wrongParamError());
  std::weak_ptr<KWWebServiceCore> weak = platform::weakSelf(&service);
  return service.requestKRPPOSTWithURL(*url, params).flattenMap([weak](const nlohmann::json& reply) {
    auto item = KWWebTopupResponseItem::webResponseItemWithJsonDictionary(reply);
    if (item) return Result::just(*item);
    // A reply that cannot be read as a credited top-up is also reported to the service, if that
    // still exists; the subscriber gets the error either way. A request that fails by itself does
    // not come through here.
    if (auto self = weak.lock()) self->handleError(item.error());
    return Result::error(item.error());
  });
}

}  // namespace

std::string payWebServiceURLForCurrentEnv() {
  auto configuration = platform::Configuration::current();
  if (!configuration) return {};
  // The switch that picks the messenger's test server picks this service's environment too, so the
  // two move together.
  const auto env =
      KWContentHost::imServerUseTest() ? platform::Environment::Test : platform::Environment::Live;
  auto endpoint = configuration->service(env, "payWebService");
  // Any other scheme counts as not configured, which keeps session and card data off plain
  // connections.
  if (!endpoint || endpoint->scheme != "https") return {};
  return endpoint->baseURL() + "/api/";
}

rx::Signal<nlohmann::json> requestPaymentChannelsForLocale(KWWebServiceCore& service,
                                                           const KWWebRequestParams& session,
                                                           const std::optional<std::string>& locale) {
  auto url = payURL("channels/get");
  if (!url) return rx::Signal<nlohmann::json>::error(KWErrorUtility::wrongParamError());
  // A copy, so the locale is added without touching the caller's session parameters.
  KWWebRequestParams params = session;
  addLocale(params, locale);
  return service.requestKRPGETWithURL(*url, params);
}

rx::Signal<KWWebTopupResponseItem> requestTopupThroughTolvanPrepaidCard(
    KWWebServiceCore& service, const KWWebRequestParams& session, const std::optional<std::string>& cardNo,
    const std::string& cardPin, const std::optional<std::string>& locale) {
  KWWebRequestParams params = session;
  addLocale(params, locale);
  // A PIN redeems its card alone and is sent without "cardno"; a password needs the card number
  // beside it. An empty number counts as none.
  if (cardNo && !cardNo->empty()) params.setObject("cardno", *cardNo);
  params.setObject("cardpin", cardPin);
  params.setObject("client_type", kClientType);
  return webServicePaymentTopup(service, "channel/prepaid", params);
}

rx::Signal<KWWebTopupResponseItem> requestTopupThroughTrueMoneyPrepaidCard(
    KWWebServiceCore& service, const KWWebRequestParams& session, const std::string& cardSerial,
    const std::optional<std::string>& locale) {
  KWWebRequestParams params = session;
  addLocale(params, locale);
  // TrueMoney takes a single code, sent as "cardserial" and passed on without a check of its form.
  params.setObject("cardserial", cardSerial);
  params.setObject("client_type", kClientType);
  return webServicePaymentTopup(service, "channel/truemoney", params);
}

}  // namespace tolvan
