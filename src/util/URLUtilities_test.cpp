/*
 * Checks the URL helpers by comparing their results with exact text or JSON, and the directory
 * listing against real files in a temporary directory. Test URLs are parsed through u, except
 * where a function takes plain text. The first-party word is shared by the whole process, so the
 * test that changes it also puts it back.
 */
#include "util/URLUtilities.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/testing/PlatformTest.h"

namespace tolvan {
namespace {

using nlohmann::json;
using platform::URL;

URL u(std::string_view text) {
  auto url = URL::parse(text);
  EXPECT_TRUE(url) << text;
  return *url;
}

TEST(URLUtilities, RootAndFragments) {
  // Path, query and fragment all go, while the port stays because the URL spells it out.
  EXPECT_EQ(rootURL(u("https://h:8080/a?b#c"))->absoluteString(), "https://h:8080");
  EXPECT_EQ(rootURL(u("https://h/a"))->absoluteString(), "https://h");
  EXPECT_EQ(URLByRemovingFragment(u("https://h/a?b#c")).absoluteString(), "https://h/a?b");
  EXPECT_TRUE(isEqualWithoutFragmentToURL(u("https://h/a#x"), u("https://h/a#y")));
  EXPECT_FALSE(isEqualWithoutFragmentToURL(u("https://h/a#x"), u("https://h/b#x")));
}

TEST(URLUtilities, WebBridgeParamsAnywhereInTheURL) {
  EXPECT_EQ(webBridgeParams(u("https://h/p?a=1#b=x-y")), (json{{"a", "1"}, {"b", "x"}}));
  // The comma, "|" and "&" each start a new pair here. "list" has no "=" and is passed over, "a"
  // keeps its empty value, and the second "c" wins.
  EXPECT_EQ(webBridgeParams(u("https://h/p#list,c=3|d=4&a=&c=5")), (json{{"a", ""}, {"c", "5"}, {"d", "4"}}));
  EXPECT_EQ(webBridgeParams(u("https://h/p?x%3D7")), (json{{"x", "7"}}));
  // A name must start with a letter, and "a" is not found either because no separator stands
  // before it.
  EXPECT_EQ(webBridgeParams(u("https://h/p?1a=2")), json::object());
}

TEST(URLUtilities, AnAddressUnderAnotherIsComparedByPartsNotByItsBeginning) {
  struct Case {
    const char* url;
    const char* base;
    bool under;
  };
  // Rows come in near pairs: "/app/done" is under "/app" but "/apple" is not, and port 80 equals
  // the http default but 8080 does not. In the row with "@", the base's host is only user
  // information and the real host is evil.example.
  const Case cases[] = {
      {"http://www.tolvan.test", "http://www.tolvan.test", true},
      {"http://WWW.Tolvan.test/?from=signup", "http://www.tolvan.test", true},
      {"http://www.tolvan.test:80/home", "http://www.tolvan.test/", true},
      {"http://www.tolvan.test/app/done", "http://www.tolvan.test/app", true},
      {"http://www.tolvan.test/app", "http://www.tolvan.test/app/", false},
      {"http://www.tolvan.test/apple", "http://www.tolvan.test/app", false},
      {"http://www.tolvan.test/app/../admin", "http://www.tolvan.test/app", false},
      {"http://www.tolvan.test.evil.example/", "http://www.tolvan.test", false},
      {"http://www.tolvan.test@evil.example/", "http://www.tolvan.test", false},
      {"https://www.tolvan.test/", "http://www.tolvan.test", false},
      {"http://www.tolvan.test:8080/", "http://www.tolvan.test", false},
      {"javascript:alert(1)//http://www.tolvan.test", "http://www.tolvan.test", false},
      {"not a url", "http://www.tolvan.test", false},
      {"http://www.tolvan.test/", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kw_isURLUnderAddress(c.url, c.base), c.under) << c.url << " under " << c.base;
}

TEST(URLUtilities, Equivalence) {
  EXPECT_TRUE(isEquivalent(u("https://h/a"), u("https://h/a")));
  // The hosts differ in letter case and are compared as they stand, unlike in
  // kw_isURLUnderAddress.
  EXPECT_FALSE(isEquivalent(u("https://h/a"), u("https://H/a")));
  EXPECT_TRUE(isEquivalent(u("https://h:443/a?q#f"), u("https://h:443/a?q#f")));
  // Components missing in the receiver never compare equal.
  EXPECT_FALSE(isEquivalent(u("https://h/a?q"), u("https://h/a?r")));
}

TEST(URLUtilities, AppSchemeURLs) {
  json params = {{"a", "x y"}, {"b", "1&2"}};
  // Form encoding writes the space as "+" and escapes the "&" inside the value, so it does not
  // start a third parameter.
  EXPECT_EQ(URLWithScheme("game://", std::string("open"), &params)->absoluteString(),
            "game://open?a=x+y&b=1%262");
  EXPECT_EQ(URLWithScheme("game://", std::string("open"))->absoluteString(), "game://open");
  // Without a domain the parameters are left out, even though they are given.
  EXPECT_EQ(URLWithScheme("game://", std::nullopt, &params)->absoluteString(), "game://");
}

TEST(URLUtilities, MergingKeepsTheURLsOwnParameters) {
  URL merged = kw_URLbyMergingParams(u("https://h/p?lang=vi&q=a+b#top"), {{"lang", "en"}, {"region", "SG"}});
  EXPECT_EQ(merged.queryValue("lang"), "vi");
  EXPECT_EQ(merged.queryValue("region"), "SG");
  // The JSON object keeps its keys sorted, which fixes this order. The "+" in q is decoded to a
  // space and encoded back, so the text looks unchanged.
  EXPECT_EQ(merged.query(), "lang=vi&q=a+b&region=SG");
  EXPECT_EQ(merged.fragment(), "top");
  EXPECT_EQ(kw_URLbyMergingParams(u("https://h/p"), {{"a", 1}}).absoluteString(), "https://h/p?a=1");
}

TEST(URLUtilities, DomainsAndWhitelist) {
  EXPECT_EQ(URLByReplacingDomain(u("https://old.example/a?b"), "new.example")->absoluteString(),
            "https://new.example/a?b");
  // The host is lower-cased before the search, so the capital letter does not matter.
  EXPECT_TRUE(isWhitelisted(u("https://www.Quorvalen.com/x")));
  EXPECT_TRUE(isWhitelisted(u("https://quorvalen.net/x")));
  EXPECT_FALSE(isWhitelisted(u("https://notquorvalen.com/x")));
  setFirstPartyDomainWord("example");
  EXPECT_TRUE(isWhitelisted(u("https://a.example.org/")));
  // Restores the default for whatever test runs next in the same process.
  setFirstPartyDomainWord("quorvalen");
}

class DirectoryListingTest : public platform::testing::PlatformTest {};

TEST_F(DirectoryListingTest, OrderedByPropertyAndStoppable) {
  auto dir = tempDir() / "files";
  std::filesystem::create_directories(dir);
  // Sizes and names give different orders, so a listing sorted by the wrong property would be
  // noticed.
  const std::pair<const char*, size_t> files[] = {{"b", 30}, {".hidden", 10}, {"a", 20}};
  for (auto [name, size] : files) std::ofstream(dir / name) << std::string(size, 'x');

  std::vector<std::string> names;
  // The index must equal the number of entries seen so far, which shows that it counts sorted
  // positions from 0.
  auto collect = [&](const std::filesystem::path& p, size_t index, bool&) {
    EXPECT_EQ(index, names.size());
    names.push_back(p.filename().string());
  };
  EXPECT_TRUE(kw_enumerateContentsOfDirectoryAtPath(dir, FileProperty::FileSize, true, collect));
  EXPECT_EQ(names, (std::vector<std::string>{".hidden", "a", "b"}));
  names.clear();
  // The dot sorts before the letters, so in descending order the hidden file comes last.
  EXPECT_TRUE(kw_enumerateContentsOfDirectoryAtPath(dir, FileProperty::Name, false, collect));
  EXPECT_EQ(names, (std::vector<std::string>{"b", "a", ".hidden"}));

  int calls = 0;
  // Files written this close together may share a modification time, so only the number of calls
  // is checked. The flag is set on the second call, and the third file is not visited.
  kw_enumerateContentsOfDirectoryAtPath(
      dir, FileProperty::ModificationDate, true,
      [&](const std::filesystem::path&, size_t, bool& stop) { stop = ++calls == 2; });
  EXPECT_EQ(calls, 2);
  // FAIL inside the block proves that it is not called when the directory cannot be opened.
  EXPECT_FALSE(
      kw_enumerateContentsOfDirectoryAtPath(dir / "missing", FileProperty::Name, true,
                                            [&](const std::filesystem::path&, size_t, bool&) { FAIL(); }));
}

}  // namespace
}  // namespace tolvan
