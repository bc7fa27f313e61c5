#pragma once
// The payment service client: one request, the receipt commit
// "pay/apple/commit" (a form POST of KRPPaymentVerifyParams over https) to
// the service base of the environment in use (hosts "paymentService",
// test or live, read at every call). Each subscription sends one request;
// disposing of it cancels the request. The form carries the access token
// and the receipt, so it is never logged; a base that is not https is
// refused before anything is sent.

#include <optional>

#include "payments/KRPPaymentRecords.h"
#include "platform/foundation/URL.h"
#include "rx/Signal.h"

namespace platform::net {
class URLSession;
}

namespace tolvan {

class KRPPaymentWebService {
 public:
  explicit KRPPaymentWebService(platform::net::URLSession* session = nullptr) : session_(session) {}
  virtual ~KRPPaymentWebService() = default;

  // "https://<host>[:port]/"; nullopt without a configured https host.
  virtual std::optional<platform::URL> baseURL() const;
  virtual rx::Signal<KRPPaymentVerifyResponse> verify(const KRPPaymentVerifyParams& params) const;

 private:
  platform::net::URLSession* session_;
};

}  // namespace tolvan
