/*
 * Checks URL parsing, resolving and rebuilding, then the percent and form encoders that URLs rely
 * on. The URL tests read parts back through the accessors, change them through the setters and
 * compare the absolute text, so both the kept original text and the rebuilt text are covered. The
 * encoding tests compare exact output against literal strings and decode it again where the
 * encoding can be reversed. Each test builds its own values and shares no state with the others,
 * so they can run in any order.
 */
#include "platform/foundation/URL.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/PercentEncoding.h"

namespace platform {
namespace {

// The accessors and the absolute string differ on purpose: scheme() is lower-cased while the text
// keeps "HTTPS", and path() is decoded while percentEncodedPath() keeps "%20". The host keeps its
// capital letter, and rootString() leaves out the user and password.
TEST(URLTest, ParsesComponents) {
  const auto url = URL::parse("HTTPS://user:pw@Chat.tolvan.test:19600/a/b%20c;p?x=1&y=%26#frag");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->scheme(), "https");
  EXPECT_EQ(url->user(), "user");
  EXPECT_EQ(url->password(), "pw");
  EXPECT_EQ(url->host(), "Chat.tolvan.test");
  EXPECT_EQ(url->port(), 19600);
  EXPECT_EQ(url->percentEncodedPath(), "/a/b%20c;p");
  EXPECT_EQ(url->path(), "/a/b c;p");
  EXPECT_EQ(url->query(), "x=1&y=%26");
  EXPECT_EQ(url->fragment(), "frag");
  // Items are split before they are decoded, so "%26" comes back as the value "&" and does not
  // start a new item.
  EXPECT_EQ(url->queryValue("y"), "&");
  EXPECT_EQ(url->rootString(), "https://Chat.tolvan.test:19600");
  EXPECT_EQ(url->absoluteString(), "HTTPS://user:pw@Chat.tolvan.test:19600/a/b%20c;p?x=1&y=%26#frag");
  EXPECT_EQ(url->stringWithoutFragment(), "HTTPS://user:pw@Chat.tolvan.test:19600/a/b%20c;p?x=1&y=%26");
}

TEST(URLTest, AppSchemesOpaqueURLsAndEmptyParts) {
  const auto deep = URL::parse("zub://deeplink?type=open_url&url=http%3A%2F%2Fx");
  ASSERT_TRUE(deep);
  EXPECT_EQ(deep->host(), "deeplink");
  EXPECT_EQ(deep->queryValue("url"), "http://x");
  EXPECT_EQ(deep->absoluteString(), "zub://deeplink?type=open_url&url=http%3A%2F%2Fx");

  const auto bare = URL::parse("tolvan://");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->host(), "");

  const auto mail = URL::parse("mailto:a@b.c?subject=hi");
  ASSERT_TRUE(mail);
  EXPECT_TRUE(mail->isOpaque());
  EXPECT_EQ(mail->percentEncodedPath(), "a@b.c");
  EXPECT_EQ(mail->query(), "subject=hi");

  const auto noPort = URL::parse("https://h");
  ASSERT_TRUE(noPort);
  EXPECT_EQ(noPort->port(), std::nullopt);
  EXPECT_EQ(noPort->rootString(), "https://h");
  EXPECT_EQ(noPort->query(), std::nullopt);
  // A bare "?" or "#" gives an empty string, which is distinct from the nullopt of a URL without
  // one.
  EXPECT_EQ(URL::parse("https://h/?")->query(), "");
  EXPECT_EQ(URL::parse("https://h/#")->fragment(), "");
}

TEST(URLTest, RejectsWhatIsNotAURL) {
  // Covers missing or malformed schemes, spaces at the front, in the host and in the path, a
  // trailing newline, a port above 65535, a port that is not a number, missing hosts, and an
  // opaque URL with nothing after the colon.
  for (const char* bad :
       {"", "/relative", "h/path", "http://a b/", "http://h/a b", " http://h/", "http://h/\n",
        "http://h:99999/", "http://h:x/", "http://", "http:///x", "1http://h/", "about:"})
    EXPECT_FALSE(URL::parse(bad)) << bad;
}

