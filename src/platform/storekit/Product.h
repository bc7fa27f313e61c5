#pragma once
// One product of the store as a products request answers it: the identifier,
// a title, the price as exact decimal text ("0.99") and the locale whose
// currency the price is in ("en_US").

#include <string>

namespace platform::storekit {

struct Product {
  std::string productIdentifier;
  std::string localizedTitle;
  std::string price;
  std::string priceLocale;
};

}  // namespace platform::storekit
