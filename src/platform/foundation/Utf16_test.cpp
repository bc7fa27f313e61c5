#include "platform/foundation/Utf16.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Each length of UTF-8 at both of its ends, and what is no scalar value.
TEST(Utf16Test, AppendUtf8EncodesEveryLengthAndReplacesWhatIsNoScalarValue) {
  const struct {
    char32_t codePoint;
    const char* utf8;
  } cases[] = {
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, "\xEF\xBF\xBD"},
      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    std::string out = "x";
    appendUtf8(out, c.codePoint);
    EXPECT_EQ(out, std::string("x") + c.utf8) << std::hex << static_cast<uint32_t>(c.codePoint);
  }
  EXPECT_EQ(utf16ToUtf8(u"a\U0001F600\xD800"), "a\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

}  // namespace
}  // namespace platform
