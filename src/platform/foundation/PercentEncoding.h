#pragma once
// Percent-encoding with explicit character sets, and the form encoding of
// query strings ("%@=%@" pairs joined by "&", space as "+").

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/Encoding.h"

namespace platform {

// Escapes every UTF-8 byte that is not in `allowed` as "%XX" (upper-case hex).
std::string percentEncode(std::string_view text, const CharacterSet& allowed);
// Decodes "%XX" escapes. A malformed escape ("%", "%4", "%zz") gives nullopt,
// as does a result that is not valid UTF-8 text, like the phone's decoder.
std::optional<std::string> percentDecode(std::string_view text);
// Decodes "%XX" escapes into raw bytes without checking UTF-8; malformed
// escapes give nullopt.
std::optional<std::string> percentDecodeBytes(std::string_view text);

// One "name=value" piece of a query, still escaped; no value when there is no "=".
struct RawQueryPair {
  std::string_view name;
  std::optional<std::string_view> value;
};
// Splits at "&", skipping empty pieces, and each piece at its first "=".
std::vector<RawQueryPair> splitQuery(std::string_view query);

using FormPairs = std::vector<std::pair<std::string, std::string>>;

// One key or value of a form: everything but alphanumerics and -._~ is
// escaped, and the space becomes "+".
std::string formEscape(std::string_view text);
// "+" becomes a space, then escapes are decoded; a malformed escape leaves
// the text as it stands rather than losing the pair.
std::string formUnescape(std::string_view text);

// Pairs in the order given, joined with "&".
std::string formEncode(const FormPairs& pairs);
// A JSON object in its key order; numbers give their decimal text, booleans
// "1"/"0" (as the phone prints boxed booleans), arrays their values joined
// with " ", null the empty string.
std::string formEncode(const nlohmann::json& params);
// Splits at "&", skips empty pieces, splits each at its first "="; a later
// pair with the same name replaces the earlier one (keeping its place).
FormPairs formDecode(std::string_view query);
// The same as a JSON object of strings.
nlohmann::json formDecodeObject(std::string_view query);

// The text form of a JSON scalar as a parameter value (see formEncode).
std::string parameterText(const nlohmann::json& value);

}  // namespace platform
