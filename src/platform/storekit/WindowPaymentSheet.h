#pragma once
// The payment sheet as the person sees it: PaymentSheetViewController over
// whatever the key window shows on top. Without a window (or while another
// screen is being presented) the payment is cancelled.

#include "platform/storekit/PaymentSheet.h"

namespace platform::storekit {

class WindowPaymentSheet : public PaymentSheet {
 public:
  void present(const Product& product, std::function<void(PaymentSheetAnswer)> answer) override;
};

}  // namespace platform::storekit
