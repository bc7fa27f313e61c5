/*
 * Exercises UserDefaults through its public interface: typed reads, change listeners, persistence
 * across a simulated restart, and recovery from damaged or unwritable files. Every test runs in a
 * fixture that collects stored-file errors, so a test can check that a problem was reported or
 * that none was. Writes happen on a background queue, so tests call synchronize() or
 * resetStandardUserDefaults() before they look at the disk. To prove that a value reached the
 * file, they read it back through a new instance or as raw bytes, since the shared instance would
 * answer from memory.
 */
#include "platform/foundation/UserDefaults.h"

#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/testing/PlatformTest.h"

namespace platform {
namespace {

using json = nlohmann::json;

class UserDefaultsTest : public testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    // The handler captures this fixture and is installed globally, so it must not outlive the
    // test.
    setStoredFileErrorHandler([this](const Error& e) { reported_.push_back(e); });
  }
  void TearDown() override {
    // Cleared before the base teardown, so an error reported during that step can no longer reach
    // this fixture's vector.
    setStoredFileErrorHandler(nullptr);
    PlatformTest::TearDown();
  }
  std::vector<Error> reported_;
};

TEST_F(UserDefaultsTest, MissingKeysGiveThePhonesDefaults) {
  auto d = UserDefaults::standard();
  EXPECT_EQ(d->objectForKey("k"), std::nullopt);
  EXPECT_EQ(d->stringForKey("k"), std::nullopt);
  EXPECT_EQ(d->integerForKey("k"), 0);
  EXPECT_EQ(d->doubleForKey("k"), 0.0);
  EXPECT_FALSE(d->boolForKey("k"));
  EXPECT_EQ(d->dataForKey("k"), std::nullopt);
  EXPECT_EQ(d->dateForKey("k"), std::nullopt);
  EXPECT_EQ(d->arrayForKey("k"), std::nullopt);
  EXPECT_EQ(d->dictionaryForKey("k"), std::nullopt);
  EXPECT_EQ(d->stringArrayForKey("k"), std::nullopt);
}

TEST_F(UserDefaultsTest, TypedGettersConvertLikeThePhone) {
  auto d = UserDefaults::standard();
  // One stored value and what each getter must answer for it; a nullopt string means the value has
  // no text form.
  struct Case {
    json value;
    std::optional<std::string> string;
    int64_t integer;
    double number;
    bool flag;
  };
  // Numeric strings are read up to the first character that does not fit: " -42abc" gives -42, and
  // its flag is true because a 4 follows the space and sign. "YES" has no digits, so it is 0 as a
  // number yet true as a flag. Fractions are cut toward zero (3.75 gives 3), and values beyond
  // int64_t, whether text or unsigned, stop at INT64_MAX.
  const Case cases[] = {
      {json("hello"), "hello", 0, 0, false},
      {json(" -42abc"), " -42abc", -42, -42, true},
      {json("3.75"), "3.75", 3, 3.75, true},
      {json("YES"), "YES", 0, 0, true},
      {json("true"), "true", 0, 0, true},
      {json("no"), "no", 0, 0, false},
      {json("0001"), "0001", 1, 1, true},
      {json("99999999999999999999"), "99999999999999999999", INT64_MAX, 1e20, true},
      {json(7), "7", 7, 7, true},
      {json(-3), "-3", -3, -3, true},
      {json(2.5), "2.5", 2, 2.5, true},
      {json(4.0), "4", 4, 4, true},
      {json(true), "1", 1, 1, true},
      {json(false), "0", 0, 0, false},
      {json(uint64_t(18446744073709551615u)), "18446744073709551615", INT64_MAX, 18446744073709551615.0,
       true},
      {json::array({1, 2}), std::nullopt, 0, 0, false},
      {json::object({{"a", 1}}), std::nullopt, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump());
    // All cases reuse one key, so each also checks that a value of another type fully replaces the
    // previous one.
    d->setObject(c.value, "k");
    EXPECT_EQ(d->objectForKey("k"), c.value);
    EXPECT_EQ(d->stringForKey("k"), c.string);
    EXPECT_EQ(d->integerForKey("k"), c.integer);
    EXPECT_DOUBLE_EQ(d->doubleForKey("k"), c.number);
    EXPECT_EQ(d->boolForKey("k"), c.flag);
  }
}

