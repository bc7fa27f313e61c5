// The emoticon archive's store: types by category name, the two indexes
// (lower-cased emoticon names, emoji under each unicode string, the last
// file of a title winning), removal, the archive round trip, and the name
// checks every file record passes before it becomes a path.
#include "input/KWMediaStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "input/KWEmoticonPaths.h"
#include "input/KWMediaFile.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {
namespace {

// Puts every record in folder system with extension png, so a case varies only name, title and
// md5. A file named smile therefore has the relative path system/smile.png, which the round-trip
// test checks.
std::shared_ptr<KWMediaFile> file(std::string name, std::string title, std::string md5) {
  return std::make_shared<KWMediaFile>("system", std::move(name), "png", std::move(title), std::move(md5));
}

TEST(KWMediaStoreTest, CategoryNamesGiveTheirTypes) {
  // Each row pairs a category name with its expected type number: 3 is SystemEmoji, 1 is
  // BuiltInCategory and 2 is Package. A name outside the built-in ones, the empty name included,
  // falls to Package.
  const std::pair<const char*, int32_t> cases[] = {
      {"ios_emoji_category", 3},      {"emoticon_system_category", 1},
      {"emoticon_yahoo_category", 1}, {"emoticon_msn_category", 1},
      {"stickers_cats", 2},           {"", 2}};
  for (const auto& [name, type] : cases) {
    auto store = KWMediaStore::mediaStoreWithAttributeDictionary({{"name", name}});
    EXPECT_EQ(store->type(), type) << name;
    EXPECT_EQ(store->storeName(), name);
    EXPECT_EQ(store->totalFileCount(), 0u);
  }
  // An array has no "name" to look up, so this covers attributes that are not a dictionary at all:
  // the factory still has to return a store, typed 2.
  EXPECT_EQ(KWMediaStore::mediaStoreWithAttributeDictionary(nlohmann::json::array())->type(), 2);
}

TEST(KWMediaStoreTest, EmoticonNamesAreLowerCasedAndTheLastFileOfATitleWins) {
  KWMediaStore store("emoticon_system_category", KWMediaStore::BuiltInCategory);
  auto first = file("Smile", "[smile]", "m1");
  store.addMediaFile(first);
  // The store works on the caller's own record, not a copy, so the lower-cased name shows through
  // the pointer held here.
  EXPECT_EQ(first->filename, "smile");
  // Same title, different md5: the title entry moves from m1 to m2 while the md5 index gains a
  // second record. That is why one title is counted below but two md5s are listed.
  store.addMediaFile(file("grin", "[smile]", "m2"));
  EXPECT_EQ(store.md5ForTitle("[smile]"), "m2");
  EXPECT_EQ(store.totalFileCount(), 1u);
  EXPECT_EQ(store.allMd5(), (std::vector<std::string>{"m1", "m2"}));
  // Removing a record never added changes nothing; removing one drops both indexes.
  store.removeMediaFileIfExist(*file("other", "[other]", "m9"));
  EXPECT_EQ(store.allMd5().size(), 2u);
  // The argument refers to a record the store is about to drop. The shared pointer returned by the
  // lookup lives until the whole statement ends, so the reference stays valid during the removal.
  store.removeMediaFileIfExist(*store.mediaFileForMd5("m2"));
  EXPECT_FALSE(store.mediaFileForMd5("m2"));
  // The title does not go back to m1. That file lost its title entry when m2 took it over, and
  // from then on only its md5 finds it.
  EXPECT_FALSE(store.md5ForTitle("[smile]"));
  EXPECT_TRUE(store.mediaFileForMd5("m1"));
}

TEST(KWMediaStoreTest, SystemEmojiAreFoundUnderEveryUnicodeAndKeepTheirNames) {
  KWMediaStore store("ios_emoji_category", KWMediaStore::SystemEmoji);
  auto grin = file("Grin", "", "g");
  // The title is empty here because a system emoji is indexed by its unicode strings. Two strings
  // on one record make two entries that both lead to md5 g, so totalFileCount() is 2 for a single
  // file.
  grin->unicodes = {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x83"};
  store.addMediaFile(grin);
  EXPECT_EQ(grin->filename, "Grin");
  EXPECT_EQ(store.md5ForUnicode("\xF0\x9F\x98\x80"), "g");
  EXPECT_EQ(store.md5ForUnicode("\xF0\x9F\x98\x83"), "g");
  EXPECT_EQ(store.totalFileCount(), 2u);
  store.removeMediaFileIfExist(*grin);
  // Removal has to clear every unicode entry of the record; dropping just the first would leave a
  // count of 1.
  EXPECT_EQ(store.totalFileCount(), 0u);
}

TEST(KWMediaStoreTest, AnArchivedStoreReadsBackWholeAndTakesNewFiles) {
  // The unarchiver must know both classes before the read further down, and the call may be
  // repeated freely by other tests.
  kwRegisterEmoticonArchiveClasses();
  auto store = std::make_shared<KWMediaStore>("emoticon_system_category", KWMediaStore::BuiltInCategory);
  auto smile = file("smile", "[smile]", "m1");
  smile->inDocuments = true;
  smile->unicodes = {"u"};
  store->addMediaFile(smile);
  // The root is a dictionary from store name to store, the shape in which the emoticon manager
  // keeps its stores, so the test reads it back by name too.
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(
      platform::ArchiveValue(platform::ArchiveValue::Dictionary{{"emoticon_system_category", store}}));
  ASSERT_TRUE(data);
  // The stored keys are the ones shipped archives hold.
  const std::string text(data->begin(), data->end());
  // The search runs over the raw archive bytes, so each key must appear there exactly as spelled,
  // kM5ToFileMapKey included. A renamed key fails here even if writing and reading still agree
  // with each other.
  for (const char* key :
       {"kStoreNameKey", "kTypeKey", "kM5ToFileMapKey", "kTitleToMd5Map", "kDirectoryKey", "kFilenameKey",
        "kExtensionKey", "kTitleKey", "kMD5Key", "kUnicodesKey", "kInDocumentKey"})
    EXPECT_NE(text.find(key), std::string::npos) << key;
  // Both names are needed: the store is the value in the dictionary, and its file records are
  // objects nested inside it.
  auto root = platform::KeyedUnarchiver::unarchivedValueFromData(*data, {"KWMediaStore", "KWMediaFile"});
  ASSERT_TRUE(root);
  auto read =
      root->as<platform::ArchiveValue::Dictionary>()->at("emoticon_system_category").objectAs<KWMediaStore>();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->storeName(), "emoticon_system_category");
  EXPECT_EQ(read->type(), 1);
  auto back = read->mediaFileForMd5("m1");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->relativePath(), "system/smile.png");
  EXPECT_TRUE(back->inDocuments);
  EXPECT_EQ(back->unicodes, std::vector<std::string>{"u"});
  EXPECT_EQ(read->md5ForTitle("[smile]"), "m1");
  read->addMediaFile(file("wink", "[wink]", "m2"));
  // The two entries are [smile] and [wink]. The unicode string "u" on the smile record adds none,
  // because this store is not of the system-emoji type.
  EXPECT_EQ(read->totalFileCount(), 2u);
  // A reader that does not name the store class refuses the archive.
  EXPECT_FALSE(platform::KeyedUnarchiver::unarchivedValueFromData(*data, {"KWMediaFile"}));
}

