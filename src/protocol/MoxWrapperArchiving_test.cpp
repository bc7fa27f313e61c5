// Wrappers survive keyed archiving with every property and its presence; the
// archive names classes and properties, and reads back only expected classes.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "protocol/MoxDataDiscussionInfo.h"
#include "protocol/MoxDataGroupInfo.h"
#include "protocol/MoxDataIMMessageInfo.h"
#include "protocol/MoxDataNotificationMessage.h"
#include "protocol/MoxDataUserAppStatus.h"
#include "protocol/MoxDataUserAppStatusList.h"
#include "protocol/MoxDataUserBasicInfo.h"
#include "protocol/MoxDataUserFullInfo.h"
#include "protocol/MoxDataUserStatus.h"
#include "protocol/MoxWrapperRegistry.h"

namespace tolvan {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives the tests an archive-and-read-back helper, and keeps the last archive's bytes so that a
// test can also look at what was written.
class MoxWrapperArchivingTest : public ::testing::Test {
 protected:
  // Runs before every test, which works because repeated registration has no effect.
  void SetUp() override { registerMoxWrapperArchiving(); }

  // Reads the archive back under T's own class name. It returns null when that fails, so callers
  // assert on the pointer before they use it.
  template <class T>
  std::shared_ptr<T> roundTrip(const T& object) {
    auto data = platform::KeyedArchiver::archivedDataWithRootObject(object);
    EXPECT_TRUE(data.ok()) << data.error().describe();
    archive = std::string(data->begin(), data->end());
    auto back = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<T>(*data, T::kClassName);
    EXPECT_TRUE(back.ok()) << back.error().describe();
    return back.ok() ? *back : nullptr;
  }

  std::string archive;
};

TEST_F(MoxWrapperArchivingTest, EveryKindOfPropertyRoundTripsWithItsPresence) {
  MoxDataIMMessageInfo message;
  message.setSessionType(0u);
  // Lies above the signed 64-bit maximum, so a detour through a signed number would show.
  message.setSessionId(std::numeric_limits<std::uint64_t>::max());
  message.setSequenceId(std::numeric_limits<std::int32_t>::min());
  // `text` is a byte field: the zero byte would end a C string early, and 0xFF is never valid in
  // UTF-8.
  message.setText(Bytes{0, 0xFF, 'a'});
  auto back = roundTrip(message);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back, message);
  // Comparing with 0u fails for an absent value too, so this checks presence as well as the
  // number. The two lines after it check that properties never set stay absent.
  EXPECT_EQ(back->sessionType(), 0u);
  EXPECT_FALSE(back->fromUid());
  EXPECT_FALSE(back->attachment());

  MoxDataNotificationMessage note;
  note.setTitle(std::string("t\xC3\xA9"));
  // The empty string in the middle has to keep its place and must not be dropped.
  note.setLinks({"a", "", "c"});
  // These are the two ends of the range that decodeUInt32List accepts.
  note.setTargetPlatforms({0, std::numeric_limits<std::uint32_t>::max()});
  auto noteBack = roundTrip(note);
  ASSERT_NE(noteBack, nullptr);
  EXPECT_EQ(*noteBack, note);
}

TEST_F(MoxWrapperArchivingTest, NestedAndRepeatedWrappersKeepTheirClassesAndKeys) {
  auto app = std::make_shared<MoxDataUserAppStatus>();
  app->setAppId(3u);
  app->setData(Bytes{1, 2});
  auto list = std::make_shared<MoxDataUserAppStatusList>();
  // The second app has no property set, yet it must still count as an element; the size check
  // below expects 2.
  list->setApps({app, std::make_shared<MoxDataUserAppStatus>()});
  MoxDataUserStatus status;
  status.setUid(5u);
  status.setAppLists({list});
  auto back = roundTrip(status);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back, status);
  ASSERT_EQ(back->appLists().size(), 1u);
  EXPECT_EQ(back->appLists()[0]->apps().size(), 2u);
  for (const char* key : {"MoxDataUserStatus", "MoxDataUserAppStatusList", "MoxDataUserAppStatus", "appLists",
                          "apps", "appId", "uid"}) {
    // Class names and property keys are part of the stored format. Renaming one of these fails
    // here, even though a round trip within the same build would still succeed.
    EXPECT_NE(archive.find(key), std::string::npos) << key;
  }

  MoxDataUserFullInfo full;
  full.setBasicInfo(std::make_shared<MoxDataUserBasicInfo>());  // empty, yet present
  auto fullBack = roundTrip(full);
  ASSERT_NE(fullBack, nullptr);
  // A wrapper with nothing set must come back as an object, distinct from the null of a part that
  // was never given.
  EXPECT_NE(fullBack->basicInfo(), nullptr);
  EXPECT_EQ(fullBack->moxInfo(), nullptr);
}

TEST_F(MoxWrapperArchivingTest, UnexpectedClassOrOutOfRangeValueIsAnError) {
  // `flag` is 64-bit in a group and 32-bit in a discussion: a group archive
  // relabelled as a discussion reads back only while the flag fits.
  auto relabelled = [](std::uint64_t flag) {
    MoxDataGroupInfo group;
    group.setFlag(flag);
    auto data = platform::KeyedArchiver::archivedDataWithRootObject(group);
    EXPECT_TRUE(data.ok());
    // The unchanged archive has to be refused first, because its class is not the expected one,
    // although both classes are registered wrappers.
    EXPECT_FALSE((platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<MoxDataDiscussionInfo>(
                      *data, MoxDataDiscussionInfo::kClassName))
                     .ok());
    std::string text(data->begin(), data->end());
    const std::string from = MoxDataGroupInfo::kClassName, to = MoxDataDiscussionInfo::kClassName;
    // The search resumes after the inserted name, so replaced text is not scanned again.
    for (auto pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
      text.replace(pos, from.size(), to);
    }
    return platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<MoxDataDiscussionInfo>(
        Bytes(text.begin(), text.end()), MoxDataDiscussionInfo::kClassName);
  };
  // This case shows that the relabelling itself gives a readable archive, so the failure below
  // comes from the value alone.
  auto fits = relabelled(7);
  ASSERT_TRUE(fits.ok()) << fits.error().describe();
  EXPECT_EQ((*fits)->flag(), 7u);
  // 2^40 is beyond 32 bits and its low 32 bits are all zero, so plain truncation would read back
  // as a believable flag of 0. The range test in decodeUInt32 turns it into an error.
  EXPECT_FALSE(relabelled(std::uint64_t{1} << 40).ok());
}

}  // namespace
}  // namespace tolvan
