/*
 * Builds the two standard alert buttons by pairing a phrase in the caller's language with a fixed
 * type.
 */
#include "ui/views/KWAlertViewValue.h"

#include "ui/language/KWLanguage.h"

namespace tolvan {

KWAlertViewValue KWAlertViewValue::ok(KWLanguage& language) {
  return {language.localizedPhrase("ky_bt_ok"), OkType};
}
KWAlertViewValue KWAlertViewValue::cancel(KWLanguage& language) {
  return {language.localizedPhrase("ky_bt_cancel"), CancelType};
}

}  // namespace tolvan