TEST(KWEmoticonPathsTest, OnlySafeNamesBecomePaths) {
  EXPECT_EQ(kwEmoticonRelativePath("system", "smile", "png"), "system/smile.png");
  EXPECT_EQ(kwEmoticonRelativePath("emoj/cats", "a", "gif"), "emoj/cats/a.gif");
  // An empty folder gives the bare file name, with no leading slash.
  EXPECT_EQ(kwEmoticonRelativePath("", "a", "png"), "a.png");
  // The rows cover parent steps, absolute folders, separators inside a name or extension, a dot in
  // the extension, an empty name, and empty folder parts from a doubled or trailing slash.
  const std::tuple<const char*, const char*, const char*> refused[] = {
      {"..", "a", "png"},        {"system/../..", "a", "png"}, {"/etc", "a", "png"},
      {"system", "../a", "png"}, {"system", "a/b", "png"},     {"system", "a\\b", "png"},
      {"system", "..", "png"},   {"system", "", "png"},        {"system", "a", "png/x"},
      {"system", "a", "p.g"},    {"sys//tem", "a", "png"},     {"system/", "a", "png"},
  };
  for (const auto& [folder, name, ext] : refused)
    EXPECT_FALSE(kwEmoticonRelativePath(folder, name, ext)) << folder << " " << name << " " << ext;
  // The length 3 is given because a string built from the literal alone would stop at the zero
  // byte and test the valid name "a".
  EXPECT_FALSE(kwEmoticonRelativePath("system", std::string("a\0b", 3), "png"));

  // Splitting accepts backslashes as separators and returns the folder with forward slashes,
  // whereas a backslash inside a single name is refused above. Letter case is kept at this stage.
  auto parts = kwSplitEmoticonPath("emoj\\cats\\Tabby.PNG");
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->directory, "emoj/cats");
  EXPECT_EQ(parts->filename, "Tabby");
  EXPECT_EQ(parts->extension, "PNG");
  for (const char* bad : {"../x.png", "a/../../x.png", "noext", "dir/.png", "/abs/x.png"})
    EXPECT_FALSE(kwSplitEmoticonPath(bad)) << bad;
}

}  // namespace
}  // namespace tolvan
