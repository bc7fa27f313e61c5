// The phrase table: language choice, lookups and fallbacks, the specifier
// check of downloaded phrases, and the small services of the settings list.
#include "ui/language/KWLanguage.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/Resources.h"
#include "ui/UITestFixture.h"
#include "util/DateFormatting.h"
#include "util/PhraseLookup.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;

// Gives each test a resources folder of its own with a language list and phrase files for "en" and
// "th". A table reads them when it is created or reloaded, so a test changes files first and then
// builds or reloads its table.
class KWLanguageTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    resources_ = tempDir() / "res";
    fs::create_directories(resources_ / "languages");
    // This setting is global. TearDown clears it so that later tests do not look in this test's
    // folder.
    platform::setResourcesDirectory(resources_);
    // The order matters: "zh-Hant" stands before "zh", so a device language that begins with both
    // gets the longer one. The notification ids mix numbers, digit strings and one text that is no
    // number.
    writeJSON(resources_ / "languages" / "langs.json",
              nlohmann::json::array({{{"lang", "en"}, {"display", "English"}, {"notification", 1}},
                                     {{"lang", "zh-Hant"}, {"display", "繁體中文"}, {"notification", "2"}},
                                     {{"lang", "zh"}, {"display", "中文"}, {"notification", 9}},
                                     {{"lang", "ph"}, {"display", "Filipino"}, {"notification", "8"}},
                                     {{"lang", "th"}, {"display", "ไทย"}, {"notification", "x"}}}));
    // The keys cover separate cases: "ky_two_lines" holds a backslash and an "n" instead of a line
    // break, "ky_number" is not a string, and "ky_empty" is present but empty.
    bundle("en", 5,
           {{"ky_hello", "Hello"},
            {"ky_only_en", "English only"},
            {"ky_two_lines", "one\\ntwo"},
            {"ky_greet", "Hi %@"},
            {"ky_greet_en", "Hi %@"},
            {"ky_hello_en", "Hello"},
            {"ky_empty", ""},
            {"ky_number", 3}});
    // The keys ending in "_en" and "ky_only_en" are left out, so a Thai table has to go to English
    // for them.
    bundle("th", 5, {{"ky_hello", "สวัสดี"}, {"ky_greet", "สวัสดี %@"}, {"ky_empty", ""}});
  }

  void TearDown() override {
    platform::setResourcesDirectory({});
    UITest::TearDown();
  }

  static void writeJSON(const fs::path& path, const nlohmann::json& json) {
    // The folder for downloads need not exist yet, and opening the stream would not create it.
    fs::create_directories(path.parent_path());
    std::ofstream(path) << json.dump();
  }
  // Replaces the whole file, so a second call for the same code also drops the keys it does not
  // repeat.
  void bundle(const std::string& code, double version, const nlohmann::json& translation) {
    writeJSON(resources_ / "languages" / (code + ".json"),
              {{"last_updated", version}, {"translation", translation}});
  }
  void downloaded(const std::string& code, double version, const nlohmann::json& translation) {
    writeJSON(*KWLanguageHelper::filePathForLanguageCode(code),
              {{"last_updated", version}, {"translation", translation}});
  }
  // The device language is captured by value because the table may ask for it again later, as it
  // does when the chosen language is cleared.
  std::shared_ptr<KWLanguage> table(std::string device) {
    return KWLanguage::create([device] { return device; });
  }

  fs::path resources_;
};

// "zh-HK" begins with "zh" but not with "zh-Hant", so it gets "zh". No listed code begins
// "fil-PH", which a separate rule turns into "ph". "de-DE" matches nothing and ends at English.
TEST_F(KWLanguageTest, DeviceLanguageMatching) {
  const struct {
    const char* device;
    const char* expected;
  } cases[] = {
      {"en-SG", "en"},           {"fil-PH", "ph"}, {"zh-HK", "zh"},  // "zh" is listed and a prefix
      {"zh-Hant-TW", "zh-Hant"},                                     // the first prefix in list order wins
      {"th-TH", "th"},           {"de-DE", "en"},
  };
  for (const auto& c : cases) EXPECT_EQ(table(c.device)->currentLanguageCode(), c.expected) << c.device;
}

