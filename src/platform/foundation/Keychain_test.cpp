/*
 * Runs Keychain against a real file in the app's private data folder and checks results, error
 * codes, file modes and recovery from damage. Tests use either the shared standard() instance or
 * separate Keychain objects on the same path; opening a second object stands for a restart, since
 * it knows just what the file holds. The fixture collects errors passed to the stored-file
 * handler, so a test can count the reports.
 */
#include "platform/foundation/Keychain.h"

#include <sys/stat.h>
#include <thread>

#include <gtest/gtest.h>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/testing/PlatformTest.h"

namespace platform {
namespace {

std::vector<uint8_t> bytes(std::string_view s) {
  return {s.begin(), s.end()};
}

class KeychainTest : public testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    setStoredFileErrorHandler([this](const Error& e) { reported_.push_back(e); });
  }
  void TearDown() override {
    // The handler captures `this`, so it has to be replaced before the fixture is destroyed.
    setStoredFileErrorHandler(nullptr);
    PlatformTest::TearDown();
  }
  // The path standard() builds for itself, which lets a test inspect or reopen the shared store's
  // file.
  std::filesystem::path file() const { return appPaths().privateData() / "keychain.json"; }
  std::vector<Error> reported_;
};

TEST_F(KeychainTest, AddFindUpdateRemove) {
  auto& keychain = Keychain::standard();
  // The empty account and the empty attribute value are deliberate: empty strings are ordinary
  // data and must not be taken for absent.
  const KeychainItem item{"kUniqueDeviceToken.v3", "", "group.com.example", bytes("A-B"), {{"labl", ""}}};
  ASSERT_TRUE(keychain.add(item).ok());

  auto dup = keychain.add(item);
  ASSERT_FALSE(dup.ok());
  EXPECT_TRUE(dup.error().is(kOSStatusErrorDomain, kSecDuplicateItem));
  // Same service and account without the group is another item.
  ASSERT_TRUE(keychain.add({"kUniqueDeviceToken.v3", "", std::nullopt, bytes("plain"), {}}).ok());

  // A query without an access group finds the item stored with one (the first added).
  auto found = keychain.find({"kUniqueDeviceToken.v3"});
  ASSERT_TRUE(found.ok());
  EXPECT_EQ(*found, item);
  // A group that is given narrows the search: one stored item has another group and the other has
  // none, so neither matches.
  EXPECT_EQ(keychain.find({"kUniqueDeviceToken.v3", std::nullopt, std::string("group.other")}).error().code(),
            kSecItemNotFound);
  EXPECT_EQ(keychain.find({"kUniqueDeviceToken.v3", std::string("someone")}).error().code(),
            kSecItemNotFound);

  // The account is left open and the group given, so only the grouped item changes. Attributes
  // merge: "labl" stays and "desc" is added.
  ASSERT_TRUE(keychain
                  .update({"kUniqueDeviceToken.v3", std::nullopt, std::string("group.com.example")},
                          {std::nullopt, bytes("C-D"), {{"desc", "device"}}})
                  .ok());
  found = keychain.find({"kUniqueDeviceToken.v3", std::string(""), std::string("group.com.example")});
  ASSERT_TRUE(found.ok());
  EXPECT_EQ(found->value, bytes("C-D"));
  EXPECT_EQ(found->attributes, (std::map<std::string, std::string>{{"labl", ""}, {"desc", "device"}}));

  // Renaming two items of one service and group to one account would make them alike.
  ASSERT_TRUE(keychain.add({"pair", "a", std::nullopt, {}, {}}).ok());
  ASSERT_TRUE(keychain.add({"pair", "b", std::nullopt, {}, {}}).ok());
  // Both items match "pair" and would become ("pair", "same", no group). The collision is found in
  // the copy, before anything is saved, so account "b" can still be found below.
  auto collide = keychain.update({"pair"}, {std::string("same"), std::nullopt, {}});
  ASSERT_FALSE(collide.ok());
  EXPECT_EQ(collide.error().code(), kSecDuplicateItem);
  EXPECT_TRUE(keychain.find({"pair", std::string("b")}).ok());  // nothing changed
  ASSERT_TRUE(keychain.remove({"pair"}).ok());
  EXPECT_FALSE(keychain.find({"pair"}).ok());
  // An update with no changes still needs a matching item.
  EXPECT_EQ(keychain.update({"missing"}, {}).error().code(), kSecItemNotFound);

  ASSERT_TRUE(
      keychain.remove({"kUniqueDeviceToken.v3", std::nullopt, std::string("group.com.example")}).ok());
  // With the grouped item gone, the same query now reaches the one stored without a group.
  found = keychain.find({"kUniqueDeviceToken.v3"});
  ASSERT_TRUE(found.ok());
  EXPECT_EQ(found->value, bytes("plain"));
  ASSERT_TRUE(keychain.remove({"kUniqueDeviceToken.v3"}).ok());
  EXPECT_EQ(keychain.remove({"kUniqueDeviceToken.v3"}).error().code(), kSecItemNotFound);
}

