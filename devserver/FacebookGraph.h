#pragma once
// The social network's Graph service as the app's login kit calls it (the
// host "facebookGraph" of the configuration, on the HTTPS listener): "GET
// /me" answers the profile of the access token sent as "Authorization:
// Bearer <token>", "GET /<id>" the profile of a known user for any known
// token, both with only the asked "fields" (id, name, picture); "GET
// /<id>/picture" answers a generated PNG of that user (its "width" and
// "height", 100 by default), no token needed. A missing, unknown or revoked
// token is refused with 400 and the service's OAuth error (code 190).
// "devserver-fb-new-identity" (user 2001) and "devserver-fb-test-token"
// (user 1000), the messenger's two identities, are known from the start.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/HttpMessage.h"

namespace devserver {

class DevServer;
class HttpRouter;

class FacebookGraph {
 public:
  struct Profile {
    std::string id;
    std::string name;
  };

  static std::shared_ptr<FacebookGraph> install(DevServer& server);
  static std::shared_ptr<FacebookGraph> of(const DevServer& server);

  // The token names the profile; the profile's routes come with it.
  void addIdentity(const std::string& accessToken, Profile profile);
  // The token is refused from now on.
  void revoke(const std::string& accessToken);

  HttpResponse me(const HttpRequest& request) const;
  HttpResponse user(const std::string& id, const HttpRequest& request) const;
  HttpResponse picture(const std::string& id, const HttpRequest& request) const;

  // A 100 x 100 picture's PNG bytes for an id (what "/<id>/picture" sends).
  static std::vector<std::uint8_t> pictureOf(const std::string& id, int width, int height);

 private:
  std::optional<Profile> profileOfToken(const HttpRequest& request) const;
  nlohmann::json fieldsOf(const Profile& profile, const HttpRequest& request) const;

  HttpRouter* router_ = nullptr;
  std::weak_ptr<FacebookGraph> self_;
  mutable std::mutex mutex_;
  std::map<std::string, Profile> tokens_;
  std::map<std::string, Profile> users_;
  std::set<std::string> revoked_;
};

}  // namespace devserver
