#pragma once
// The calling-code service: the countries a mobile number may belong to and
// their calling codes (from the phone-number library, the only place that
// asks it), their names in the app's language, the featured countries of
// the country picker, and the device's own country. One per process; main
// loop only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "account/signup/KWCountryPhoneCodeItem.h"

namespace tolvan {

class KWCountryPhoneService {
 public:
  using Items = std::vector<std::shared_ptr<KWCountryPhoneCodeItem>>;
  // The picker's featured countries, in this order.
  static const std::vector<std::string>& featuredCountries();

  static KWCountryPhoneService& sharedInstance();

  // Upper-case region codes, in the library's order.
  std::vector<std::string> supportedCountries() const;
  // Every supported country by name (plain byte order of the names in the
  // app's language); the same list until the app language changes.
  const Items& itemsSortedByName();
  // The featured countries the library supports, in the featured order;
  // the same objects as in the full list.
  Items mainItemsSortedByName();
  // The device's country, else "SG".
  std::string defaultCountryCode() const;
  // Digits without "+"; empty for a region the library does not know.
  std::string callingCodeForCountry(const std::string& region) const;

  // The region of a POSIX locale name ("en_SG.UTF-8" -> "SG"), upper case;
  // "SG" when it has none.
  static std::string countryCodeOfLocale(std::string_view posixLocale);
  // The region's name in a language ("zh-Hant", "vi", ...); the region code
  // itself when the locale data has no name for it.
  static std::string displayNameForRegion(const std::string& region, const std::string& languageCode);
  static std::string appLanguageCode();

 private:
  Items items_;
  std::string languageCode_;
  bool built_ = false;
};

}  // namespace tolvan
