/*
 * Posts a receipt commit and delivers the decoded reply or an error as a signal. verify asks
 * baseURL at each call, so a changed configuration or server switch applies from the next commit.
 * The answer's body reaches KRPPaymentVerifyResponse::fromBody through the ReplyDecoder
 * specialisation.
 */
#include "payments/KRPPaymentWebService.h"

#include <nlohmann/json.hpp>

#include "config/KWContentHost.h"
#include "platform/foundation/Configuration.h"
#include "rx/ProducerBridge.h"
#include "util/KWErrorUtility.h"
#include "webapi/HTTPUtility.h"
#include "webapi/URLSessionProducer.h"

namespace tolvan {

// The commit's reply is read by its own strict reader (KRPPaymentRecords).
template <>
struct ReplyDecoder<KRPPaymentVerifyResponse> {
  // Returns nullopt for success; on an error `out` is left untouched.
  static KWJSONReadError decode(const platform::Bytes& body, KRPPaymentVerifyResponse& out,
                                std::string_view) {
    auto reply = KRPPaymentVerifyResponse::fromBody(body);
    if (!reply) return reply.error();
    out = std::move(*reply);
    return std::nullopt;
  }
};

std::optional<platform::URL> KRPPaymentWebService::baseURL() const {
  auto configuration = platform::Configuration::current();
  if (!configuration) return std::nullopt;
  const auto env =
      KWContentHost::imServerUseTest() ? platform::Environment::Test : platform::Environment::Live;
  auto endpoint = configuration->service(env, "paymentService");
  // A missing service and a scheme other than https look the same to verify: no base, hence
  // wrongParamError before a request is built.
  if (!endpoint || endpoint->scheme != "https") return std::nullopt;
  return platform::URL::parse(endpoint->baseURL() + "/");
}

rx::Signal<KRPPaymentVerifyResponse> KRPPaymentWebService::verify(
    const KRPPaymentVerifyParams& params) const {
  auto base = baseURL();
  if (!base) return rx::Signal<KRPPaymentVerifyResponse>::error(KWErrorUtility::wrongParamError());
  // The base ends in "/", so the path is added without a leading one.
  auto url = platform::URL::parse(base->absoluteString() + "pay/apple/commit");
  if (!url) return rx::Signal<KRPPaymentVerifyResponse>::error(KWErrorUtility::wrongParamError());
  auto request = HTTPUtility::makeRequest(HTTPMethod::POST, *url, false, params.toJSON(), 60);
  return rx::toSignal(dataTaskProducerWithRequest<KRPPaymentVerifyResponse>(std::move(request), session_));
}

}  // namespace tolvan