TEST_F(UserDefaultsTest, ContainersBytesAndDates) {
  auto d = UserDefaults::standard();
  const std::vector<uint8_t> bytes = {0, 1, 2, 0xff, 0x80};
  // The uneven nanoseconds make the equality check below fail if storing a date rounds it to
  // milliseconds or microseconds.
  const WallTime when = clock().now() + std::chrono::nanoseconds(123456789);
  d->setData(bytes, "data");
  d->setDate(when, "date");
  d->setObject(json::array({"a", "b"}), "strings");
  d->setObject(json::array({"a", 1}), "mixed");
  d->setObject(json::object({{"x", 1}}), "dict");

  EXPECT_EQ(d->dataForKey("data"), bytes);
  EXPECT_EQ(d->dateForKey("date"), when);
  EXPECT_EQ(d->dictionaryForKey("data"), std::nullopt);  // a tagged value is not a dictionary
  EXPECT_EQ(d->dataForKey("date"), std::nullopt);
  EXPECT_EQ(d->stringArrayForKey("strings"), (std::vector<std::string>{"a", "b"}));
  // One element that is not a string rejects the whole array; it is neither converted nor dropped.
  // The same value is still available through arrayForKey().
  EXPECT_EQ(d->stringArrayForKey("mixed"), std::nullopt);
  EXPECT_EQ(d->arrayForKey("mixed"), json::array({"a", 1}));
  EXPECT_EQ(d->dictionaryForKey("dict"), json::object({{"x", 1}}));
  EXPECT_EQ(d->arrayForKey("dict"), std::nullopt);
}

TEST_F(UserDefaultsTest, RemoveRegisteredDefaultsAndRepresentation) {
  auto d = UserDefaults::standard();
  d->registerDefaults({{"volume", 5}, {"name", "guest"}});
  EXPECT_EQ(d->integerForKey("volume"), 5);
  d->setInteger(9, "volume");
  d->setBool(true, "flag");
  // The stored 9 hides the registered 5, while "name" comes from the registered defaults alone.
  EXPECT_EQ(d->dictionaryRepresentation(), json({{"volume", 9}, {"name", "guest"}, {"flag", true}}));
  d->removeObjectForKey("volume");
  EXPECT_EQ(d->integerForKey("volume"), 5);  // back to the registered value
  d->setObject(nullptr, "flag");             // null removes
  EXPECT_FALSE(d->objectForKey("flag").has_value());

  // Registered defaults are never written.
  ASSERT_TRUE(d->synchronize().ok());
  auto stored = readFile(d->path());
  ASSERT_TRUE(stored.ok());
  // Both stored keys were removed above, so the file holds an empty object even though "volume"
  // and "name" still answer from memory.
  EXPECT_EQ(json::parse(stored->begin(), stored->end()), json::object());
}

TEST_F(UserDefaultsTest, SurvivesRestart) {
  const std::vector<uint8_t> token = {9, 8, 7};
  {
    auto d = UserDefaults::standard();
    d->setString("A-B-C", "kUniqueDeviceToken.v2");
    d->setData(token, "token");
    d->setDouble(0.1, "ratio");
    // No synchronize() follows these changes, so the reset below has to flush the named suites as
    // well as the standard one.
    UserDefaults::suite("group.com.example")->setInteger(3, "count");
    UserDefaults::suite("com.example.settings")->setBool(true, "enabled");
  }
  UserDefaults::resetStandardUserDefaults();  // flushes; the next accessors read the files again
  // A temporary file left by a write that was cut short does not disturb loading.
  ASSERT_TRUE(writeFileAtomically(appPaths().preferences() / ".standard.json.tmp-x1Y2z3", "{\"half").ok());

  auto d = UserDefaults::standard();
  EXPECT_EQ(d->stringForKey("kUniqueDeviceToken.v2"), "A-B-C");
  EXPECT_EQ(d->dataForKey("token"), token);
  EXPECT_EQ(d->doubleForKey("ratio"), 0.1);
  EXPECT_EQ(UserDefaults::suite("group.com.example")->integerForKey("count"), 3);
  EXPECT_TRUE(UserDefaults::suite("com.example.settings")->boolForKey("enabled"));
  EXPECT_FALSE(UserDefaults::suite("com.example.other")->boolForKey("enabled"));

  // Where the suites live.
  EXPECT_TRUE(std::filesystem::exists(appPaths().appGroup() / "group.com.example.json"));
  EXPECT_TRUE(std::filesystem::exists(appPaths().preferences() / "com.example.settings.json"));
  // The leftover temporary file must not be taken for a damaged suite, so no error is expected.
  EXPECT_TRUE(reported_.empty());
}

TEST_F(UserDefaultsTest, SuiteNamesThatAreNotFileNamesAreRefused) {
  for (const char* name : {"", ".", "..", "a/b", "../escape"}) {
    EXPECT_EQ(UserDefaults::suite(name), nullptr) << name;
  }
  // Compares pointers, not contents: two instances over one file would not see each other's
  // changes.
  EXPECT_EQ(UserDefaults::suite("x"), UserDefaults::suite("x"));  // one shared instance
}

