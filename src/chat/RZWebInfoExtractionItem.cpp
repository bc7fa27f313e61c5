/*
 * Moves five optional strings between three forms: the members, a JSON object and a keyed archive.
 * One table pairs a member with its JSON key and its archive key, and the constructors and both
 * writers loop over it, so the forms cannot drift apart. Absent members are left out when writing,
 * and a later read finds them absent again.
 */
#include "chat/RZWebInfoExtractionItem.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/URL.h"

namespace tolvan {
namespace {

using Member = std::optional<std::string> RZWebInfoExtractionItem::*;
struct Key {
  Member member;
  const char* json;
  const char* archive;
};
// A new member is read, written and archived once it has a row here. Renaming an archive key cuts
// off the values stored under the old one.
constexpr Key kKeys[] = {
    {&RZWebInfoExtractionItem::title, "title", "title"},
    {&RZWebInfoExtractionItem::content, "desc", "content"},
    {&RZWebInfoExtractionItem::urlString, "url", "urlString"},
    {&RZWebInfoExtractionItem::imageUrlString, "pic", "imageUrlString"},
    {&RZWebInfoExtractionItem::type, "type", "type"},
};

}  // namespace

RZWebInfoExtractionItem::RZWebInfoExtractionItem(const nlohmann::json& dictionary) {
  if (!dictionary.is_object()) return;
  for (const Key& k : kKeys) {
    auto it = dictionary.find(k.json);
    // The type test comes first because get<std::string>() throws on a number or null.
    if (it != dictionary.end() && it->is_string()) this->*k.member = it->get<std::string>();
  }
}

RZWebInfoExtractionItem::RZWebInfoExtractionItem(platform::KeyedUnarchiver& coder) {
  for (const Key& k : kKeys) this->*k.member = coder.decodeString(k.archive);
}

std::shared_ptr<RZWebInfoExtractionItem> RZWebInfoExtractionItem::initWithJSONString(std::string_view text) {
  // Unreadable text becomes a JSON null, which the constructor turns away at its is_object() test,
  // so the result is an empty item and not a null pointer.
  return std::make_shared<RZWebInfoExtractionItem>(platform::parseBoundedJSON(text).value_or(nullptr));
}

void RZWebInfoExtractionItem::registerClass() {
  platform::registerArchivable<RZWebInfoExtractionItem>("RZWebInfoExtractionItem");
}

nlohmann::json RZWebInfoExtractionItem::dictionary() const {
  nlohmann::json out = nlohmann::json::object();
  for (const Key& k : kKeys) {
    if (const auto& value = this->*k.member) out[k.json] = *value;
  }
  return out;
}

std::string RZWebInfoExtractionItem::JSONString() const {
  // Bytes that are not UTF-8 come out as the replacement character; the default handler would
  // throw.
  return dictionary().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string RZWebInfoExtractionItem::domain() const {
  if (!urlString) return "";
  // Spaces and other characters a URL cannot hold are escaped; its own
  // separators and escapes stay.
  static const platform::CharacterSet allowed = platform::CharacterSet::urlQueryAllowed().adding("#%[]");
  // "/a b" becomes "/a%20b" and parses; as "%" is allowed, an existing "%20" does not turn into
  // "%2520".
  auto url = platform::URL::parse(platform::percentEncode(*urlString, allowed));
  return url ? url->host() : "";
}

std::string RZWebInfoExtractionItem::description() const {
  return "RZWebInfoExtractionItem - " + dictionary().dump();
}

void RZWebInfoExtractionItem::encodeWithCoder(platform::KeyedArchiver& coder) const {
  for (const Key& k : kKeys) {
    if (const auto& value = this->*k.member) coder.encodeString(*value, k.archive);
  }
}

}  // namespace tolvan
