#pragma once
// Stand-in of the account screens' calling-code picker until the sign-up
// part builds it. Its delegate hears the chosen country.

#include <memory>

#include "ui/placeholders/KWCountryPhoneCodeItem.h"
#include "ui/placeholders/KWPlaceholderViewController.h"

namespace tolvan {

class KWCallingCodeViewController;

class KWCallingCodeViewControllerDelegate {
 public:
  virtual ~KWCallingCodeViewControllerDelegate() = default;
  virtual void callingCodeVCDidSelectCallingCode(KWCallingCodeViewController& vc,
                                                 const KWCountryPhoneCodeItem& item) = 0;
};

class KWCallingCodeViewController : public KWPlaceholderViewController {
 public:
  KWCallingCodeViewController()
      : KWPlaceholderViewController("KWCallingCodeViewController", "Country Code") {}
  void setDelegate(std::weak_ptr<KWCallingCodeViewControllerDelegate> d) { delegate_ = std::move(d); }
  // What the real list does on a tap: tell the delegate, then go back.
  void select(const KWCountryPhoneCodeItem& item);

 private:
  std::weak_ptr<KWCallingCodeViewControllerDelegate> delegate_;
};

}  // namespace tolvan
