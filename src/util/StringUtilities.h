#pragma once
// Small text, data and JSON operations shared by every subsystem: query
// strings, URL encoding, edits by UTF-16 range, validation, byte sizes, hex
// texts, unique ids and JSON parsing without nulls. Texts are UTF-8; indices
// and ranges count UTF-16 units, as the text views count them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Error.h"
#include "platform/foundation/TextRange.h"

namespace platform {
class URL;
}

namespace tolvan {

// "a=1&b=2" into an object of strings: pieces that are not exactly name=value
// are dropped; values are percent-decoded (a value that does not decode to
// UTF-8 text drops its pair); a later name replaces an earlier one.
nlohmann::json dictionaryFromQueryParameters(std::string_view query);
// The reverse: "key=value" pairs in the object's order joined by "&", keys and
// values percent-encoded (everything but letters, digits and -._~), so a
// value holding "&" or "=" stays one value and reads back whole.
std::string stringWithQueryParameters(const nlohmann::json& params);

// The range's characters replaced by `replacement` when the range lies inside
// the text; otherwise `replacement` appended.
std::string stringByReplacingOrAddingCharsInRange(std::string_view text, platform::TextRange range,
                                                  std::string_view replacement);
// The first character start at or after `from` at which `needle` occurs.
std::optional<uint32_t> indexOfFirstCharMatching(std::string_view text, std::string_view needle,
                                                 uint32_t from);

bool isValidEmail(std::string_view text);  // top-level domain of 2 to 4 letters
bool isMD5Hash(std::string_view text);     // 32 lower-case letters or digits
bool isValidURL(std::string_view text);    // parses and has a host
std::optional<platform::URL> toUrl(std::string_view text);

// "1024B", "1KB", ... "TB" (integer division by 1024).
std::string formattedByteString(int64_t bytes);

// Letters, digits and -._~ stay, the space becomes "+", every other UTF-8
// byte (the "=" included) becomes "%XX".
std::string URLEncode(std::string_view text);

// Lower-case hexadecimal of the text's bytes.
std::string hexString(std::string_view bytes);
// Pairs of hexadecimal digits into bytes; nullopt for an odd length or a
// character that is not a hexadecimal digit.
std::optional<std::string> dataFromHexString(std::string_view text);
// The leading hexadecimal digits as an unsigned 32-bit number (0 when none;
// the largest value when they overflow).
uint32_t kw_hexValue(std::string_view text);
// A new random UUID, upper-case 8-4-4-4-12.
std::string uniqueID();

// The bytes of [location, location + length), or nullopt when that reaches
// past the data.
std::optional<std::string> safeSubdataWithRange(std::string_view data, uint64_t location, uint64_t length);

// Parses JSON (numbers read the same whatever the user's locale) and removes
// null values at every depth. A top-level null gives nullopt without an
// error; text that is not JSON gives nullopt and fills `error`
// (NSCocoaErrorDomain 3840) when given.
std::optional<nlohmann::json> JSONObjectPruningNulls(std::string_view data, platform::Error* error = nullptr);

}  // namespace tolvan
