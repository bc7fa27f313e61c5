#include "net/MoxTCPError.h"

#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "protocol/MoxDataClientPacketHeader.h"

namespace tolvan {

namespace {
// platform::Error carries JSON user info; the reply objects travel beside it,
// keyed by a token stored in the user info. Entries are few (one per failed
// reply still referenced) and are dropped when the table grows past a bound.
struct ReplyObjects {
  std::shared_ptr<MoxDataClientPacketHeader> header;
  std::shared_ptr<MoxProtobufObject> body;
};
std::mutex gMutex;
std::map<std::uint64_t, ReplyObjects> gObjects;
std::uint64_t gNextToken = 1;
constexpr std::size_t kMaxKept = 256;
constexpr const char* kTokenKey = "tcpReplyToken";

const ReplyObjects* find(const platform::Error& error) {
  const auto& info = error.userInfo();
  auto it = info.find(kTokenKey);
  if (it == info.end() || !it->is_number_unsigned()) return nullptr;
  auto found = gObjects.find(it->get<std::uint64_t>());
  return found == gObjects.end() ? nullptr : &found->second;
}
}  // namespace

std::optional<platform::Error> tcp_errorWithHeader(const std::shared_ptr<MoxDataClientPacketHeader>& header,
                                                   const std::shared_ptr<MoxProtobufObject>& body) {
  if (header && header->isSuccessful()) return std::nullopt;
  nlohmann::json info = nlohmann::json::object();
  if (header) info["header"] = header->propertiesDescription();
  if (body) info["body"] = body->propertiesDescription();
  {
    std::lock_guard lock(gMutex);
    const std::uint64_t token = gNextToken++;
    if (gObjects.size() >= kMaxKept) gObjects.erase(gObjects.begin());
    gObjects[token] = ReplyObjects{header, body};
    info[kTokenKey] = token;
  }
  const std::int64_t code = header ? header->result().value_or(0) : 0;
  return platform::Error(kTCPHeaderErrorDomain, code, info);
}

std::shared_ptr<MoxDataClientPacketHeader> tcp_header(const platform::Error& error) {
  std::lock_guard lock(gMutex);
  const auto* objects = find(error);
  return objects ? objects->header : nullptr;
}

std::shared_ptr<MoxProtobufObject> tcp_body(const platform::Error& error) {
  std::lock_guard lock(gMutex);
  const auto* objects = find(error);
  return objects ? objects->body : nullptr;
}

bool isTCPHeaderError(const platform::Error& error) { return error.domain() == kTCPHeaderErrorDomain; }

bool isTCPErrorOfErrorCode(const platform::Error& error, std::uint32_t code) {
  return isTCPHeaderError(error) && error.code() == static_cast<std::int64_t>(code);
}

platform::Error tcpDisconnectedError() { return platform::Error(kTCPDisconnectedErrorDomain, 0); }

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
