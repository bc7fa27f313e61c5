#pragma once
// What the user typed into the user search or the login screen: a numeric
// user id, an e-mail address or a user name; and which character classes a
// new password holds. Pure functions of the text.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tolvan {

bool isEmail(std::string_view text);        // top-level domain of 2 to 6 letters
bool isUserId(std::string_view text);       // digits only
bool isPhoneNumber(std::string_view text);  // optional "+", then 5 or more digits
bool isUserName(std::string_view text);     // case-insensitive, see the pattern

enum class UserSearchType : unsigned { UserId = 0, UserName = 1, Email = 2 };
// E-mail wins over user id; anything else is a user name.
UserSearchType userSearchType(std::string_view text);

// The text read as a decimal number in the formatting locale (its grouping
// separators allowed); nullopt when it is not one.
std::optional<double> number(std::string_view text);

// Each looks at the UTF-16 units one by one (so a character outside the basic
// plane counts as none of them).
bool containsUppercaseLetter(std::string_view text);
bool containsLowercaseLetter(std::string_view text);
bool containsDigit(std::string_view text);
bool containsSymbol(std::string_view text);  // maths, currency, modifier and other symbols

}  // namespace tolvan
