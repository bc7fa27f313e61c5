/*
 * Finds the screen to present on, hands the answer callback to a new sheet, and presents it there
 * with animation.
 */
#include "platform/storekit/WindowPaymentSheet.h"

#include "platform/storekit/PaymentSheetViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace platform::storekit {

void WindowPaymentSheet::present(const Product& product, std::function<void(PaymentSheetAnswer)> answer) {
  auto* window = ui::Application::shared().keyWindow();
  std::shared_ptr<ui::ViewController> top = window ? window->rootViewController() : nullptr;
  // The walk stops below a screen that is being dismissed, so the sheet isn't put on one that is
  // leaving.
  while (top && top->presentedViewController() && !top->presentedViewController()->isBeingDismissed())
    top = top->presentedViewController();
  // This answer arrives synchronously, before present returns.
  if (!top || top->isBeingPresented()) return answer({PaymentSheetAnswer::Kind::cancel, std::nullopt});
  auto sheet = std::make_shared<PaymentSheetViewController>(product, std::move(answer));
  sheet->setModalPresentationStyle(ui::ModalPresentationStyle::OverFullScreen);
  top->presentViewController(sheet, true);
}

}  // namespace platform::storekit
