#include "forumv2/ForumV2Error.h"

#include <nlohmann/json.hpp>

#include "forumv2/ForumV2Coding.h"
#include "util/PhraseLookup.h"

namespace tolvan {

std::string_view rawValue(ForumV2ServerErrorMessage message) {
  return message == ForumV2ServerErrorMessage::banned ? "ERROR_USER_BAN" : "error_user_no_permission";
}

std::optional<ForumV2ServerErrorMessage> forumV2ServerErrorMessageFromRawValue(std::string_view text) {
  if (text == "ERROR_USER_BAN") return ForumV2ServerErrorMessage::banned;
  if (text == "error_user_no_permission") return ForumV2ServerErrorMessage::permissionDenined;
  return std::nullopt;
}

ForumV2Error ForumV2Error::server(ForumV2ServerErrorMessage message) {
  ForumV2Error e(Kind::server, std::string(rawValue(message)));
  e.serverMessage_ = message;
  return e;
}

std::string ForumV2Error::uiMessage() const {
  std::string_view key = "ky_error_unknown";
  if (kind_ == Kind::server && serverMessage_) {
    key = *serverMessage_ == ForumV2ServerErrorMessage::banned ? "ky_forumv2_user_ban"
                                                               : "ky_forumv2_user_no_permission";
  }
  return localizedPhrase(key);
}

platform::Error ForumV2Error::toError() const {
  nlohmann::json info = {{kForumV2ErrorMessageKey, message_},
                         {platform::kLocalizedDescriptionKey, "ForumV2Error: " + message_}};
  if (serverMessage_) info[kForumV2ErrorServerMessageKey] = std::string(rawValue(*serverMessage_));
  return platform::Error(kForumV2ErrorDomain, static_cast<int64_t>(kind_), info);
}

std::optional<ForumV2Error> ForumV2Error::fromError(const platform::Error& error) {
  if (error.domain() != kForumV2ErrorDomain) return std::nullopt;
  const auto& info = error.userInfo();
  auto text = [&info](const char* key) -> std::string {
    auto it = info.find(key);
    return it != info.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  switch (static_cast<Kind>(error.code())) {
    case Kind::decodingFailed:
      return decodingFailed(text(kForumV2ErrorMessageKey));
    case Kind::encodingFailed:
      return encodingFailed(text(kForumV2ErrorMessageKey));
    case Kind::invalidAttachment:
      return invalidAttachment(text(kForumV2ErrorMessageKey));
    case Kind::server:
      if (auto m = forumV2ServerErrorMessageFromRawValue(text(kForumV2ErrorServerMessageKey)))
        return server(*m);
      return std::nullopt;
    case Kind::incompleteThread:
      return incompleteThread();
  }
  return std::nullopt;
}

std::optional<std::string> uiMessageOfError(const platform::Error& error) {
  if (auto e = ForumV2Error::fromError(error)) return e->uiMessage();
  return std::nullopt;
}

std::string_view rawValue(ForumProfileErrorMessage) {
  return "error_server";
}

std::optional<platform::Error> forumProfileErrorFromBody(const platform::Bytes& body) {
  nlohmann::json parsed;
  if (fv2ParseBytes(body, parsed)) return std::nullopt;
  DecodeContext cx;
  ObjectReader reader(parsed, cx);
  std::string message;
  reader.required("error", message);
  if (reader.finish() || message != rawValue(ForumProfileErrorMessage::errorServer)) return std::nullopt;
  nlohmann::json info = {{kForumV2ErrorMessageKey, message},
                         {platform::kLocalizedDescriptionKey, "ForumProfileError: " + message}};
  return platform::Error(kForumProfileErrorDomain, 0, info);
}

}  // namespace tolvan
