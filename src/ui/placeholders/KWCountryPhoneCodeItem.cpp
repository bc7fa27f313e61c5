/*
 * Builds a country item by asking libphonenumber for the region's calling code.
 */
#include "ui/placeholders/KWCountryPhoneCodeItem.h"

#include <phonenumbers/phonenumberutil.h>

namespace tolvan {

KWCountryPhoneCodeItem KWCountryPhoneCodeItem::withCountryCode(const std::string& countryCode) {
  KWCountryPhoneCodeItem item;
  item.countryCode = countryCode;
  const int code = i18n::phonenumbers::PhoneNumberUtil::GetInstance()->GetCountryCodeForRegion(countryCode);
  // The library returns 0 for an unknown region; "SG" returns 65, stored as "65".
  if (code > 0) item.callingCode = std::to_string(code);
  return item;
}

}  // namespace tolvan
