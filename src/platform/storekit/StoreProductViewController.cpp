#include "platform/storekit/StoreProductViewController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace platform::storekit {

const char* const StoreProductParameterITunesItemIdentifier = "id";
const char* const SKErrorDomain = "SKErrorDomain";

std::shared_ptr<StoreProductViewController> StoreProductViewController::make() {
  return std::make_shared<StoreProductViewController>();
}

void StoreProductViewController::loadProduct(const std::map<std::string, int64_t>& parameters,
                                             LoadCompletion completion) {
  const auto it = parameters.find(StoreProductParameterITunesItemIdentifier);
  const bool loaded = it != parameters.end() && it->second > 0;
  itemIdentifier_ = loaded ? std::optional<int64_t>(it->second) : std::nullopt;
  if (itemLabel_) itemLabel_->setText(loaded ? "Item " + std::to_string(*itemIdentifier_) : std::string());
  if (!completion) return;
  RunLoop::main().post([completion = std::move(completion), loaded] {
    completion(loaded, loaded ? std::nullopt : std::optional<Error>(Error(SKErrorDomain, 0)));
  });
}

void StoreProductViewController::viewDidLoad() {
  setTitle("App Store");
  const auto bounds = view()->bounds();
  itemLabel_ = std::make_shared<ui::Label>(ui::Rect{16, 80, bounds.size.width - 32, 24});
  if (itemIdentifier_) itemLabel_->setText("Item " + std::to_string(*itemIdentifier_));
  view()->addSubview(itemLabel_);
  closeButton_ = ui::Button::make(ui::ButtonType::System);
  closeButton_->setTitle("Done");
  closeButton_->setFrame(ui::Rect{bounds.size.width - 76, 24, 60, 44});
  std::weak_ptr<ui::ViewController> weak = weak_from_this();
  closeButton_->addTarget(weak, ui::ControlEventTouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) static_cast<StoreProductViewController&>(*self).finish();
  });
  view()->addSubview(closeButton_);
}

ui::Button& StoreProductViewController::closeButton() {
  loadViewIfNeeded();
  return *closeButton_;
}

void StoreProductViewController::finish() {
  if (auto delegate = delegate_.lock()) delegate->productViewControllerDidFinish(*this);
}

}  // namespace platform::storekit