TEST(URLTest, ResolvesReferencesAsRFC3986Says) {
  const auto base = URL::parse("http://a/b/c/d;p?q#f");
  ASSERT_TRUE(base);
  // References replace the last path segment: with base path "/b/c/d;p", "../g" starts from
  // "/b/c/", steps up to "/b/" and gives "/b/g". Extra ".." steps stop at the root. An empty
  // reference keeps the query but drops the fragment, and "//g" gains the path "/".
  const std::pair<const char*, const char*> cases[] = {
      {"g", "http://a/b/c/g"},      {"./g", "http://a/b/c/g"},      {"g/", "http://a/b/c/g/"},
      {"/g", "http://a/g"},         {"//g", "http://g/"},           {"?y", "http://a/b/c/d;p?y"},
      {"g?y", "http://a/b/c/g?y"},  {"#s", "http://a/b/c/d;p?q#s"}, {"g#s", "http://a/b/c/g#s"},
      {"", "http://a/b/c/d;p?q"},   {"..", "http://a/b/"},          {"../g", "http://a/b/g"},
      {"../../../g", "http://a/g"}, {"https://x/y", "https://x/y"},
  };
  for (auto [ref, expected] : cases) {
    const auto resolved = base->resolve(ref);
    ASSERT_TRUE(resolved) << ref;
    EXPECT_EQ(resolved->absoluteString(), expected) << ref;
  }
  EXPECT_FALSE(base->resolve("g h"));
}

TEST(URLTest, SettersRebuildTheText) {
  auto url = URL::parse("https://cdn.tolvan.test/zub/v.json?lang=vi#top");
  ASSERT_TRUE(url);
  url->setHost("127.0.0.1");
  url->setPort(4567);
  EXPECT_EQ(url->absoluteString(), "https://127.0.0.1:4567/zub/v.json?lang=vi#top");
  // "&", "=" and "+" inside a name or value must be escaped, or reading the items back would split
  // them differently. An item without a value is written without "=", which lets it return as
  // nullopt.
  url->setQueryItems({{"a b", "x&y=z+1"}, {"flag", std::nullopt}, {"é", "ü"}});
  EXPECT_EQ(url->query(), "a%20b=x%26y%3Dz%2B1&flag&%C3%A9=%C3%BC");
  EXPECT_EQ(url->queryItems(),
            (std::vector<URLQueryItem>{{"a b", "x&y=z+1"}, {"flag", std::nullopt}, {"é", "ü"}}));
  url->setFragment(std::nullopt);
  url->setPath("/a b/ü");
  EXPECT_EQ(url->absoluteString(),
            "https://127.0.0.1:4567/a%20b/%C3%BC?a%20b=x%26y%3Dz%2B1&flag&%C3%A9=%C3%BC");
  EXPECT_EQ(URL::parse(url->absoluteString())->path(), "/a b/ü");
  // An empty list must remove the "?" as well, not leave an empty query behind.
  url->setQueryItems({});
  url->setPort(std::nullopt);
  EXPECT_EQ(url->absoluteString(), "https://127.0.0.1/a%20b/%C3%BC");
  EXPECT_EQ(URL::make("wss", "chat.tolvan.test", 19600, "")->absoluteString(),
            "wss://chat.tolvan.test:19600/");
}

