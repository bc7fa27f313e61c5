/*
 * Hands the picked country to the delegate, then leaves the screen.
 */
#include "ui/placeholders/KWCallingCodeViewController.h"

#include "platform/ui/NavigationController.h"

namespace tolvan {

void KWCallingCodeViewController::select(const KWCountryPhoneCodeItem& item) {
  // Keeps this object alive if the delegate drops its last owner.
  auto keep = shared_from_this();
  if (auto d = delegate_.lock()) d->callingCodeVCDidSelectCallingCode(*this, item);
  if (auto* nav = navigationController()) nav->popViewController(true);
}

}  // namespace tolvan
