/*
 * Builds the country lists of the sign-up screens by joining region and calling codes from the
 * phone-number library with names from ICU. The full list is built on demand and cached with the
 * language it was built for, and the featured list is picked out of it. The cache has no lock, so
 * the list calls must stay on one thread.
 */
#include "account/signup/KWCountryPhoneService.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <mutex>
#include <set>

#include <phonenumbers/phonenumberutil.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "ui/language/KWLanguage.h"

namespace tolvan {
namespace {

using i18n::phonenumbers::PhoneNumberUtil;

std::string upper(std::string text) {
  // std::toupper is undefined for negative values, which a plain char may hold; hence the cast.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

const std::vector<std::string>& KWCountryPhoneService::featuredCountries() {
  static const std::vector<std::string> featured = {"SG", "MY", "TW", "HK", "MO", "TH", "VN", "PH", "ID"};
  return featured;
}

KWCountryPhoneService& KWCountryPhoneService::sharedInstance() {
  // Made once, whichever thread asks first.
  static KWCountryPhoneService* instance = new KWCountryPhoneService();
  return *instance;
}

std::vector<std::string> KWCountryPhoneService::supportedCountries() const {
  std::set<std::string> regions;
  PhoneNumberUtil::GetInstance()->GetSupportedRegions(&regions);
  return {regions.begin(), regions.end()};
}

std::string KWCountryPhoneService::callingCodeForCountry(const std::string& region) const {
  // The library answers 0 for an unknown region, which becomes empty text here and not "0".
  const int code = PhoneNumberUtil::GetInstance()->GetCountryCodeForRegion(region);
  return code > 0 ? std::to_string(code) : std::string();
}

std::string KWCountryPhoneService::appLanguageCode() {
  auto language = KWLanguage::sharedInstance();
  return language && !language->currentLanguageCode().empty() ? language->currentLanguageCode() : "en";
}

std::string KWCountryPhoneService::displayNameForRegion(const std::string& region,
                                                        const std::string& languageCode) {
  // "zh-Hant" -> "zh_Hant": ICU's spelling of the app's language codes.
  std::string id = languageCode;
  std::replace(id.begin(), id.end(), '-', '_');
  const icu::Locale display(id.c_str());
  // "und" is the undefined language: only the region part matters, as in "und_SG".
  const icu::Locale place(("und_" + region).c_str());
  icu::UnicodeString name;
  place.getDisplayCountry(display, name);
  std::string out;
  name.toUTF8String(out);
  return out.empty() ? region : out;
}

const KWCountryPhoneService::Items& KWCountryPhoneService::itemsSortedByName() {
  const std::string language = appLanguageCode();
  // After a language change the same vector is refilled, so a reference kept by a caller shows the
  // new list, while iterators into the old one are no longer valid.
  if (built_ && language == languageCode_) return items_;
  languageCode_ = language;
  Items items;
  for (const auto& region : supportedCountries()) {
    auto item = std::make_shared<KWCountryPhoneCodeItem>(region);
    // Set here so that the sort below compares names of one language; the calling code is left to
    // its first read.
    item->setLocalizedName(displayNameForRegion(region, language));
    items.push_back(std::move(item));
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return a->localizedName() < b->localizedName(); });
  items_ = std::move(items);
  built_ = true;
  return items_;
}

KWCountryPhoneService::Items KWCountryPhoneService::mainItemsSortedByName() {
  const Items& all = itemsSortedByName();
  Items out;
  // The outer loop runs over the featured codes, which gives their order; a code missing from the
  // full list adds nothing.
  for (const auto& code : featuredCountries())
    for (const auto& item : all)
      if (item->countryCode() == code) out.push_back(item);
  return out;
}

std::string KWCountryPhoneService::countryCodeOfLocale(std::string_view posixLocale) {
  const auto stop = posixLocale.find_first_of(".@");
  std::string_view name = posixLocale.substr(0, stop);
  const auto underscore = name.find('_');
  // A trailing underscore counts as no region: for "en_" the position 2 + 1 reaches the size 3.
  if (underscore == std::string_view::npos || underscore + 1 >= name.size()) return "SG";
  return upper(std::string(name.substr(underscore + 1)));
}

std::string KWCountryPhoneService::defaultCountryCode() const {
  // The device's region: the locale the system formats with, not the app
  // language.
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first variable that is set and not empty decides, even when it names no region: LC_ALL
    // "C" gives "SG" although LANG may be "vi_VN.UTF-8".
    if (value && *value) return countryCodeOfLocale(value);
  }
  return "SG";
}

}  // namespace tolvan
