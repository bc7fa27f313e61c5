#pragma once
// The one redaction used by every log path: values of secrets (session keys,
// tokens, passwords, cookies, stream keys, API keys, one-time codes) are
// replaced by "<redacted>" wherever they appear as a named value - in URL
// query strings and forms ("name=value"), headers ("Authorization: ...",
// "Cookie: ..."), JSON text ("name": value) and JSON objects. Names are
// matched case-insensitively, ignoring "_", "-" and spaces.

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform {

inline constexpr std::string_view kRedacted = "<redacted>";

// True for the name of a value that must not be logged.
bool isSecretName(std::string_view name);

std::string redact(std::string_view text);
// A copy with secret-named members replaced by "<redacted>" and every string
// passed through redact().
nlohmann::json redactJson(const nlohmann::json& value);

}  // namespace platform
