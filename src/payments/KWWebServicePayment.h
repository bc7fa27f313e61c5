#pragma once
// The web service's pay web service requests (prepaid cards and their
// channels), in the payment service's request shape: the reply's "status"
// and "error" decide (KWWebServiceKRP.cpp). The base is the host
// "payWebService" of the environment in use, read at every request, and must
// be https: card numbers, PINs, passwords and serials travel only in the
// bodies of these POSTs, never in a query, and the log redacts their names.
// Each operation takes the session parameters the caller has made after the
// web session key is held (`webRequestParamsWithCurrentSession`).

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "payments/KWWebTopupResponseItem.h"
#include "rx/Signal.h"

namespace tolvan {

class KWWebServiceCore;
class KWWebRequestParams;

// "https://<host>[:port]/api/"; empty without an https host.
std::string payWebServiceURLForCurrentEnv();

// GET "channels/get" with "locale" when not empty: the reply object.
rx::Signal<nlohmann::json> requestPaymentChannelsForLocale(KWWebServiceCore& service,
                                                           const KWWebRequestParams& session,
                                                           const std::optional<std::string>& locale);
// POST "channel/prepaid": "locale" and "cardno" when not empty, "cardpin"
// always (an empty one too), "client_type" 1.
rx::Signal<KWWebTopupResponseItem> requestTopupThroughTolvanPrepaidCard(
    KWWebServiceCore& service, const KWWebRequestParams& session, const std::optional<std::string>& cardNo,
    const std::string& cardPin, const std::optional<std::string>& locale);
// POST "channel/truemoney": "locale" when not empty, "cardserial", "client_type" 1.
rx::Signal<KWWebTopupResponseItem> requestTopupThroughTrueMoneyPrepaidCard(
    KWWebServiceCore& service, const KWWebRequestParams& session, const std::string& cardSerial,
    const std::optional<std::string>& locale);

}  // namespace tolvan