TEST_F(KeychainTest, SurvivesRestartInAPrivateFile) {
  // Zero bytes catch code that treats the value as a C string, and bytes such as 250 are not valid
  // UTF-8, so the key survives only if it is encoded on its way into JSON.
  const std::vector<uint8_t> key = {0, 1, 2, 250, 251, 252, 0, 7};
  {
    // The first object is gone before the file is opened again, so the key can only come from
    // disk.
    Keychain keychain(file());
    ASSERT_TRUE(keychain.add({"com.example.cacheKey", "", std::nullopt, key, {{"desc", ""}}}).ok());
  }
  Keychain reopened(file());
  EXPECT_FALSE(reopened.loadError().has_value());
  auto found = reopened.find({"com.example.cacheKey"});
  ASSERT_TRUE(found.ok());
  EXPECT_EQ(found->value, key);

  struct stat st {};
  ASSERT_EQ(::stat(file().c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(file().parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file().parent_path()), {}), 1);
}

TEST_F(KeychainTest, CorruptFileGivesErrorAndEmptyStore) {
  // In order: not JSON, a value that is not base64, an attribute that is not a string, no
  // attributes at all, two entries of one identity, an unknown version, a top level that is not an
  // object, and brackets nested 50000 deep.
  const std::string damaged[] = {
      "not json",
      R"({"version":1,"items":[{"service":"s","account":"a","value":"@@@","attributes":{}}]})",
      R"({"version":1,"items":[{"service":"s","account":"a","value":"","attributes":{"x":1}}]})",
      R"({"version":1,"items":[{"service":"s","account":"","value":""}]})",
      R"({"version":1,"items":[{"service":"s","account":"","value":"","attributes":{}},)"
      R"({"service":"s","account":"","value":"","attributes":{}}]})",
      R"({"version":9,"items":[]})",
      R"([])",
      R"({"version":1,"items":)" + std::string(50000, '[') + std::string(50000, ']') + "}",
  };
  for (const auto& content : damaged) {
    // Cut short because the last case is over 100000 characters long.
    SCOPED_TRACE(content.substr(0, 80));
    // Clears the keychain file and the ".corrupt" copy left by the previous round, so each case
    // starts alone.
    std::filesystem::remove_all(appPaths().privateData());
    std::filesystem::create_directories(appPaths().privateData());
    reported_.clear();
    ASSERT_TRUE(writeFileAtomically(file(), content, 0600).ok());

    Keychain keychain(file());
    ASSERT_TRUE(keychain.loadError().has_value());
    EXPECT_TRUE(keychain.loadError()->is(kOSStatusErrorDomain, kSecDecode));
    // Counted before the file is opened again below, so this is the report of a single load.
    EXPECT_EQ(reported_.size(), 1u);
    EXPECT_EQ(keychain.find({"s"}).error().code(), kSecItemNotFound);

    // Usable again, and the damaged file is kept aside rather than overwritten.
    ASSERT_TRUE(keychain.add({"s", "", std::nullopt, bytes("v"), {}}).ok());
    auto aside = readFile(file().string() + ".corrupt");
    ASSERT_TRUE(aside.ok());
    EXPECT_EQ(std::string(aside->begin(), aside->end()), content);
    // Opens the file that add() wrote, showing that the damaged content is not loaded a second
    // time.
    EXPECT_TRUE(Keychain(file()).find({"s"}).ok());
  }
}

// Each add() rewrites the whole list, so an add working from an outdated copy would erase another
// thread's item. All 4 x 10 items must be there at the end.
TEST_F(KeychainTest, ConcurrentChangesAreAllKept) {
  auto& keychain = Keychain::standard();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&keychain, t] {
      for (int i = 0; i < 10; ++i) {
        // Thread and round make the name unique, for example "s2-7", so no add is refused as a
        // duplicate.
        const std::string service = "s" + std::to_string(t) + "-" + std::to_string(i);
        EXPECT_TRUE(keychain.add({service, "", std::nullopt, bytes(service), {}}).ok());
        EXPECT_TRUE(keychain.find({service}).ok());
      }
    });
  }
  for (auto& th : threads) th.join();
  // Reads from the file, so items that reached only the shared instance's memory would be noticed.
  Keychain reopened(file());
  for (int t = 0; t < 4; ++t) {
    for (int i = 0; i < 10; ++i)
      EXPECT_TRUE(reopened.find({"s" + std::to_string(t) + "-" + std::to_string(i)}).ok());
  }
}

}  // namespace
}  // namespace platform