TEST_F(KWLanguageTest, AdditionalRulesApplyOnlyAfterThePrefixWalk) {
  // With "zh" gone from the list, no code is a prefix of "zh-HK" or "zh-TW", so the separate rule
  // sends them to "zh-Hant". It does not cover "zh-CN", which ends at English.
  writeJSON(resources_ / "languages" / "langs.json",
            nlohmann::json::array({{{"lang", "en"}}, {{"lang", "zh-Hant"}}, {{"lang", "ph"}}}));
  EXPECT_EQ(table("zh-HK")->currentLanguageCode(), "zh-Hant");
  EXPECT_EQ(table("zh-TW")->currentLanguageCode(), "zh-Hant");
  EXPECT_EQ(table("zh-CN")->currentLanguageCode(), "en");
  // Without a list the rule for "zh-TW" still applies, but choosing "en" is refused because no
  // code is supported.
  fs::remove(resources_ / "languages" / "langs.json");
  auto empty = table("zh-TW");
  EXPECT_EQ(empty->currentLanguageCode(), "zh-Hant");
  EXPECT_TRUE(empty->supportedLanguageCodes().empty());
  empty->setAppPreferedLanguageCode("en");
  EXPECT_EQ(empty->currentLanguageCode(), "zh-Hant");
}

TEST_F(KWLanguageTest, LookupsAndFallbacks) {
  auto t = table("th-TH");
  EXPECT_EQ(t->localizedPhrase(""), "");
  EXPECT_EQ(t->localizedPhrase("ky_hello"), "สวัสดี");
  EXPECT_EQ(t->localizedPhrase("ky_only_en"), "English only");
  EXPECT_EQ(t->localizedPhrase("ky_empty"), "") << "an empty phrase is shown, not English";
  // Taken after the hits above have filled the cache, so any growth could come only from the
  // missing key.
  const size_t cached = t->cachedPhraseCount();
  EXPECT_EQ(t->localizedPhrase("ky_missing"), "ky_missing");
  EXPECT_EQ(t->cachedPhraseCount(), cached) << "a missing key is not cached";
  EXPECT_EQ(t->localizedPhrase("ky_number"), "ky_number") << "a phrase of another type counts as absent";
  EXPECT_EQ(t->localizedPhrase("ky_two_lines"), "one\ntwo");
  // The second lookup can come from the cache and must give the same converted line break as the
  // first.
  EXPECT_EQ(t->localizedPhrase("ky_two_lines"), "one\ntwo");
  EXPECT_EQ(t->localizedFormat("ky_greet", {"Ann"}), "สวัสดี Ann");
}

TEST_F(KWLanguageTest, DownloadedPhrasesNeedTheShippedSpecifiers) {
  // Version 6 beats the shipped 5, so each phrase here is a candidate and only the specifier check
  // or emptiness can turn it down.
  downloaded("th", 6,
             {{"ky_greet", "%@ %@!"},
              {"ky_hello", "สวัสดีครับ"},
              {"ky_only_en", "เฉพาะ"},
              {"ky_greet_en", "%@ %lld %x"},
              {"ky_hello_en", "%zd"},
              {"ky_empty", ""},
              {"ky_positional", "%1$@"}});
  // Replaces the Thai file of SetUp, adding "ky_positional" and dropping "ky_empty". The empty
  // text expected for "ky_empty" below therefore comes from the English file.
  bundle("th", 5, {{"ky_hello", "สวัสดี"}, {"ky_greet", "สวัสดี %@"}, {"ky_positional", "x %@"}});
  auto t = table("th-TH");
  // If the download were not loaded, the refusals below would pass without the check being run.
  ASSERT_TRUE(t->remoteMap());
  EXPECT_EQ(t->localizedPhrase("ky_greet"), "สวัสดี %@") << "two %@ against one: refused";
  EXPECT_EQ(t->localizedPhrase("ky_positional"), "x %@") << "%1$@ against %@: refused";
  EXPECT_EQ(t->localizedPhrase("ky_hello"), "สวัสดีครับ");
  EXPECT_EQ(t->localizedPhrase("ky_only_en"), "เฉพาะ") << "no shipped Thai phrase: checked against English";
  // The download has "%@", "%lld" and "%x" once each against a single "%@", so the counts differ
  // and the English phrase stands.
  EXPECT_EQ(t->localizedPhrase("ky_greet_en"), "Hi %@") << "more than the English phrase asks: refused";
  EXPECT_EQ(t->localizedPhrase("ky_hello_en"), "Hello") << "%zd against none: refused";
  EXPECT_EQ(t->localizedPhrase("ky_empty"), "") << "an empty download falls back";
}

