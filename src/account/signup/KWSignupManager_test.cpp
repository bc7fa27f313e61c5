// The sign-up's password rules and when a field is worth checking: pure
// functions of the text. The service's requests run against the devserver
// with the whole hub (app/KWSignupHub_test.cpp).
#include "account/signup/KWSignupManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tolvan {
namespace {

TEST(KWSignupManagerRules, ThePasswordRulesDecideInOrderWithTheirMask) {
  struct Case {
    const char* password;
    std::optional<std::string> username;
    int mask;  // 0: passes
  };
  const Case cases[] = {
      {"abcdefg", std::nullopt, 1},                 // 7 units
      {"abcdefgh12345678X", std::nullopt, 1},       // 17 units
      {"abcdefgh", std::nullopt, 32 | 2 | 8 | 16},  // lower case alone
      {"ABCDEFGH", std::nullopt, 32 | 4 | 8 | 16},
      {"12345678", std::nullopt, 32 | 2 | 4 | 16},
      {"abcd!@#?", std::nullopt, 32 | 2 | 8 | 16},  // "!", "@", "?" are no symbols
      {"abcd+$+$", std::nullopt, 0},                // plus and dollar are
      {"abcd1234", std::nullopt, 0},
      {"Abcdefgh", std::nullopt, 0},
      {"Abcd1234", std::string("Abcd1234"), 64},  // the name rule before the classes
      {"abcdefgh", std::string("abcdefgh"), 64},
      {"abcd1234", std::string("other"), 0},
      {"ab\xF0\x9F\x98\x80"
       "cd12",
       std::nullopt, 0},  // the emoji counts two units: 8 in all
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
       "a1",
       std::nullopt, 0},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
       "abcd1234",
       std::nullopt, 1},  // 18 units
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password);
    auto error = KWSignupManager::errorFromPassword(c.password, c.username);
    if (c.mask == 0) {
      EXPECT_FALSE(error) << error->describe();
      continue;
    }
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is("KWSignupManager", 3));
    const char* key = c.mask == 64 ? "passwordConstraints" : "passwordContraints";
    ASSERT_EQ(error->userInfo().size(), 1u) << error->userInfo().dump();
    EXPECT_EQ(error->userInfo().value(key, -1), c.mask) << error->userInfo().dump();
  }
}

TEST(KWSignupManagerRules, AFieldIsCheckedOnceLongEnough) {
  struct Case {
    const char* text;
    int field;
    bool check;
  };
  const Case cases[] = {
      {"123456789", 0, false},
      {"6591", 1, false},
      {"65912", 1, true},
      {"abcdefg", 2, false},
      {"abcdefgh", 2, true},
      {"", 3, true},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
       "a",
       2, false},
      {"", 7, true},
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
       "ab",
       2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " field " + std::to_string(c.field));
    EXPECT_EQ(KWSignupManager::shouldStartCheckingForText(c.text, c.field), c.check);
  }
}

}  // namespace
}  // namespace tolvan
