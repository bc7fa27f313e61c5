/*
 * Turns an attachment list into structs and back. Text is first parsed into the same kind of JSON
 * value that an array arrives as, so one loop checks both forms. Writing gives an array of
 * objects, which the reader accepts again.
 */
#include "comments/KWCommentAttachment.h"

#include <nlohmann/json.hpp>

#include "webapi/KWJSONAdaptor.h"

namespace tolvan {

namespace {

// A string member, or absent (a missing key stays empty; another kind fails).
bool readString(const nlohmann::json& object, const char* key, std::string& out) {
  auto it = object.find(key);
  // Null counts as absent: `out` keeps what it had and the read succeeds.
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

}  // namespace

std::vector<KWCommentAttachment> kwCommentAttachmentsFromJSON(const nlohmann::json& value) {
  nlohmann::json list;
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    platform::Bytes bytes(text.begin(), text.end());
    // The parser returns its error, so a true condition here means the text did not parse.
    if (KWJSONAdaptor::parsePruningNulls(bytes, list)) return {};
  } else {
    list = value;
  }
  // Also catches text that parsed well but held something other than an array, such as an object.
  if (!list.is_array()) return {};
  std::vector<KWCommentAttachment> out;
  out.reserve(list.size());
  for (const auto& element : list) {
    if (!element.is_object()) return {};
    KWCommentAttachment a;
    if (!readString(element, "type", a.type) || !readString(element, "url", a.url)) return {};
    out.push_back(std::move(a));
  }
  return out;
}

nlohmann::json kwCommentAttachmentsToJSON(const std::vector<KWCommentAttachment>& attachments) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& a : attachments) out.push_back({{"type", a.type}, {"url", a.url}});
  return out;
}

}  // namespace tolvan
