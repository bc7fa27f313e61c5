#pragma once
// The sheet on which the person answers a payment: buy or cancel. Tests put
// a scripted sheet in its place, which may also fail a payment or defer it
// (waiting for someone else's approval).

#include <functional>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/storekit/Product.h"

namespace platform::storekit {

struct PaymentSheetAnswer {
  enum class Kind { buy, cancel, fail, defer };
  Kind kind = Kind::cancel;
  std::optional<Error> error;  // for `fail`
};

class PaymentSheet {
 public:
  virtual ~PaymentSheet() = default;
  // `answer` is called once.
  virtual void present(const Product& product, std::function<void(PaymentSheetAnswer)> answer) = 0;
};

}  // namespace platform::storekit
