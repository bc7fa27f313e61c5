/*
 * Compares whole outputs, so each case checks both that a secret disappears and that the text
 * around it survives unchanged. The tests go from deciding on a bare name, to masking inside text,
 * to masking inside parsed JSON, and end with long, unterminated and very deep input. They share
 * no state and can run in any order.
 */
#include "platform/foundation/Redaction.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

// Case and separators don't matter: session_key, Session-Key and sessionKey all count as secret.
TEST(RedactionTest, SecretNames) {
  for (const char* name :
       {"session_key", "Session-Key",   "sessionKey",   "SESSION_TOKEN", "access_token", "X-CSRFToken",
        "csrftoken",   "password",      "new_password", "Password",      "pwd",          "Cookie",
        "Set-Cookie",  "cookies",       "stream_key",   "streamKey",     "api_key",      "apiKey",
        "otp",         "otpCode",       "code",         "sso_key",       "sso_session",  "mox_token",
        "App-Token",   "Authorization", "key",          "client_secret", "captcha",      "Captcha-Code",
        "sk"})
    EXPECT_TRUE(isSecretName(name)) << name;
  // Near misses that a plain substring match would get wrong: keyword contains key, author begins
  // like Authorization, and token_id contains token.
  for (const char* name : {"", "type", "lang", "tabKey", "scheduleKey", "keyword", "author", "author_uid",
                           "signature", "mobileCountryCode", "token_id", "user_id", "url"})
    EXPECT_FALSE(isSecretName(name)) << name;
}

TEST(RedactionTest, MasksSecretsInTextForms) {
  // The same name can be masked or kept depending on its form: code=Zx9_Q is masked, while "error
  // code: 5" and "code":200 stay. A Cookie header loses the rest of its line, but an inline
  // "token: abc def" loses just abc. Quotes stay around a masked string, whereas a bare number
  // such as 123456 is replaced without adding any. An empty value stays empty.
  const std::pair<const char*, const char*> cases[] = {
      // URL query strings and forms
      {"GET https://api.tolvan.test/api/x?app_id=10001&session_key=abc123&lang=en",
       "GET https://api.tolvan.test/api/x?app_id=10001&session_key=<redacted>&lang=en"},
      {"zub://authorize?code=Zx9_Q&version=12", "zub://authorize?code=<redacted>&version=12"},
      {"password=hunter2&username=bob", "password=<redacted>&username=bob"},
      {"otpCode=123456", "otpCode=<redacted>"},
      {"receipt=eyJpbl9hcHAi%2B&transaction_id=1000000001&app_id=10042",
       "receipt=<redacted>&transaction_id=<redacted>&app_id=10042"},
      // the lucky draw's session key
      {"GET https://luckydraw.sg.tolvan.test/service/luckydraw/?region=SG&sk=session-0-4&tid=1000",
       "GET https://luckydraw.sg.tolvan.test/service/luckydraw/?region=SG&sk=<redacted>&tid=1000"},
      {"region=SG&game=puzzlenight&sk=abc", "region=SG&game=puzzlenight&sk=<redacted>"},
      {"https://www.tolvan.test/assist/7?zubsn=VHZBczFzdDlLcTEwMDAx&hb=true",
       "https://www.tolvan.test/assist/7?zubsn=<redacted>&hb=true"},
      {"task=5&desk=2", "task=5&desk=2"},
      {"url=http%3A%2F%2Fx%3Ftoken%3Dsecret%26a%3D1", "url=http%3A%2F%2Fx%3Ftoken%3D<redacted>%26a%3D1"},
      {"next?access_token=t#frag", "next?access_token=<redacted>#frag"},
      {"empty=&token=", "empty=&token="},
      // headers
      {"Authorization: Bearer eyJhbGciOi.abc\nAccept: */*", "Authorization: <redacted>\nAccept: */*"},
      {"Cookie: csrftoken=a1; sessionid=b2\r\nHost: h", "Cookie: <redacted>\r\nHost: h"},
      {"  Session-Key: s3cr3t value", "  Session-Key: <redacted>"},
      {"X-CSRFToken:abc", "X-CSRFToken:<redacted>"},
      {"sent with Bearer abc.def to server", "sent with Bearer <redacted> to server"},
      {"proxy answered Basic dXNlcjpwYXNz", "proxy answered Basic <redacted>"},
      {"basic info only", "basic info only"},
      // inline "name: value" and cookie pairs
      {"login failed, token: abc def", "login failed, token: <redacted> def"},
      {"cookies a=1; csrftoken=xyz; lang=en", "cookies a=1; csrftoken=<redacted>; lang=en"},
      // JSON text
      {R"({"session_key":"abc","uid":5,"password": "p\"w","otp":123456})",
       R"({"session_key":"<redacted>","uid":5,"password": "<redacted>","otp":<redacted>})"},
      {R"({"stream_key":{"a":[1,"}"]},"n":1})", R"({"stream_key":<redacted>,"n":1})"},
      {R"({'api_key': 'k'})", R"({'api_key': '<redacted>'})"},
      // what must stay
      {"error code: 5", "error code: 5"},
      {R"({"code":200,"msg":"ok"})", R"({"code":200,"msg":"ok"})"},
      {"https://cdn.tolvan.test/zub/v.json", "https://cdn.tolvan.test/zub/v.json"},
      {"key=", "key="},
      {"a plain line without secrets", "a plain line without secrets"},
      {"token", "token"},
      {"", ""},
  };
  for (auto [in, expected] : cases) EXPECT_EQ(redact(in), expected) << in;
}

