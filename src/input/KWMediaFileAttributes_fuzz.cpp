// Arbitrary emoticon list attributes and code-point texts: a JSON text gives
// a record, a text gives emoji texts, never a crash. Every emoji text is
// well-formed UTF-8 (it survives a round trip through UTF-16 unchanged) and
// a parsed file name holds only letters, digits, "-" and "_".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "input/KWMediaFile.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Utf16.h"

namespace {

bool isSafePart(const std::string& part) {
  for (char c : part)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return false;
  return true;
}

void checkTexts(const std::vector<std::string>& texts) {
  for (const auto& t : texts)
    if (t.empty() || platform::utf16ToUtf8(platform::utf8ToUtf16(t)) != t) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tolvan;
  const std::string text(reinterpret_cast<const char*>(data), size);
  checkTexts(KWMediaFile::unicodeArrayFromHexString(text));
  for (bool combined : {false, true})
    if (auto one = KWMediaFile::unicodeFromHexString(text, combined); one && !one->empty())
      checkTexts({*one});
  if (auto parts = KWMediaFile::parseFilename(text)) {
    if (!isSafePart((*parts)[0]) || !isSafePart((*parts)[1]) || (*parts)[0].empty() || (*parts)[1].empty())
      std::abort();
  }
  if (auto json = platform::parseBoundedJSON(text)) {
    auto file = KWMediaFile::mediaFileFromAttributeDictionary(*json);
    checkTexts(file.unicodes);
    if (!isSafePart(file.directory) || !isSafePart(file.filename)) std::abort();
  }
  return 0;
}
