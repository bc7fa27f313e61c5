#pragma once
// The session's manager of prepaid top-ups of Vorns (the hub's
// `managerPayment`, made anew for every session with the hub alone). It
// checks the messenger login, picks the locale, sends the top-ups to the pay
// web service (KWWebServicePayment), sorts a typed code by its form and
// keeps the pay web service's gateway in memory and in the user's store
// file "payment.gateway.db". Main loop only.
//
// The gateway is always fetched for the English locale of the region, so it
// is judged current against that same locale: a stored gateway serves every
// language for a day.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "hub/KWManager.h"
#include "payments/KWWebTopupResponseItem.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWPaymentGateway;

// What a typed or scanned code is.
enum KWPrepaidCardType : uint32_t {
  // 12 ASCII letters or digits: the password that goes with a card number.
  KWPrepaidCardTypePassword = 0,
  // 16 decimal digits: a PIN that redeems its card alone.
  KWPrepaidCardTypePin = 1,
  KWPrepaidCardTypeUnknown = 2,
};

class KWPaymentManager : public KWManager {
 public:
  static constexpr const char* kStoreFileName = "payment.gateway.db";
  static constexpr double kGatewayUpdateInterval = 86400;
  // The error of a top-up while the messenger is not logged in.
  static constexpr const char* kNoLoginErrorDomain = "com.quorvalen.client";
  static constexpr int64_t kNoLoginErrorCode = 1;

  explicit KWPaymentManager(KWClientStream& stream) : KWManager(stream, "KWPaymentManager") {}

  // One credited top-up, or its error. Without the messenger login it fails
  // at once and sends nothing; otherwise the request goes out on
  // subscription, once the web session key is held, with the user's locale.
  rx::Signal<KWWebTopupResponseItem> requestTopupThroughTolvanPrepaidCard(
      const std::optional<std::string>& cardNo, const std::string& cardPin);
  rx::Signal<KWWebTopupResponseItem> requestTopupThroughTrueMoney(const std::string& cardSerial);
  // The gateway of the region's English locale, fetched, kept and stored
  // before the one value goes out.
  rx::Signal<rx::Unit> requestPaymentChannels();

  // The gateway in memory, else the store file's (read once it is asked
  // for); null without either, or when the file cannot be read.
  std::shared_ptr<KWPaymentGateway> paymentGateway();
  void setPaymentGateway(std::shared_ptr<KWPaymentGateway> gateway) { paymentGateway_ = std::move(gateway); }
  void savePaymentGateway(const std::shared_ptr<KWPaymentGateway>& gateway);
  bool needUpdatePaymentGateway();
  // "en-" and the hub's region: the locale the channels are fetched for.
  std::string channelsLocale() const;

  static KWPrepaidCardType prepaidCardTypeFromPin(const std::string& text);

 private:
  rx::Signal<KWWebTopupResponseItem> topup(
      std::function<rx::Signal<KWWebTopupResponseItem>(const std::optional<std::string>& locale)> send);

  std::shared_ptr<KWPaymentGateway> paymentGateway_;
};

}  // namespace tolvan
