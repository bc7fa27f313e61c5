#include "platform/storekit/StoreProductViewController.h"

#include "platform/foundation/PhraseLookup.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace platform::storekit {

namespace {

// "Item 7" in the user's words: the stand-in of the store's product page.
std::string itemText(int64_t identifier) {
  return phraseOr("ky_store_item", "Item") + " " + std::to_string(identifier);
}

}  // namespace

const char* const StoreProductParameterITunesItemIdentifier = "id";
const char* const SKErrorDomain = "SKErrorDomain";

std::shared_ptr<StoreProductViewController> StoreProductViewController::make() {
  return std::make_shared<StoreProductViewController>();
}

void StoreProductViewController::loadProduct(const std::map<std::string, int64_t>& parameters,
                                             LoadCompletion completion) {
  const auto it = parameters.find(StoreProductParameterITunesItemIdentifier);
  // An id must be present and above zero: 1234 loads, while 0 or an empty map does not and also
  // clears the item of an earlier call.
  const bool loaded = it != parameters.end() && it->second > 0;
  itemIdentifier_ = loaded ? std::optional<int64_t>(it->second) : std::nullopt;
  // Before viewDidLoad there is no label yet; the stored id fills it there.
  if (itemLabel_) itemLabel_->setText(loaded ? itemText(*itemIdentifier_) : std::string());
  if (!completion) return;
  // Posted even though the outcome is already known, so the caller is never called back from
  // inside loadProduct. The task holds no pointer to the page.
  RunLoop::main().post([completion = std::move(completion), loaded] {
    completion(loaded, loaded ? std::nullopt : std::optional<Error>(Error(SKErrorDomain, 0)));
  });
}

void StoreProductViewController::viewDidLoad() {
  setTitle("App Store");
  const auto bounds = view()->bounds();
  itemLabel_ = std::make_shared<ui::Label>(ui::Rect{16, 80, bounds.size.width - 32, 24});
  if (itemIdentifier_) itemLabel_->setText(itemText(*itemIdentifier_));
  view()->addSubview(itemLabel_);
  closeButton_ = ui::Button::make(ui::ButtonType::System);
  closeButton_->setTitle(phraseOr("ky_bt_done", "Done"));
  closeButton_->setFrame(ui::Rect{bounds.size.width - 76, 24, 60, 44});
  std::weak_ptr<ui::ViewController> weak = platform::weakSelf(this);
  closeButton_->addTarget(weak, ui::ControlEventTouchUpInside, [weak](ui::Control&) {
    if (auto self = weak.lock()) static_cast<StoreProductViewController&>(*self).finish();
  });
  view()->addSubview(closeButton_);
}

ui::Button& StoreProductViewController::closeButton() {
  // The button is made in viewDidLoad, so without this the dereference below would hit a null
  // pointer.
  loadViewIfNeeded();
  return *closeButton_;
}

void StoreProductViewController::finish() {
  if (auto delegate = delegate_.lock()) delegate->productViewControllerDidFinish(*this);
}

}  // namespace platform::storekit