TEST_F(KWLanguageTest, DownloadedFileIsUsedOnlyWhenNewer) {
  // An equal version is not newer, so the shipped file wins.
  downloaded("th", 5, {{"ky_hello", "ใหม่"}});
  auto same = table("th-TH");
  EXPECT_FALSE(same->remoteMap());
  EXPECT_EQ(same->localizedPhrase("ky_hello"), "สวัสดี");
  // Half a version is enough here, unlike in the updater, where a difference under one counts as
  // the same.
  downloaded("th", 5.5, {{"ky_hello", "ใหม่"}});
  // The table keeps what it has loaded and cached, so the new file shows only after a reload.
  same->reloadLocalizedMap();
  EXPECT_EQ(same->localizedPhrase("ky_hello"), "ใหม่");
  // The download overrides only the keys it has: the shipped Thai phrases
  // stay beneath it, not English.
  EXPECT_EQ(same->localizedFormat("ky_greet", {"Ann"}), "สวัสดี Ann");
}

TEST_F(KWLanguageTest, SpecifierCheckTable) {
  const struct {
    std::optional<std::string> remote, local;
    bool accepted;
  } cases[] = {
      {std::nullopt, "a", false},
      {"", "a", false},
      {"b", std::nullopt, true},
      {"b", "", true},
      {"%@ now", "later %@", true},
      {"%@ %@", "%@", false},
      {"%1$@", "%@", false},
      {"%d", "%ld", false},
      {"#{name} hi", "hi #{name}", true},
      {"%% x", "y", true},
      {"%.2f and %5d", "%5d %.2f", true},
      {"%x", "y", false},
      {"%X and %zd", "%zd then %X", true},
      {"%lx", "%x", false},
      {"%zd", "%qd", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KWLanguageHelper::isValidRemotePhrase(c.remote, c.local), c.accepted)
        << c.remote.value_or("(nil)") << " vs " << c.local.value_or("(nil)");
  }
  // "%@" is counted twice, "%%" is left out, and "#{b" is ignored because its brace is never
  // closed.
  EXPECT_EQ(KWLanguageHelper::specifiersForPhrase("%@ %lu %@ #{a} %% %X #{b"),
            (std::map<std::string, int>{{"%@", 2}, {"%lu", 1}, {"#{a}", 1}, {"%X", 1}}));
  // No phrase gives no map at all, which is different from the empty map of a phrase without
  // specifiers.
  EXPECT_FALSE(KWLanguageHelper::specifiersForPhrase(std::nullopt));
}

TEST_F(KWLanguageTest, ChoosingALanguage) {
  auto t = table("en-US");
  // Creating the table may already count as a load, so the test compares with this value instead
  // of zero.
  const uint64_t reloads = t->reloadCount();
  t->setAppPreferedLanguageCode("de");
  t->setAppPreferedLanguageCode("en");
  EXPECT_EQ(t->reloadCount(), reloads) << "unknown and current codes change nothing";
  EXPECT_EQ(t->localizedPhrase("ky_hello"), "Hello");
  t->setAppPreferedLanguageCode("th");
  EXPECT_EQ(t->currentLanguageCode(), "th");
  EXPECT_EQ(t->localizedPhrase("ky_hello"), "สวัสดี");
  // Clearing the choice goes back to the device language, where "en-US" matches "en".
  t->setAppPreferedLanguageCode(std::nullopt);
  EXPECT_EQ(t->currentLanguageCode(), "en");
}

TEST_F(KWLanguageTest, SettingsServices) {
  auto t = table("en-US");
  // The codes keep the order of the list, which also decides the prefix matching.
  EXPECT_EQ(t->supportedLanguageCodes(), (std::vector<std::string>{"en", "zh-Hant", "zh", "ph", "th"}));
  EXPECT_EQ(t->displayNameLanguageCode("ph"), "Filipino");
  EXPECT_FALSE(t->displayNameLanguageCode("de"));
  EXPECT_EQ(t->currentLanguageIntegerCode(), 1);
  // English joins with a space, Traditional Chinese without one, so the same call gives "a b" here
  // and "ab" further down.
  EXPECT_EQ(t->combineStrings({"a", "b"}), "a b");
  EXPECT_EQ(t->combineStrings({}), "");
  t->setAppPreferedLanguageCode("zh-Hant");
  // The list gives this id as the string "2", and it must read the same as a number would.
  EXPECT_EQ(t->currentLanguageIntegerCode(), 2);
  EXPECT_EQ(t->combineStrings({"a", "b"}), "ab");
  t->setAppPreferedLanguageCode("th");
  EXPECT_EQ(t->currentLanguageIntegerCode(), 0) << "\"x\" is not a number";
}

