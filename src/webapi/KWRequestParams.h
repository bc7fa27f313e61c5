#pragma once
// The parameters of one request: a map with subscript access plus the app
// id, session key and cookie text carried with it. KWWebRequestParams adds
// "app_id" and "session_key" to what is sent. Features derive their own.

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tolvan {

class KWRequestParams {
 public:
  KWRequestParams();
  KWRequestParams(std::optional<std::string> appID, std::optional<std::string> sessionKey = std::nullopt,
                  std::optional<std::string> cookie = std::nullopt);
  // Starts the map as a copy of `params` (an object; anything else: empty).
  static KWRequestParams withParams(const nlohmann::json& params);
  KWRequestParams(const KWRequestParams& other);
  KWRequestParams& operator=(const KWRequestParams& other);
  virtual ~KWRequestParams();

  // The map's value for a key (null when absent).
  nlohmann::json objectForKeyedSubscript(const std::string& key) const;
  void setObject(const std::string& key, const nlohmann::json& value);
  // What is sent: a copy of the map.
  virtual nlohmann::json params() const;

  const std::optional<std::string>& appID() const { return appID_; }
  void setAppID(std::optional<std::string> v) { appID_ = std::move(v); }
  const std::optional<std::string>& sessionKey() const { return sessionKey_; }
  void setSessionKey(std::optional<std::string> v) { sessionKey_ = std::move(v); }
  // Carried with the parameters, never sent.
  const std::optional<std::string>& cookie() const { return cookie_; }
  void setCookie(std::optional<std::string> v) { cookie_ = std::move(v); }
  const nlohmann::json& innerParams() const { return *inner_; }
  void setInnerParams(const nlohmann::json& params);

 private:
  std::optional<std::string> appID_;
  std::optional<std::string> sessionKey_;
  std::optional<std::string> cookie_;
  std::unique_ptr<nlohmann::json> inner_;
};

class KWWebRequestParams : public KWRequestParams {
 public:
  using KWRequestParams::KWRequestParams;
  // The map, then "app_id" and "session_key" when set and not empty.
  nlohmann::json params() const override;
};

}  // namespace tolvan
