// The region screen's names of the seven regions.
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "settings/KWSettingsManager.h"
#include "ui/language/KWLanguage.h"
#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

// The name ICU gives the country in the language; empty when it only knows
// the code.
std::string localeCountryName(const std::string& country, const std::string& languageCode) {
  UErrorCode status = U_ZERO_ERROR;
  // A tag ICU cannot parse sets a failure status; English then stands in, so the name lookup has a
  // valid locale to work with.
  icu::Locale language = icu::Locale::forLanguageTag(languageCode, status);
  if (U_FAILURE(status)) language = icu::Locale::getEnglish();
  icu::UnicodeString name;
  // The language part is left empty, as only the country of this locale is asked for.
  icu::Locale("", country.c_str()).getDisplayCountry(language, name);
  std::string out;
  name.toUTF8String(out);
  return out == country ? std::string() : out;
}

}  // namespace

const std::vector<std::string>& KWSettingsManager::zubCountryCodes() {
  // This order is lost in the map that countryCodeToDisplayName returns, which is sorted by code
  // and starts with ID. A caller that needs the fixed order must walk this list.
  static const std::vector<std::string> codes{"SG", "MY", "TW", "VN", "TH", "ID", "PH"};
  return codes;
}

std::map<std::string, std::string> KWSettingsManager::countryCodeToDisplayName(
    const std::string& languageCode) {
  static const std::map<std::string, std::string> phrases{
      {"TW", "ky_text_region_tw_hk_mo"}, {"VN", "ky_text_region_vn"}, {"TH", "ky_text_region_th"}};
  static const std::map<std::string, std::string> english{
      {"SG", "Singapore"}, {"MY", "Malaysia"}, {"ID", "Indonesia"}, {"PH", "Philippines"}};
  std::map<std::string, std::string> names;
  for (const auto& code : zubCountryCodes()) {
    if (auto phrase = phrases.find(code); phrase != phrases.end()) {
      // languageCode plays no part here: the phrase lookup gets the key alone.
      names[code] = localizedPhrase(phrase->second);
      continue;
    }
    auto name = localeCountryName(code, languageCode);
    // The two tables together cover all seven codes, so at() finds its entry. A code added to
    // zubCountryCodes() needs a row in one of them, or at() can throw.
    names[code] = name.empty() ? english.at(code) : name;
  }
  return names;
}

std::map<std::string, std::string> KWSettingsManager::countryCodeToDisplayName() {
  auto language = KWLanguage::sharedInstance();
  return countryCodeToDisplayName(language ? language->currentLanguageCode() : std::string("en"));
}

}  // namespace tolvan
