// Emoticon file records from the attributes of emoticon lists: combined file
// names, hexadecimal code points, and what the archive keeps.
#include "input/KWMediaFile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {
namespace {

TEST(KWMediaFileParsing, CodePointsToTexts) {
  struct Case {
    std::string hex;
    bool combined;
    std::optional<std::string> text;
  } cases[] = {
      {"0001F600", false, "\xF0\x9F\x98\x80"},
      {"0001F1EF0001F1F5", true, "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5"},
      {"0001F1EF0001F1F5", false, "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5"},
      {"#000020E3", false, "#\xE2\x83\xA3"},
      {"0001F600ab", false, std::nullopt},  // a two-character "prefix" is no keycap: "0" then 9 digits
      {"00000000", false, std::nullopt},    // code point 0
      {"0000D800", false, std::nullopt},    // a surrogate
      {"00110000", false, std::nullopt},    // above U+10FFFF
      {"zzzzzzzz", false, std::nullopt},    // no digits: 0
      {"\x80"
       "0001F600",
       false, std::nullopt},              // a stray continuation byte in front
      {"\xC1\xBF", false, std::nullopt},  // an overlong form in front (U+007F)
      {"\xED\xA0\x80"
       "0001F600",
       false, std::nullopt},  // a surrogate in front
      {"\xC3\xA9"
       "0001F600",
       false, "\xC3\xA9\xF0\x9F\x98\x80"},  // "é" in front
  };
  for (const auto& c : cases)
    EXPECT_EQ(KWMediaFile::unicodeFromHexString(c.hex, c.combined), c.text) << c.hex;
  // "0001F600ab": the prefix is the first character, then 8 digits, then "b" ignored.
  EXPECT_EQ(KWMediaFile::unicodeFromHexString("x0001F600b", false), "x\xF0\x9F\x98\x80");

  const std::vector<std::string> two{"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x81"};
  EXPECT_EQ(KWMediaFile::unicodeArrayFromHexString("0001F600 0001F601"), two);
  EXPECT_EQ(KWMediaFile::unicodeArrayFromHexString("0001F600  0001F601"), two);
  EXPECT_EQ(KWMediaFile::unicodeArrayFromHexString("0001F600 00000000 0001F601"), two);
  EXPECT_TRUE(KWMediaFile::unicodeArrayFromHexString("").empty());
}

TEST(KWMediaFileParsing, CombinedFileNamesAndAttributes) {
  using Parts = std::array<std::string, 3>;
  EXPECT_EQ(KWMediaFile::parseFilename("emoji\\smile.png"), (Parts{"emoji", "smile", "png"}));
  EXPECT_EQ(KWMediaFile::parseFilename("a\\b.gif c-d\\e_f.jpg"), (Parts{"c-d", "e_f", "jpg"}));
  EXPECT_EQ(KWMediaFile::parseFilename("x/y\\zpng"), std::nullopt);
  // The dot of the pattern takes any one character.
  EXPECT_EQ(KWMediaFile::parseFilename("a\\bxpng"), (Parts{"a", "b", "png"}));
  EXPECT_EQ(KWMediaFile::parseFilename("smile.png"), std::nullopt);
  EXPECT_EQ(KWMediaFile::parseFilename("emoji\\smile.tiff"), std::nullopt);
  EXPECT_EQ(KWMediaFile::parseFilename(std::string(100000, 'a') + "\\" + std::string(100000, 'b')),
            std::nullopt);

  auto file = KWMediaFile::mediaFileFromAttributeDictionary({{"filename", "emoji\\smile.png"},
                                                             {"title", "Smile"},
                                                             {"mobile", "Smiley"},
                                                             {"md5", "m"},
                                                             {"unicode", "0001F600"}});
  EXPECT_EQ(file.directory, "emoji");
  EXPECT_EQ(file.filename, "smile");
  EXPECT_EQ(file.extension, "png");
  EXPECT_EQ(file.title, "Smiley");
  EXPECT_EQ(file.md5, "m");
  EXPECT_TRUE(file.isIOsEmoji());
  EXPECT_FALSE(file.inDocuments);
  auto plain = KWMediaFile::mediaFileFromAttributeDictionary({{"filename", "smile.png"}, {"title", 5}});
  EXPECT_TRUE(plain.directory.empty() && plain.filename.empty() && plain.extension.empty());
  EXPECT_TRUE(plain.title.empty());
  EXPECT_TRUE(plain.isEmoticon());
  EXPECT_TRUE(KWMediaFile::mediaFileFromAttributeDictionary(nlohmann::json::array()).isEmoticon());
}

}  // namespace
}  // namespace tolvan