TEST_F(KWLanguageTest, SharedTableServesUtilsLookupAndUnsafeCodesNameNoFile) {
  // The free lookup functions take no table and answer from the shared one, so it has to be set
  // first.
  KWLanguage::setSharedInstance(table("th-TH"));
  EXPECT_EQ(localizedPhrase("ky_hello"), "สวัสดี");
  EXPECT_EQ(localizedPhraseForKey("ky_hello"), "สวัสดี");
  // A code with a slash or dots could point outside the language folder, so neither the download
  // path nor the shipped path is built for it.
  EXPECT_FALSE(KWLanguageHelper::filePathForLanguageCode("../etc"));
  EXPECT_FALSE(KWLanguageHelper::bundlePathForLanguageCode("a/b"));
  EXPECT_TRUE(KWLanguageHelper::filePathForLanguageCode("zh-Hant"));
}

// A counted phrase takes the form ICU's plural rules give the count in the
// current language; another language's form never stands in for a missing one.
TEST_F(KWLanguageTest, CountedPhrasesTakeTheFormOfTheLanguagesPluralRules) {
  // The list of SetUp has no "ru", and choosing a code that is not listed changes nothing.
  writeJSON(resources_ / "languages" / "langs.json",
            nlohmann::json::array({{{"lang", "en"}}, {{"lang", "ru"}}, {{"lang", "th"}}}));
  bundle("en", 5,
         {{"ky_items", "%d items"},
          {"ky_items#one", "%d item"},
          {"ky_time_days", "%d days ago"},
          {"ky_time_day", "1 day ago"}});
  // "ky_items" has no "#other" form, so a count in that class takes the plain key. "ky_time_days"
  // leaves out "#few" on purpose, for the fallback tested below.
  bundle("ru", 5,
         {{"ky_items", "%d предмета"},
          {"ky_items#one", "%d предмет"},
          {"ky_items#few", "%d предмета"},
          {"ky_items#many", "%d предметов"},
          {"ky_time_days", "%d дня назад"},
          {"ky_time_days#one", "%d день назад"},
          {"ky_time_days#many", "%d дней назад"}});
  bundle("th", 5, {{"ky_items", "%d ชิ้น"}});
  auto t = table("en-US");
  const struct {
    const char* code;
    double count;
    const char* expected;
  } cases[] = {
      {"en", 1, "%d item"},       {"en", 0, "%d items"},     {"en", 2, "%d items"},
      {"ru", 1, "%d предмет"},    {"ru", 21, "%d предмет"},  {"ru", 3, "%d предмета"},
      {"ru", 22, "%d предмета"},  {"ru", 5, "%d предметов"}, {"ru", 11, "%d предметов"},
      {"ru", 1.5, "%d предмета"}, {"th", 1, "%d ชิ้น"},  // not English's "#one"
  };
  for (const auto& c : cases) {
    // One table serves all the cases, so a form cached for the language before must not survive
    // the switch.
    t->setAppPreferedLanguageCode(c.code);
    EXPECT_EQ(t->localizedPluralPhrase("ky_items", c.count), c.expected) << c.code << " " << c.count;
  }
  t->setAppPreferedLanguageCode("ru");
  EXPECT_EQ(t->localizedPluralPhrase("ky_time_days", 3), "%d дня назад")
      << "no \"#few\": the key's own phrase";

  // Through the shared table: util's lookup, the relative ages and the locale of dates.
  KWLanguage::setSharedInstance(t);
  t->setAppPreferedLanguageCode("ru");
  // 24 is "few" in Russian, so the free function must apply the same rules as the table itself.
  EXPECT_EQ(localizedPluralPhrase("ky_items", 24), "%d предмета");
  EXPECT_EQ(formattingLocaleId(), "ru");
  // 21 days takes "#one" and 25 days takes "#many", which shows that relative ages pass their
  // count through the plural rules. The English check below uses the same 21 days and gets the
  // plain "%d days ago".
  EXPECT_EQ(formattedTimeInterval(platform::clock().now() - std::chrono::hours(24 * 21)), "21 день назад");
  EXPECT_EQ(formattedTimeInterval(platform::clock().now() - std::chrono::hours(24 * 25)), "25 дней назад");
  t->setAppPreferedLanguageCode("en");
  EXPECT_EQ(formattedTimeInterval(platform::clock().now() - std::chrono::hours(24 * 21)), "21 days ago");
  EXPECT_EQ(formattingLocaleId(), "en");
}

