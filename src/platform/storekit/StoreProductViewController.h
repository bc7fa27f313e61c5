#pragma once
// The store's product page: shows one item and reports when the user is done
// with it. The presenter dismisses it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Error.h"
#include "platform/ui/Forward.h"
#include "platform/ui/ViewController.h"

namespace platform::storekit {

// The key of the item id in loadProduct's parameters.
extern const char* const StoreProductParameterITunesItemIdentifier;
extern const char* const SKErrorDomain;

class StoreProductViewController;

class StoreProductViewControllerDelegate {
 public:
  virtual ~StoreProductViewControllerDelegate() = default;
  virtual void productViewControllerDidFinish(StoreProductViewController& controller) = 0;
};

class StoreProductViewController : public ui::ViewController {
 public:
  using LoadCompletion = std::function<void(bool loaded, std::optional<Error> error)>;

  static std::shared_ptr<StoreProductViewController> make();
  std::string className() const override { return "SKStoreProductViewController"; }

  void setDelegate(std::weak_ptr<StoreProductViewControllerDelegate> delegate) {
    delegate_ = std::move(delegate);
  }
  std::shared_ptr<StoreProductViewControllerDelegate> delegate() const { return delegate_.lock(); }

  // Records the item to show; the completion (optional) runs on the next
  // turn of the main loop.
  void loadProduct(const std::map<std::string, int64_t>& parameters, LoadCompletion completion = {});
  std::optional<int64_t> itemIdentifier() const { return itemIdentifier_; }

  // The close button (the view is loaded first).
  ui::Button& closeButton();

  void viewDidLoad() override;

 private:
  void finish();

  std::weak_ptr<StoreProductViewControllerDelegate> delegate_;
  std::optional<int64_t> itemIdentifier_;
  std::shared_ptr<ui::Button> closeButton_;
  std::shared_ptr<ui::Label> itemLabel_;
};

}  // namespace platform::storekit
