#include "ui/views/KWAlertViewValue.h"

#include "ui/language/KWLanguage.h"

namespace tolvan {

KWAlertViewValue KWAlertViewValue::ok() {
  return {localizedPhraseForKey("ky_bt_ok"), OkType};
}
KWAlertViewValue KWAlertViewValue::cancel() {
  return {localizedPhraseForKey("ky_bt_cancel"), CancelType};
}

}  // namespace tolvan
