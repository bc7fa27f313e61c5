// The calling-code service: the device's country, the featured list, and
// items that fill their calling code and name on first read.
#include "account/signup/KWCountryPhoneService.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tolvan {
namespace {

TEST(KWCountryPhoneService, TheDevicesCountryComesFromItsLocaleElseSingapore) {
  const std::pair<const char*, const char*> cases[] = {
      {"en_SG.UTF-8", "SG"}, {"vi_vn", "VN"}, {"th_TH@calendar", "TH"},
      {"en", "SG"},          {"C", "SG"},     {"", "SG"}};
  for (const auto& [locale, country] : cases)
    EXPECT_EQ(KWCountryPhoneService::countryCodeOfLocale(locale), country) << locale;
}

TEST(KWCountryPhoneService, TheFullListIsByNameAndTheFeaturedOnesAreTheSameItemsInTheirOrder) {
  auto& service = KWCountryPhoneService::sharedInstance();
  const auto& all = service.itemsSortedByName();
  ASSERT_GT(all.size(), 200u);
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const auto& a, const auto& b) {
    return a->localizedName() < b->localizedName();
  }));
  // Built once while the language stays.
  EXPECT_EQ(&service.itemsSortedByName(), &all);
  EXPECT_EQ(service.itemsSortedByName().front(), all.front());

  const auto featured = service.mainItemsSortedByName();
  std::vector<std::string> codes;
  for (const auto& item : featured) {
    codes.push_back(item->countryCode());
    EXPECT_NE(std::find(all.begin(), all.end(), item), all.end()) << item->countryCode();
  }
  EXPECT_EQ(codes, KWCountryPhoneService::featuredCountries());
}

TEST(KWCountryPhoneService, AnItemWithOnlyItsRegionFillsCodeAndNameOnFirstRead) {
  auto my = KWCountryPhoneCodeItem::withCountryCode("MY");
  EXPECT_EQ(my.callingCode(), "60");
  EXPECT_EQ(my.localizedName(), "Malaysia");
  my.setCallingCode("600");  // a set value stays
  EXPECT_EQ(my.callingCode(), "600");
  // A region the library does not know has no calling code.
  EXPECT_EQ(KWCountryPhoneCodeItem::withCountryCode("ZZ").callingCode(), "");
  EXPECT_EQ(KWCountryPhoneService::displayNameForRegion("VN", "vi"), "Việt Nam");
}

}  // namespace
}  // namespace tolvan
