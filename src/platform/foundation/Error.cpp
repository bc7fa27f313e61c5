#include "platform/foundation/Error.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/PhraseLookup.h"

namespace platform {

namespace {
const nlohmann::json& emptyObject() {
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
}

// The phrase of a loading failure a person may read, by its code.
const char* urlErrorPhraseKey(int64_t code) {
  switch (code) {
    case kURLErrorTimedOut:
      return "ky_url_error_timed_out";
    case -1003:
      return "ky_url_error_cannot_find_host";
    case kURLErrorCannotConnectToHost:
      return "ky_url_error_cannot_connect";
    case -1005:
      return "ky_url_error_connection_lost";
    case kURLErrorNotConnectedToInternet:
      return "ky_url_error_not_connected";
    case kURLErrorBadServerResponse:
      return "ky_url_error_bad_server_response";
    case -1200:
      return "ky_url_error_secure_connection_failed";
    case kURLErrorServerCertificateUntrusted:
      return "ky_url_error_certificate_untrusted";
    default:
      return nullptr;
  }
}
}  // namespace

Error::Error() = default;

Error::Error(std::string domain, int64_t code) : domain_(std::move(domain)), code_(code) {}

Error::Error(std::string domain, int64_t code, const nlohmann::json& userInfo)
    : domain_(std::move(domain)), code_(code) {
  if (userInfo.is_object() && !userInfo.empty()) userInfo_ = std::make_shared<const nlohmann::json>(userInfo);
}

Error Error::described(std::string domain, int64_t code, std::string_view description) {
  return Error(std::move(domain), code, nlohmann::json{{kLocalizedDescriptionKey, std::string(description)}});
}

const nlohmann::json& Error::userInfo() const {
  return userInfo_ ? *userInfo_ : emptyObject();
}

// What a person reads of the error, as the system would say it in the app's
// language: a loading failure of the URL domain (timed out, no server,
// connection lost, ...) and an error without a description of its own take
// the app's phrase; any other description stands as given.
std::string Error::localizedDescription() const {
  const auto& info = userInfo();
  auto it = info.find(kLocalizedDescriptionKey);
  const bool described = it != info.end() && it->is_string();
  if (domain_ == kURLErrorDomain)
    if (const char* key = urlErrorPhraseKey(code_))
      return phraseOr(key, described ? it->get<std::string>() : std::string("The request failed."));
  if (described) return it->get<std::string>();
  return phraseOr("ky_error_operation_not_completed", "The operation couldn't be completed.") + " (" +
         domain_ + " error " + std::to_string(code_) + ".)";
}

std::string Error::describe() const {
  std::string out = domain_ + " " + std::to_string(code_);
  const auto& info = userInfo();
  auto it = info.find(kLocalizedDescriptionKey);
  if (it != info.end() && it->is_string()) out += " (" + it->get<std::string>() + ")";
  return out;
}

bool Error::operator==(const Error& other) const {
  return domain_ == other.domain_ && code_ == other.code_ && userInfo() == other.userInfo();
}

Error Error::cancelled() {
  return described(kURLErrorDomain, kURLErrorCancelled, "cancelled");
}
Error Error::timedOut() {
  return described(kURLErrorDomain, kURLErrorTimedOut, "The request timed out.");
}

}  // namespace platform
