#include "media/KWFileClientUploadHeaderResponseItem.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"
#include "util/JSONNumbers.h"

namespace tolvan {
namespace {

std::optional<std::string> textAt(const nlohmann::json& object, const char* key) {
  const nlohmann::json* v = jsonMember(object, key);
  return v && v->is_string() ? std::optional<std::string>(v->get<std::string>()) : std::nullopt;
}

nlohmann::json objectOf(const platform::Bytes& body) {
  auto json = platform::parseBoundedJSON(std::span<const uint8_t>(body.data(), body.size()));
  return json && json->is_object() ? std::move(*json) : nlohmann::json::object();
}

}  // namespace

platform::Error kwFileClientRefusal(const platform::Bytes& body, int statusCode) {
  const auto object = objectOf(body);
  auto domain = textAt(object, "ErrorStr");
  // A refusal always fails, named or not: without a domain of its own it is
  // the file client's (code 0 when the body gives none).
  (void)statusCode;
  const int64_t code = jsonIntegerAt<int64_t>(object, "ErrorCode").value_or(0);
  return platform::Error(domain && !domain->empty() ? *domain : kKWFileClientErrorDomain, code);
}

KWFileClientUploadHeaderResponseItem KWFileClientUploadHeaderResponseItem::itemFromData(
    const platform::Bytes& body, int statusCode) {
  KWFileClientUploadHeaderResponseItem item;
  if (statusCode != 200) {
    item.error = kwFileClientRefusal(body, statusCode);
    return item;
  }
  const auto object = objectOf(body);
  if (const nlohmann::json* exist = jsonMember(object, "FileExist")) {
    // A boolean, or a number that is not zero.
    if (exist->is_boolean())
      item.fileExist = exist->get<bool>();
    else if (exist->is_number())
      item.fileExist = exist->get<double>() != 0;
  }
  item.filename = textAt(object, "FileName");
  item.requestID = textAt(object, "RequestID");
  return item;
}

}  // namespace tolvan
