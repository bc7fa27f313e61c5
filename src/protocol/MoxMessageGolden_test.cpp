// Exact bytes of typical bodies: field order, presence and unpacked lists.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/MoxDataClanInfo.h"
#include "protocol/MoxDataGameLoginRequest.h"
#include "protocol/MoxDataRequestInfo.h"
#include "protocol/MoxDataRequestProcessRequest.h"
#include "protocol/MoxDataTagRemoveRequest.h"
#include "protocol/MoxDataUidList.h"
#include "protocol/MoxDataUserInfoUpdateRequest.h"
#include "protocol/MoxDataUserSetting.h"
#include "protocol/MoxDataUserSettingSetRequest.h"
#include "protocol/MoxStreamStatsPlayerStatusUpdateRequest.h"

namespace tolvan {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(MoxMessageGoldenTest, SettingsUpdateHoldsOneNestedEntry) {
  auto setting = std::make_shared<MoxDataUserSetting>();
  setting->setType(2u);
  setting->setValue(29u);
  MoxDataUserSettingSetRequest request;
  request.setSettings({setting});
  EXPECT_EQ(request.convertToData(), (Bytes{0x0A, 0x04, 0x08, 0x02, 0x10, 0x1D}));
}

TEST(MoxMessageGoldenTest, InfoUpdateWritesAnEmptyNicknameButNotAnAbsentOne) {
  MoxDataUserInfoUpdateRequest request;
  request.setUid(5u);
  request.setNickname(std::string());
  EXPECT_EQ(request.convertToData(), (Bytes{0x08, 0x05, 0x12, 0x00}));
  request.setNickname(std::nullopt);
  EXPECT_EQ(request.convertToData(), (Bytes{0x08, 0x05}));
}

TEST(MoxMessageGoldenTest, IdListsAreOneKeyPerId) {
  MoxDataUidList list;
  list.setUids({1, 300});
  EXPECT_EQ(list.convertToData(), (Bytes{0x08, 0x01, 0x08, 0xAC, 0x02}));
  MoxDataTagRemoveRequest remove;
  remove.setTagIds({7, 9});
  EXPECT_EQ(remove.convertToData(), (Bytes{0x08, 0x07, 0x08, 0x09}));
}

TEST(MoxMessageGoldenTest, FieldsAreWrittenInNumberOrder) {
  MoxDataRequestInfo info;
  info.setStatus(3u);
  info.setRequestId(1u);
  EXPECT_EQ(info.convertToData(), (Bytes{0x08, 0x01, 0x38, 0x03}));
  MoxDataRequestProcessRequest process;
  process.setRequestId(7u);
  process.setStatus(3u);
  EXPECT_EQ(process.convertToData(), (Bytes{0x08, 0x07, 0x10, 0x03}));
}

TEST(MoxMessageGoldenTest, RenamedPropertiesKeepTheirFieldNumbers) {
  MoxDataClanInfo clan;
  clan.setDesc(std::string("a"));
  EXPECT_EQ(clan.convertToData(), (Bytes{0x1A, 0x01, 0x61}));
  EXPECT_EQ(MoxDataClanInfo::objectFromData(Bytes{0x1A, 0x01, 0x61})->desc(), "a");
}

TEST(MoxMessageGoldenTest, FalseIsWrittenAndNullIsNot) {
  MoxDataGameLoginRequest request;
  request.setRememberOtp(false);
  EXPECT_EQ(request.convertToData(), (Bytes{0x20, 0x00}));
  request.setRememberOtp(std::nullopt);
  EXPECT_TRUE(request.convertToData().empty());
}

TEST(MoxMessageGoldenTest, StreamStatisticsStatus) {
  MoxStreamStatsPlayerStatusUpdateRequest request;
  request.setPlayerStatus(1u);
  EXPECT_EQ(request.convertToData(), (Bytes{0x08, 0x01}));
  auto back = MoxStreamStatsPlayerStatusUpdateRequest::objectFromData(Bytes{});
  EXPECT_FALSE(back->playerStatus());
  EXPECT_FALSE(back->deviceId());
}

}  // namespace
}  // namespace tolvan