TEST(RedactionTest, MasksSecretMembersOfJsonValues) {
  // Covers a secret nested in an object and in an array, a numeric code that must stay, and a
  // null, which has nothing to hide and stays null.
  const nlohmann::json in = {
      {"Session_Key", "abc"},
      {"nested", {{"token", 42}, {"list", {{{"password", "x"}}, "https://h/?sso_key=k&a=1"}}}},
      {"code", 404},
      {"otp", "123456"},
      {"cookie", nullptr},
      {"name", "bob"},
  };
  // The mask is a string whatever the type it replaces, so the number 42 becomes "<redacted>". A
  // string under a harmless name is still searched as text, hence the masked sso_key in the URL.
  const nlohmann::json expected = {
      {"Session_Key", "<redacted>"},
      {"nested",
       {{"token", "<redacted>"},
        {"list", {{{"password", "<redacted>"}}, "https://h/?sso_key=<redacted>&a=1"}}}},
      {"code", 404},
      {"otp", "<redacted>"},
      {"cookie", nullptr},
      {"name", "bob"},
  };
  EXPECT_EQ(redactJson(in), expected);
  // A bare string has no member name to judge, so the text rules alone apply.
  EXPECT_EQ(redactJson(nlohmann::json("password=p")), "password=<redacted>");
}

TEST(RedactionTest, LongAndHostileInputDoesNotCrash) {
  std::string big;
  // Gives 20000 * 9 = 180000 characters in which no bracket is ever closed.
  for (int i = 0; i < 20000; ++i) big += "token=\"{[";
  EXPECT_FALSE(redact(big).empty());
  EXPECT_EQ(redact("\"token"), "\"token");
  EXPECT_EQ(redact("token:\""), "token:\"");
  // An unterminated quoted value ends at the line break, so the next line stays readable.
  EXPECT_EQ(redact("token=\"unterminated\nnext"), "token=\"<redacted>\nnext");

  // A logged body nested far deeper than any stack could recurse through.
  nlohmann::json deep = nlohmann::json::object();
  // Builds the nesting through a moving pointer, without recursion. Each pass adds a password and
  // a child holding a note, so the innermost object has just the note.
  nlohmann::json* at = &deep;
  for (int i = 0; i < 100000; ++i) {
    (*at)["password"] = "p";
    (*at)["next"] = {{"note", "token=t"}};
    at = &(*at)["next"];
  }
  const nlohmann::json redacted = redactJson(deep);
  // Walks down in a loop because comparing whole values with == would recurse through the levels.
  const nlohmann::json* level = &redacted;
  int levels = 0, shown = 0;
  for (; level->contains("next"); level = &(*level)["next"], ++levels)
    shown += (*level)["password"] != kRedacted;
  // The full depth must survive: output cut short would also show no password.
  EXPECT_EQ(levels, 100000);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ((*level)["note"], "token=<redacted>");
}

}  // namespace
}  // namespace platform
