#include "platform/foundation/Error.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {
const nlohmann::json& emptyObject() {
  static const nlohmann::json empty = nlohmann::json::object();
  return empty;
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

std::string Error::localizedDescription() const {
  const auto& info = userInfo();
  auto it = info.find(kLocalizedDescriptionKey);
  if (it != info.end() && it->is_string()) return it->get<std::string>();
  return "The operation couldn't be completed. (" + domain_ + " error " + std::to_string(code_) + ".)";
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
