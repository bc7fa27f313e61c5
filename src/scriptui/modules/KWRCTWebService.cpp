/*
 * Turns the script's argument object into a request, hands it to the send callback with the
 * module's lifetime, and strips nulls from the answer before resolving. An argument that does not
 * map and a missing callback are rejected alike, before anything is sent.
 */
#include "scriptui/modules/KWRCTWebService.h"

#include "platform/script/ScriptConvert.h"

namespace tolvan {

using nlohmann::json;

namespace {
// A missing member and one that is not a string both read as empty, so callers need a single
// check.
std::string text(const json& object, const char* key) {
  const auto* value = platform::script::member(object, key);
  return value && value->is_string() ? value->get<std::string>() : std::string();
}
}  // namespace

std::optional<KWRCTWebService::Request> KWRCTWebService::requestFromArgument(const json& object,
                                                                             bool withCookies) {
  if (!object.is_object()) return std::nullopt;
  Request request;
  request.url = text(object, "url");
  if (request.url.rfind("https://", 0) != 0 || request.url.find_first_of(" \r\n\t") != std::string::npos)
    return std::nullopt;
  request.method = text(object, "method");
  if (request.method.empty()) request.method = "GET";
  request.contentType = text(object, "contentType");
  const auto* params = platform::script::member(object, "params");
  request.params = params && params->is_object() ? *params : json::object();
  const auto* cookies = withCookies ? platform::script::member(object, "cookies") : nullptr;
  if (cookies && cookies->is_array()) {
    std::vector<Cookie> list;
    // One item that is not an object or has no name drops the whole list, including the cookies
    // already read; the request itself still goes out.
    bool maps = true;
    for (const auto& item : *cookies) {
      Cookie cookie{text(item, "name"), text(item, "value"), text(item, "domain"), text(item, "path")};
      if (!item.is_object() || cookie.name.empty()) {
        maps = false;
        break;
      }
      list.push_back(std::move(cookie));
    }
    // A list that does not map is sent as no cookies.
    if (maps) request.cookies = std::move(list);
  }
  return request;
}

// Recurses through objects and arrays: {"a": null, "b": [1, null, {"c": null}]} becomes {"b": [1,
// {}]}. Later array elements move up, emptied containers stay, and a null passed as the value
// itself comes back as null.
json KWRCTWebService::removingNulls(const json& value) {
  if (value.is_object()) {
    json out = json::object();
    for (auto it = value.begin(); it != value.end(); ++it)
      if (!it->is_null()) out[it.key()] = removingNulls(*it);
    return out;
  }
  if (value.is_array()) {
    json out = json::array();
    for (const auto& item : value)
      if (!item.is_null()) out.push_back(removingNulls(item));
    return out;
  }
  return value;
}

void KWRCTWebService::invoke(const std::string& method, const json& args,
                             const platform::script::ScriptReply& reply) {
  auto request = requestFromArgument(arg(args, 0), method == "requestJSONWithCookies");
  if (!request || !send_) return reply.reject("error_webservice");
  send_(*request, lifetime(), [reply](std::optional<json> value, const std::string& error) {
    if (!value) return reply.reject("error_webservice", error);
    reply.resolve(removingNulls(*value));
  });
}

}  // namespace tolvan
