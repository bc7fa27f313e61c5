/*
 * Turns an unsuccessful or missing reply header into a `platform::Error` and gets the reply back
 * out of it. `tcp_errorWithHeader()` writes two forms into the user info: readable descriptions at
 * the top level, and serialised bytes under `kReplyKey`. `tcp_header()` and `tcp_body()` both go
 * through `objectFromInfo()`, which parses those bytes into a new object. The remaining functions
 * work on an error's domain or code alone.
 */
#include "net/MoxTCPError.h"

#include <nlohmann/json.hpp>

#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxWrapperRegistry.h"

namespace tolvan {

namespace {
// The reply's header and body travel inside the error's own user info, as
// their serialised bytes (and the body's class), so every copy of the error
// can read them back however many other errors came after it. The bytes are
// never part of a description (`describe()` shows domain, code and text).
constexpr const char* kReplyKey = "MoxTCPReply";

// Returns null when the error has another domain, an entry is missing or of the wrong JSON type,
// the registry makes no object, or parsing fails.
std::shared_ptr<MoxProtobufObject> objectFromInfo(const platform::Error& error, const char* bytesKey,
                                                  std::string_view className) {
  if (!isTCPHeaderError(error)) return nullptr;
  const auto& info = error.userInfo();
  auto reply = info.find(kReplyKey);
  if (reply == info.end() || !reply->is_object()) return nullptr;
  auto bytes = reply->find(bytesKey);
  if (bytes == reply->end() || !bytes->is_binary()) return nullptr;
  // An empty name means the caller doesn't know the class, as for a body: the stored "bodyClass"
  // is read and the lookup runs again with it.
  if (className.empty()) {
    auto cls = reply->find("bodyClass");
    if (cls == reply->end() || !cls->is_string()) return nullptr;
    return objectFromInfo(error, bytesKey, cls->get_ref<const std::string&>());
  }
  auto object = makeMoxWrapper(className);
  if (!object || !object->parseFromData(bytes->get_binary())) return nullptr;
  return object;
}
}  // namespace

std::optional<platform::Error> tcp_errorWithHeader(const std::shared_ptr<MoxDataClientPacketHeader>& header,
                                                   const std::shared_ptr<MoxProtobufObject>& body) {
  // A null header is not a success: it yields an error with code 0, as does a header without a
  // result.
  if (header && header->isSuccessful()) return std::nullopt;
  nlohmann::json info = nlohmann::json::object();
  nlohmann::json reply = nlohmann::json::object();
  if (header) {
    info["header"] = header->propertiesDescription();
    reply["header"] = nlohmann::json::binary(header->convertToData());
  }
  if (body) {
    info["body"] = body->propertiesDescription();
    reply["body"] = nlohmann::json::binary(body->convertToData());
    reply["bodyClass"] = body->className();
  }
  info[kReplyKey] = std::move(reply);
  // The result becomes the code that the checks below compare: a reply with result 174 gives code
  // 174, which `loginErrorMessageKey()` maps to "ky_user_security_ban".
  const std::int64_t code = header ? header->result().value_or(0) : 0;
  return platform::Error(kTCPHeaderErrorDomain, code, info);
}

std::shared_ptr<MoxDataClientPacketHeader> tcp_header(const platform::Error& error) {
  return std::static_pointer_cast<MoxDataClientPacketHeader>(
      objectFromInfo(error, "header", MoxDataClientPacketHeader::kClassName));
}

std::shared_ptr<MoxProtobufObject> tcp_body(const platform::Error& error) {
  return objectFromInfo(error, "body", {});
}

bool isTCPHeaderError(const platform::Error& error) {
  return error.domain() == kTCPHeaderErrorDomain;
}

bool isTCPErrorOfErrorCode(const platform::Error& error, std::uint32_t code) {
  return isTCPHeaderError(error) && error.code() == static_cast<std::int64_t>(code);
}

platform::Error tcpDisconnectedError() {
  return platform::Error(kTCPDisconnectedErrorDomain, 0);
}

bool isTCPDisconnectedError(const platform::Error& error) {
  return error.domain() == kTCPDisconnectedErrorDomain;
}

std::string loginErrorMessageKey(const platform::Error& error) {
  switch (error.code()) {
    case 3:
    case 101:
      return "ky_hud_wrong_credentials";
    case 173:
      return "ky_user_ban";
    case 174:
      return "ky_user_security_ban";
    default:
      return "ky_alert_login_failed";
  }
}

}  // namespace tolvan
