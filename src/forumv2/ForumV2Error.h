#pragma once
// The newer forum's errors and the text a screen shows for an error.
//
// ForumV2Error travels as a platform::Error of the domain "ForumV2Error"
// (code = case, the developer message under "message", the server's message
// under "serverMessage"); fromError reads it back. ForumProfileError is the
// forum profile service's error body, read by forumProfileErrorFromBody.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Error.h"

namespace tolvan {

// An error that knows the text to show for it.
class ErrorUIMessage {
 public:
  virtual ~ErrorUIMessage() = default;
  virtual std::string uiMessage() const = 0;
};

enum class ForumV2ServerErrorMessage { banned, permissionDenined };
// "ERROR_USER_BAN", "error_user_no_permission".
std::string_view rawValue(ForumV2ServerErrorMessage message);
// Exact, case-sensitive match of a raw value.
std::optional<ForumV2ServerErrorMessage> forumV2ServerErrorMessageFromRawValue(std::string_view text);

inline constexpr const char* kForumV2ErrorDomain = "ForumV2Error";
inline constexpr const char* kForumV2ErrorMessageKey = "message";
inline constexpr const char* kForumV2ErrorServerMessageKey = "serverMessage";

class ForumV2Error final : public ErrorUIMessage {
 public:
  enum class Kind : int64_t {
    decodingFailed = 0,
    encodingFailed,
    invalidAttachment,
    server,
    incompleteThread
  };

  static ForumV2Error decodingFailed(std::string message) {
    return {Kind::decodingFailed, std::move(message)};
  }
  static ForumV2Error encodingFailed(std::string message) {
    return {Kind::encodingFailed, std::move(message)};
  }
  static ForumV2Error invalidAttachment(std::string message) {
    return {Kind::invalidAttachment, std::move(message)};
  }
  static ForumV2Error server(ForumV2ServerErrorMessage message);
  static ForumV2Error incompleteThread() { return {Kind::incompleteThread, {}}; }

  Kind kind() const { return kind_; }
  // The developer's description of the first three cases.
  const std::string& message() const { return message_; }
  const std::optional<ForumV2ServerErrorMessage>& serverMessage() const { return serverMessage_; }

  // "ky_forumv2_user_ban", "ky_forumv2_user_no_permission", else "ky_error_unknown", looked up.
  std::string uiMessage() const override;
  platform::Error toError() const;
  static std::optional<ForumV2Error> fromError(const platform::Error& error);

  bool operator==(const ForumV2Error& other) const {
    return kind_ == other.kind_ && message_ == other.message_ && serverMessage_ == other.serverMessage_;
  }

 private:
  ForumV2Error(Kind kind, std::string message) : kind_(kind), message_(std::move(message)) {}
  Kind kind_;
  std::string message_;
  std::optional<ForumV2ServerErrorMessage> serverMessage_;
};

// The text to show for an error that carries one (a ForumV2Error), else nullopt.
std::optional<std::string> uiMessageOfError(const platform::Error& error);

// The forum profile service's error body {"error": "error_server"}.
enum class ForumProfileErrorMessage { errorServer };
std::string_view rawValue(ForumProfileErrorMessage message);
struct ForumProfileErrorResponse {
  ForumProfileErrorMessage error = ForumProfileErrorMessage::errorServer;
};
inline constexpr const char* kForumProfileErrorDomain = "ForumProfileError";
// ForumProfileError.server(errorServer) when the body decodes as a
// ForumProfileErrorResponse; nullopt otherwise (the web layer's error stands).
std::optional<platform::Error> forumProfileErrorFromBody(const platform::Bytes& body);

}  // namespace tolvan