// Dates read in the chosen language of the app, not the device's: each
// language of the list gives util's formatters its ICU locale ("fil" for
// "ph", "zh_Hant" for "zh-Hant"), so a weekday and a day of a month come in
// that language's words.
TEST_F(KWLanguageTest, DatesTakeTheWordsOfTheChosenLanguage) {
  const struct {
    const char* code;
    const char* locale;
    const char* weekday;
    const char* dayAndMonth;
  } cases[] = {
      {"en", "en", "Wednesday", "Dec 21"},
      {"zh-Hant", "zh_Hant", "星期三", "12月21日"},
      {"zh-Hans", "zh_Hans", "星期三", "12月21日"},
      {"th", "th", "วันพุธ", "21 ธ.ค."},
      {"vi", "vi", "Thứ Tư", "21 thg 12"},
      {"id", "id", "Rabu", "21 Des"},
      {"ru", "ru", "среда", "21 дек."},
      {"ph", "fil", "Miyerkules", "Dis 21"},
  };
  auto list = nlohmann::json::array();
  // The list is built from the cases because only listed codes can be chosen. No phrase files are
  // needed, as only the locale is under test.
  for (const auto& c : cases) list.push_back({{"lang", c.code}, {"display", c.code}});
  writeJSON(resources_ / "languages" / "langs.json", list);
  // The day and weekday depend on the zone, so it is fixed to keep the machine's own zone out of
  // the result.
  setFormattingTimeZone("Asia/Singapore");
  const Date noon(std::chrono::seconds(1671595200));  // Wednesday 21 Dec 2022, 12:00 in Singapore
  // German is not in the list, so the device language cannot supply any of the expected words.
  auto t = table("de-DE");
  KWLanguage::setSharedInstance(t);
  for (const auto& c : cases) {
    t->setAppPreferedLanguageCode(c.code);
    EXPECT_EQ(formattingLocaleId(), c.locale) << c.code;
    EXPECT_EQ(formattedDateOfWeek(noon), c.weekday) << c.code;
    EXPECT_EQ(formattedDayAndMonth(noon), c.dayAndMonth) << c.code;
  }
  // The shared table and the time zone outlive the test, so both are cleared by hand; TearDown
  // does not do it.
  KWLanguage::setSharedInstance(nullptr);
  setFormattingTimeZone(std::nullopt);
}

TEST_F(KWLanguageTest, PhraseFileReadingToleratesBrokenFiles) {
  const auto path = tempDir() / "broken.json";
  // In turn: no content, an array at the top, a version given as a string, and text that is not
  // JSON. Each must read as version 0 without throwing.
  for (const std::string body : {"", "[]", "{\"last_updated\": \"7\"}", "{nope"}) {
    std::ofstream(path, std::ios::trunc) << body;
    EXPECT_EQ(KWLanguageHelper::versionForLangFileAtPath(path), 0) << body;
  }
  EXPECT_EQ(KWLanguageHelper::versionForLangFileAtPath(tempDir() / "missing.json"), 0);
  // The file still holds the last body of the loop, "{nope", so there is no object to read phrases
  // from.
  EXPECT_FALSE(KWLanguageHelper::languageMapForPath(path));
  // An empty "translation" is enough, and "last_updated" is not required. The second body has it
  // the other way round and is refused.
  const std::string valid = R"({"translation": {}})";
  EXPECT_TRUE(KWLanguageHelper::validateLangBundle(platform::Bytes(valid.begin(), valid.end())));
  const std::string noTranslation = R"({"last_updated": 3})";
  EXPECT_FALSE(
      KWLanguageHelper::validateLangBundle(platform::Bytes(noTranslation.begin(), noTranslation.end())));
}

// A language list's notification id that is no whole number is no id (it was
// once cast from a double: 1e300 is undefined behaviour, 1.5 became "1").
TEST_F(KWLanguageTest, NotificationIDsThatAreNoWholeNumberAreEmpty) {
  const auto path = tempDir() / "edge_langs.json";
  // The third id is the largest unsigned 64-bit number, beyond the signed range, and must keep all
  // its digits. The last is written as 4.0 but is whole, so it becomes "4" with no decimals.
  std::ofstream(path) << R"([{"lang":"a","display":"A","notification":1e300},)"
                         R"({"lang":"b","display":"B","notification":1.5},)"
                         R"({"lang":"c","display":"C","notification":18446744073709551615},)"
                         R"({"lang":"d","display":"D","notification":4.0}])";
  const auto items = KWLanguageHelper::loadLanguages(path);
  // An unusable id empties only that field and the entry stays in the list. The count is asserted
  // because the lines below index the items.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].notificationID, "");
  EXPECT_EQ(items[1].notificationID, "");
  EXPECT_EQ(items[2].notificationID, "18446744073709551615");
  EXPECT_EQ(items[3].notificationID, "4");
}

}  // namespace
}  // namespace tolvan
