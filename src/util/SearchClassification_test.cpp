/*
 * Checks the classifiers on short texts at the edges of their rules, and the number parser under
 * two locales.
 */
#include "util/SearchClassification.h"

#include <gtest/gtest.h>

#include "util/DateFormatting.h"

namespace tolvan {
namespace {

TEST(SearchClassification, PatternsTable) {
  struct Case {
    const char* text;
    bool email, userId, phone, userName;
  };
  // Neighbouring rows differ by one step across a limit: five digits against four for a phone
  // number, a six-letter domain ending against seven for an e-mail address. Every row runs through
  // all four checks, so overlaps are pinned down too.
  const Case cases[] = {
      {"12345", false, true, true, false},       {"1234", false, true, false, false},
      {"+12345", false, false, true, false},     {"+1234", false, false, false, false},
      {"a@b.museum", true, false, false, false}, {"a@b.museums", false, false, false, false},
      {"123@b.co", true, false, false, false},   {"a1", false, false, false, true},
      {"A1", false, false, false, true},  // case-insensitive
      {"a", false, false, false, false},         {"1a", false, false, false, true},
      {"1a2", false, false, false, true},        {"a_b.c-d", false, false, false, true},
      {"a-", false, false, false, false},        {"a b", false, false, false, false},
      {"", false, false, false, false},
  };
  for (const auto& c : cases) {
    // The text is printed on failure, since the line number is the same for every row.
    EXPECT_EQ(isEmail(c.text), c.email) << c.text;
    EXPECT_EQ(isUserId(c.text), c.userId) << c.text;
    EXPECT_EQ(isPhoneNumber(c.text), c.phone) << c.text;
    EXPECT_EQ(isUserName(c.text), c.userName) << c.text;
  }
}

TEST(SearchClassification, SearchTypeEmailWinsThenUserId) {
  EXPECT_EQ(userSearchType("123456"), UserSearchType::UserId);
  EXPECT_EQ(userSearchType("123456@mail.com"), UserSearchType::Email);
  EXPECT_EQ(userSearchType("some name"), UserSearchType::UserName);
  EXPECT_EQ(userSearchType(""), UserSearchType::UserName);
}

TEST(SearchClassification, CharacterClassesByUnit) {
  EXPECT_TRUE(containsUppercaseLetter("abC"));
  EXPECT_FALSE(containsUppercaseLetter("abc1"));
  EXPECT_TRUE(containsLowercaseLetter("ABc"));
  EXPECT_TRUE(containsDigit("ab3"));
  EXPECT_TRUE(containsSymbol("a+b"));
  EXPECT_TRUE(containsSymbol("$5"));
  // "!" is punctuation in Unicode, not a symbol.
  EXPECT_FALSE(containsSymbol("ab1!"));
  // As a whole this character is a symbol, but in UTF-16 it is two surrogates, whose category none
  // of the four checks accepts.
  const char* emoji = "\U0001F600";
  EXPECT_FALSE(containsSymbol(emoji) || containsDigit(emoji) || containsUppercaseLetter(emoji) ||
               containsLowercaseLetter(emoji));
  EXPECT_FALSE(containsDigit(""));
}

TEST(SearchClassification, NumbersInTheFormattingLocale) {
  // The locale outlives a single call, so number() picks up each change, and the last line of the
  // test clears the setting for later tests. In German the point groups and the comma is the
  // decimal sign. 1234.5 is exact in binary, so plain equality holds.
  setFormattingLocale("en_US");
  EXPECT_EQ(number("1,234.5"), 1234.5);
  EXPECT_EQ(number("12x"), std::nullopt);
  EXPECT_EQ(number(""), std::nullopt);
  setFormattingLocale("de_DE");
  EXPECT_EQ(number("1.234,5"), 1234.5);
  setFormattingLocale(std::nullopt);
}

}  // namespace
}  // namespace tolvan
