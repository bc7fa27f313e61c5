#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/PacketSerialize.h"

namespace tolvan {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(MoxDataClientPacketHeaderTest, HeaderBlockIsBigEndianLengthThenHeader) {
  MoxDataClientPacketHeader header;
  header.setCommand(355u);
  EXPECT_EQ(header.convertToDataWithLength(), (Bytes{0x00, 0x03, 0x20, 0xE3, 0x02}));
  EXPECT_EQ(MoxDataClientPacketHeader().convertToDataWithLength(), (Bytes{0x00, 0x00}));

  header.setAnId(0x1000000001ull);
  header.setVersion(0x10000000u + 10203u);
  header.setCommandType(2u);
  header.setResult(0u);
  header.setTimestamp(1700000000u);
  const Bytes block = header.convertToDataWithLength();
  const Bytes body = header.convertToData();
  ASSERT_EQ(block.size(), body.size() + 2);
  EXPECT_EQ((block[0] << 8) | block[1], static_cast<int>(body.size()));
  auto back = MoxDataClientPacketHeader::objectFromData(MoxByteView(block).subspan(2));
  EXPECT_EQ(*back, header);
}

TEST(MoxDataClientPacketHeaderTest, SuccessIsResultZeroOrNoResult) {
  struct Case {
    std::optional<std::uint32_t> result;
    bool successful;
  };
  for (const Case& c :
       {Case{std::nullopt, true}, Case{0u, true}, Case{107u, false}, Case{150u, false}, Case{1u, false}}) {
    MoxDataClientPacketHeader header;
    header.setResult(c.result);
    auto parsed = MoxDataClientPacketHeader::objectFromData(header.convertToData());
    EXPECT_EQ(parsed->isSuccessful(), c.successful) << c.result.value_or(9999);
    EXPECT_EQ(parsed->result(), c.result);  // presence survives the wire
  }
}

TEST(MoxDataClientPacketHeaderTest, OnlyTwoOrMoreFragmentsMakeAFragment) {
  struct Case {
    std::optional<std::uint32_t> number;
    bool fragment;
  };
  for (const Case& c : {Case{std::nullopt, false}, Case{0u, false}, Case{1u, false}, Case{2u, true}}) {
    MoxDataClientPacketHeader header;
    header.setFragmentNumber(c.number);
    header.setFragmentIndex(0u);
    EXPECT_EQ(header.isFragment(), c.fragment) << c.number.value_or(9999);
  }
}

TEST(PacketSerializeTest, LittleEndianReadsWithinBoundsOnly) {
  const Bytes b = {0x01, 0x02, 0x03, 0x04, 0x05};
  EXPECT_EQ(retrieveUInt16AtIndex(b, 0), 0x0201);
  EXPECT_EQ(retrieveUInt16AtIndex(b, 3), 0x0504);
  EXPECT_EQ(retrieveUInt16AtIndex(b, 4), 0);
  EXPECT_EQ(retrieveUInt32AtIndex(b, 0), 0x04030201u);
  EXPECT_EQ(retrieveUInt32AtIndex(b, 1), 0x05040302u);
  EXPECT_EQ(retrieveUInt32AtIndex(b, 2), 0u);
  EXPECT_EQ(retrieveUInt32AtIndex(Bytes{1, 2, 3}, 0), 0u);
  EXPECT_EQ(retrieveUInt32AtIndex(b, SIZE_MAX - 1), 0u);
  EXPECT_EQ(retrieveUInt16AtIndex(Bytes{}, 0), 0);
}

}  // namespace
}  // namespace tolvan
