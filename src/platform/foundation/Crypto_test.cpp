/*
 * Checks the digests, random bytes, hexadecimal and Base64 text and UUIDs against fixed vectors,
 * round trips and malformed input. The tests share no state and can run in any order. Decoders
 * report bad text as an empty optional, so the rejection lists test for that and print the
 * offending text.
 */
#include "platform/foundation/Crypto.h"

#include <set>

#include <gtest/gtest.h>

#include "platform/foundation/Encoding.h"
#include "platform/foundation/UUID.h"

namespace platform {
namespace {

TEST(CryptoTest, DigestsMatchKnownVectors) {
  struct Case {
    // The fields are filled by position, so the rows below must keep the order input, MD5, SHA-1,
    // SHA-256.
    std::string input, md5, sha1, sha256;
  };
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
       "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72", "a9993e364706816aba3e25717850c26c9cd0d89d",
       "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(md5Hex(c.input), c.md5);
    EXPECT_EQ(sha1Hex(c.input), c.sha1);
    EXPECT_EQ(sha256Hex(c.input), c.sha256);
  }
  // Embedded zero bytes are hashed, not taken as the end of the text.
  EXPECT_NE(md5Hex(std::string_view("a\0b", 3)), md5Hex("a"));
  // The raw digest has half as many bytes as its hexadecimal text has characters: 16 for 32 here.
  EXPECT_EQ(md5(toBytes("abc")).size(), 16u);
  EXPECT_EQ(sha1(toBytes("abc")).size(), 20u);
  EXPECT_EQ(sha256(toBytes("abc")), *hexDecode(cases[1].sha256));
}

TEST(CryptoTest, RandomBytesHaveTheLengthAskedAndDiffer) {
  EXPECT_TRUE(randomBytes(0).empty());
  const Bytes a = randomBytes(32), b = randomBytes(32);
  EXPECT_EQ(a.size(), 32u);
  // Two equal draws of 256 random bits are too unlikely to make this fail by chance.
  EXPECT_NE(a, b);
}

TEST(EncodingTest, HexRoundTripsAndRejectsBadText) {
  // The explicit length keeps the leading zero byte, at which a plain C string would end.
  EXPECT_EQ(hexEncode(std::string_view("\x00\xff\x10", 3)), "00ff10");
  EXPECT_EQ(hexEncodeUpper(std::string_view("\xab", 1)), "AB");
  EXPECT_EQ(hexDecode("00fF10"), (Bytes{0x00, 0xff, 0x10}));
  EXPECT_EQ(hexDecode(""), Bytes{});
  // "0x00" has an even length and fails on the x, so a prefix is not skipped.
  for (const char* bad : {"0", "abc", "zz", "0g", " 00", "0x00"}) EXPECT_FALSE(hexDecode(bad)) << bad;
}

TEST(EncodingTest, Base64KnownVectors) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xfb\xff", "+/8="},
  };
  for (auto [plain, encoded] : vectors) {
    EXPECT_EQ(base64Encode(std::string_view(plain)), encoded);
    EXPECT_EQ(base64Decode(encoded), toBytes(plain)) << encoded;
  }
}

TEST(EncodingTest, Base64BadInputIsNulloptNotACrash) {
  // Covers missing, excess and misplaced padding, whitespace, the URL alphabet's "-" and bytes
  // outside ASCII.
  for (const char* bad :
       {"Zg", "Zg=", "Z===", "Zm9v=", "Zg==Zg==", "=Zg=", "Zm9v\n", "Zm 9v", "Zm9-", "\xff\xfe"})
    EXPECT_FALSE(base64Decode(bad)) << bad;
  EXPECT_EQ(base64Decode("Zm9v\nYmFy\r\n", Base64Decoding::IgnoreUnknownCharacters), toBytes("foobar"));
  // Skipping the line break leaves "Zm9vYg", six characters, which is still not a multiple of
  // four.
  EXPECT_FALSE(base64Decode("Zm9v\nYg", Base64Decoding::IgnoreUnknownCharacters));
}

TEST(UUIDTest, RandomUUIDsAreVersion4InUpperCaseText) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const UUID u = UUID::random();
    const std::string text = u.string();
    ASSERT_EQ(text.size(), 36u);
    EXPECT_EQ(u.version(), 4);
    // Character 14 opens the third group and holds the version; character 19 opens the fourth,
    // where the variant bits 10 allow only 8, 9, A or B.
    EXPECT_EQ(text[14], '4');
    EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos);
    for (size_t k : {8, 13, 18, 23}) EXPECT_EQ(text[k], '-');
    for (char c : text)
      EXPECT_TRUE(c == '-' || std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'));
    EXPECT_EQ(UUID::fromString(text), u);
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST(UUIDTest, ParsesEitherCaseAndRejectsOtherShapes) {
  const auto u = UUID::fromString("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
  ASSERT_TRUE(u);
  EXPECT_EQ(u->string(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
  EXPECT_EQ(UUID().string(), "00000000-0000-0000-0000-000000000000");
  // Besides wrong lengths and a non-hex G, one entry has the right 36 characters with its first
  // hyphen one place early.
  for (const char* bad : {"", "E621E1F8C36C495A93FC0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5",
                          "E621E1F8-C36C-495A-93FC-0C247A3E6E5FF", "G621E1F8-C36C-495A-93FC-0C247A3E6E5F",
                          "E621E1F-8C36C-495A-93FC-0C247A3E6E5F", "{E621E1F8-C36C-495A-93FC-0C247A3E6E5}"})
    EXPECT_FALSE(UUID::fromString(bad)) << bad;
}

}  // namespace
}  // namespace platform
