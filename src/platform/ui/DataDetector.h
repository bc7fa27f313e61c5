#pragma once
// Finds links and phone numbers in plain text, as the phone's data detector
// does for message texts: "http://", "https://" and "www." links up to the
// next space (trailing punctuation left out), and phone numbers of 7 to 15
// digits with an optional leading "+" and single separators (space, "-", ".",
// parentheses). Matches never overlap and come in text order.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TextRange.h"

namespace platform::ui {

struct DataDetectorMatch {
  enum class Type { Link, PhoneNumber };
  Type type;
  TextRange range;   // UTF-16 units of the text
  std::string text;  // the matched text
  std::string url;   // links: the absolute URL ("http://" added to "www." links)
};

std::vector<DataDetectorMatch> detectLinksAndPhoneNumbers(std::u16string_view text);

}  // namespace platform::ui
