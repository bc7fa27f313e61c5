#include "webapi/KWRequestParams.h"

#include <nlohmann/json.hpp>

namespace tolvan {

KWRequestParams::KWRequestParams() : inner_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
KWRequestParams::KWRequestParams(std::optional<std::string> appID, std::optional<std::string> sessionKey,
                                 std::optional<std::string> cookie)
    : appID_(std::move(appID)),
      sessionKey_(std::move(sessionKey)),
      cookie_(std::move(cookie)),
      inner_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
KWRequestParams::KWRequestParams(const KWRequestParams& other)
    : appID_(other.appID_),
      sessionKey_(other.sessionKey_),
      cookie_(other.cookie_),
      inner_(std::make_unique<nlohmann::json>(*other.inner_)) {}
KWRequestParams& KWRequestParams::operator=(const KWRequestParams& other) {
  if (this != &other) {
    appID_ = other.appID_;
    sessionKey_ = other.sessionKey_;
    cookie_ = other.cookie_;
    *inner_ = *other.inner_;
  }
  return *this;
}
KWRequestParams::~KWRequestParams() = default;

KWRequestParams KWRequestParams::withParams(const nlohmann::json& params) {
  KWRequestParams p;
  p.setInnerParams(params);
  return p;
}

nlohmann::json KWRequestParams::objectForKeyedSubscript(const std::string& key) const {
  auto it = inner_->find(key);
  return it == inner_->end() ? nlohmann::json() : *it;
}
void KWRequestParams::setObject(const std::string& key, const nlohmann::json& value) {
  (*inner_)[key] = value;
}
nlohmann::json KWRequestParams::params() const {
  return *inner_;
}
void KWRequestParams::setInnerParams(const nlohmann::json& params) {
  *inner_ = params.is_object() ? params : nlohmann::json::object();
}

nlohmann::json KWWebRequestParams::params() const {
  nlohmann::json out = KWRequestParams::params();
  if (appID() && !appID()->empty()) out["app_id"] = *appID();
  if (sessionKey() && !sessionKey()->empty()) out["session_key"] = *sessionKey();
  return out;
}

}  // namespace tolvan
