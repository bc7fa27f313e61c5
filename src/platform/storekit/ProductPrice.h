#pragma once
// A price as the store shows it: exact decimal text ("4.99") in the currency
// and form of its price locale ("en_US" gives "$4.99", "vi_VN" "4,99 ₫").

#include <string>
#include <string_view>

namespace platform::storekit {

// Digits with at most one inner point, at most 24 characters.
bool isDecimalPrice(std::string_view price);
// Empty for a price that is no decimal text or a locale ICU cannot format.
std::string localizedPrice(std::string_view price, std::string_view priceLocale);

}  // namespace platform::storekit
