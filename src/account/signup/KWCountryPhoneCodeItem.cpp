/*
 * Answers an item's calling code and name from optionals that the const getters fill through the
 * calling-code service, so reading an item may change it.
 */
#include "account/signup/KWCountryPhoneCodeItem.h"

#include <nlohmann/json.hpp>

#include "account/signup/KWCountryPhoneService.h"

namespace tolvan {

const std::string& KWCountryPhoneCodeItem::callingCode() const {
  // An empty answer is stored as well, so an unknown region is looked up only once.
  if (!callingCode_)
    callingCode_ = KWCountryPhoneService::sharedInstance().callingCodeForCountry(countryCode_);
  return *callingCode_;
}

const std::string& KWCountryPhoneCodeItem::localizedName() const {
  if (!localizedName_)
    localizedName_ =
        KWCountryPhoneService::displayNameForRegion(countryCode_, KWCountryPhoneService::appLanguageCode());
  return *localizedName_;
}

std::string KWCountryPhoneCodeItem::description() const {
  // Goes through the getters, so describing an item fills both values.
  const nlohmann::json d = {
      {"countryCode", countryCode_}, {"callingCode", callingCode()}, {"localizedName", localizedName()}};
  return "KWCountryPhoneCodeItem " + d.dump();
}

}  // namespace tolvan
