#pragma once
// The store's payment sheet: the product's title and price over the dimmed
// app, with Buy and Cancel. Each button dismisses the sheet and then gives
// its answer once.

#include <functional>
#include <memory>

#include "platform/storekit/PaymentSheet.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ViewController.h"

namespace platform::storekit {

class PaymentSheetViewController : public ui::ViewController {
 public:
  static constexpr const char* kBuyID = "PaymentSheet.buy";
  static constexpr const char* kCancelID = "PaymentSheet.cancel";

  PaymentSheetViewController(Product product, std::function<void(PaymentSheetAnswer)> answer);
  std::string className() const override { return "SKPaymentSheet"; }
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

 private:
  void answer(PaymentSheetAnswer::Kind kind);

  Product product_;
  std::function<void(PaymentSheetAnswer)> answer_;
  std::shared_ptr<ui::View> panel_;
  std::shared_ptr<ui::Button> buy_;
  std::shared_ptr<ui::Button> cancel_;
  std::vector<std::shared_ptr<ui::View>> rows_;
};

}  // namespace platform::storekit