TEST(PercentEncodingTest, StandardSetsEscapeWhatTheyExclude) {
  // Holds the space, all ASCII punctuation, a letter of each case, a digit and a two-byte UTF-8
  // character, so a change to any set shows up in the output.
  const std::string all = " !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~aZ9é";
  struct Case {
    // Binding the CharacterSet("/") temporary to this reference in a braced initializer keeps it
    // alive as long as the array.
    const CharacterSet& set;
    const char* expected;
  };
  // The sets differ in a few characters: the path set escapes ";" and "?", the host set escapes
  // "/", "?" and "@" but leaves the square brackets. A custom set escapes whatever it does not
  // list, even letters, so "a" becomes "%61".
  const Case cases[] = {
      {CharacterSet::urlQueryAllowed(),
       "%20!%22%23$%25&'()*+,-./:;%3C=%3E?@%5B%5C%5D%5E_%60%7B%7C%7D~aZ9%C3%A9"},
      {CharacterSet::urlFragmentAllowed(),
       "%20!%22%23$%25&'()*+,-./:;%3C=%3E?@%5B%5C%5D%5E_%60%7B%7C%7D~aZ9%C3%A9"},
      {CharacterSet::urlPathAllowed(),
       "%20!%22%23$%25&'()*+,-./:%3B%3C=%3E%3F@%5B%5C%5D%5E_%60%7B%7C%7D~aZ9%C3%A9"},
      {CharacterSet::urlHostAllowed(),
       "%20!%22%23$%25&'()*+,-.%2F:;%3C=%3E%3F%40[%5C]%5E_%60%7B%7C%7D~aZ9%C3%A9"},
      {CharacterSet::alphanumerics(),
       "%20%21%22%23%24%25%26%27%28%29%2A%2B%2C%2D%2E%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%5F%60%7B%7C%7D%"
       "7EaZ9%C3%A9"},
      {CharacterSet("/"),
       "%20%21%22%23%24%25%26%27%28%29%2A%2B%2C%2D%2E/"
       "%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%5F%60%7B%7C%7D%7E%61%5A%39%C3%A9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(percentEncode(all, c.set), c.expected);
    EXPECT_EQ(percentDecode(c.expected), all);
  }
  EXPECT_TRUE(CharacterSet::alphanumerics().adding("-").contains('-'));
  EXPECT_FALSE(CharacterSet::urlQueryAllowed().removing("&").contains('&'));
}

TEST(PercentEncodingTest, DecodingRejectsMalformedEscapesAndBadUTF8) {
  EXPECT_EQ(percentDecode("a%2Fb%2fc+d"), "a/b/c+d");
  // Besides broken escapes, this has a lone lead byte, an overlong "/" (C0 AF), an encoded
  // surrogate (ED A0 80) and a byte that UTF-8 never uses (FF).
  for (const char* bad : {"%", "%4", "a%zz", "%C3", "%C0%AF", "%ED%A0%80", "%FF"})
    EXPECT_FALSE(percentDecode(bad)) << bad;
  // The byte variant skips the UTF-8 check. The explicit length 2 is needed because the expected
  // string contains a zero byte.
  EXPECT_EQ(percentDecodeBytes("%FF%00"), std::string("\xff\0", 2));
}

TEST(PercentEncodingTest, FormEncodingRoundTrips) {
  EXPECT_EQ(formEncode(FormPairs{{"q", "a b+c"}, {"k", ":/=,!$&'()*+;[]@#?%\n\r"}, {"u", "é"}, {"e", ""}}),
            "q=a+b%2Bc&k=%3A%2F%3D%2C%21%24%26%27%28%29%2A%2B%3B%5B%5D%40%23%3F%25%0A%0D&u=%C3%A9&e=");
  // Keys come out sorted because the JSON object stores them in order. True becomes "1", and the
  // array is joined with a space, which the form encoding writes as "+".
  const nlohmann::json params = {{"n", 42}, {"b", true}, {"s", "x y"}, {"a", {1, "t"}}, {"d", 1.5}};
  EXPECT_EQ(formEncode(params), "a=1+t&b=1&d=1.5&n=42&s=x+y");

  // A repeated name keeps its first position but takes the last value, so "lang" stays in front
  // with "en". Empty pieces between "&" are dropped, a malformed escape is kept as written, and
  // "=v" yields an empty name.
  const FormPairs decoded = formDecode("&lang=vi&a+b=c%20d+e&flag&lang=en&bad=%zz&&=v");
  EXPECT_EQ(decoded, (FormPairs{{"lang", "en"}, {"a b", "c d e"}, {"flag", ""}, {"bad", "%zz"}, {"", "v"}}));
  EXPECT_EQ(formDecodeObject("x=1&y=%C3%A9"), (nlohmann::json{{"x", "1"}, {"y", "é"}}));
  EXPECT_TRUE(formDecode("").empty());
}

}  // namespace
}  // namespace platform