TEST_F(UserDefaultsTest, CorruptFileLoadsEmptyReportsAndIsKeptAside) {
  const auto file = appPaths().preferences() / "standard.json";
  // Well-formed JSON with an object at the top, but with 100000 nested arrays; the loader is
  // expected to refuse it as corrupt like the others.
  const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  for (std::string_view content : {std::string_view("{\"truncated\": tr"), std::string_view("[1,2,3]"),
                                   std::string_view("\xff\xfe garbage"), std::string_view(deep)}) {
    SCOPED_TRACE(content.substr(0, 40));
    // The reset comes first because it flushes the previous round's suite. Only then are the
    // reports cleared and the folder emptied, so nothing from that round leaks into this one, and
    // standard() below has to read the new file.
    UserDefaults::resetStandardUserDefaults();
    reported_.clear();
    std::filesystem::remove_all(appPaths().preferences());
    std::filesystem::create_directories(appPaths().preferences());
    ASSERT_TRUE(writeFileAtomically(file, content).ok());

    auto d = UserDefaults::standard();
    EXPECT_TRUE(d->dictionaryRepresentation().empty());
    ASSERT_TRUE(d->loadError().has_value());
    EXPECT_TRUE(d->loadError()->is(kCocoaErrorDomain, kFileReadCorruptFileError));
    ASSERT_EQ(reported_.size(), 1u);

    // The damaged file is still there for inspection, and saving does not touch it.
    d->setInteger(1, "fresh");
    ASSERT_TRUE(d->synchronize().ok());
    auto aside = readFile(file.string() + ".corrupt");
    ASSERT_TRUE(aside.ok());
    // Compared byte for byte, so the file must have been moved aside, not rewritten from whatever
    // could be parsed.
    EXPECT_EQ(std::string(aside->begin(), aside->end()), content);
  }
}

TEST_F(UserDefaultsTest, ListenersHearChangesUntilRemoved) {
  auto d = UserDefaults::standard();
  std::vector<std::string> heard;
  // The subscription must be kept in a variable, because the listener stays registered only while
  // it lives. The listener runs on the thread making the change, so the vector needs no lock here.
  auto listening = d->addChangeListener([&](const std::string& key) { heard.push_back(key); });
  d->setInteger(1, "a");
  d->removeObjectForKey("a");
  d->removeObjectForKey("never-set");  // no change, no call
  listening.reset();
  d->setInteger(2, "b");
  // One "a" comes from the set and one from the removal; "b" was set after the subscription ended.
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "a"}));
}

TEST_F(UserDefaultsTest, ConcurrentWritersAllLand) {
  auto d = UserDefaults::suite("concurrent");
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([d, t] {
      // Each thread writes its own keys, "t0-0" to "t3-199", so no write replaces another and a
      // lost update shows up as a count below 4 * 200 = 800.
      for (int i = 0; i < 200; ++i) d->setInteger(i, "t" + std::to_string(t) + "-" + std::to_string(i));
    });
  }
  for (auto& th : threads) th.join();
  ASSERT_TRUE(d->synchronize().ok());
  // A separate instance over the same path has to load the file, so this checks the disk and not
  // the memory of the suite.
  auto reread = UserDefaults::atPath(d->path());
  EXPECT_EQ(reread->dictionaryRepresentation().size(), 800u);
  EXPECT_EQ(reread->integerForKey("t3-199"), 199);
}

TEST_F(UserDefaultsTest, FailedWriteIsReportedBySynchronize) {
  // Opened while the folder is still usable, so the failure comes from writing and not from
  // loading.
  auto d = UserDefaults::suite("readonly");
  std::filesystem::remove_all(appPaths().preferences());
  // With a plain file where the folder belongs, the suite's file can be neither created nor
  // replaced.
  ASSERT_TRUE(
      writeFileAtomically(tempDir() / "data" / "Library" / "Preferences", "a file, not a folder").ok());
  d->setInteger(1, "k");
  auto synced = d->synchronize();
  EXPECT_FALSE(synced.ok());
  EXPECT_FALSE(reported_.empty());
  EXPECT_EQ(d->integerForKey("k"), 1);  // the value stays in memory
  std::filesystem::remove(appPaths().preferences());
  std::filesystem::create_directories(appPaths().preferences());
  // Nothing is set in between, so this passes only if the failed change was still pending.
  EXPECT_TRUE(d->synchronize().ok());  // and is written once the folder is back
  EXPECT_EQ(UserDefaults::atPath(d->path())->integerForKey("k"), 1);
}

}  // namespace
}  // namespace platform
