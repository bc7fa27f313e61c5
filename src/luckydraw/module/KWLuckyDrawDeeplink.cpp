/*
 * Turns both forms of lucky-draw link into one request, which then names the route to open and its
 * parameters. The forms treat a bad game differently: a bad "gameid" field refuses the link, a bad
 * number in the older address opens every game's wheel.
 */
#include "luckydraw/module/KWLuckyDrawDeeplink.h"

#include <charconv>
#include <string_view>

#include <nlohmann/json.hpp>

#include "deeplink/KWDeeplinkFields.h"
#include "luckydraw/screens/KWLuckyDrawNavigation.h"
#include "platform/foundation/URL.h"

namespace tolvan {

std::string KWLuckyDrawDeeplinkRequest::route() const {
  return std::string(kKWLuckyDrawRoute.path);
}

nlohmann::json KWLuckyDrawDeeplinkRequest::routeParams() const {
  return {{"gameID", gameID}};
}

std::shared_ptr<KWDeeplinkRouteRequest> KWLuckyDrawDeeplinkType::requestFromParams(
    const nlohmann::json& params) const {
  auto request = std::make_shared<KWLuckyDrawDeeplinkRequest>();
  KWDeeplinkFields read(params);
  // The link's key is all lower case, unlike the route's "gameID".
  read.integer("gameid", request->gameID);
  return read.ok() ? request : nullptr;
}

std::shared_ptr<KWDeeplinkRouteRequest> KWLuckyDrawDeeplinkType::requestFromOldNativeURL(
    const platform::URL& url) const {
  if (url.host() != "luckydraw") return nullptr;
  auto request = std::make_shared<KWLuckyDrawDeeplinkRequest>();
  // The leading number of the component after the leading "/"; 0 without one.
  const std::string fullPath = url.path();
  // A view into fullPath, which must therefore outlive it.
  std::string_view path = fullPath;
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  path = path.substr(0, path.find('/'));
  uint32_t game = 0;
  // "/7/more" is cut to "7" and gives 7; "99999999999" overflows, so gameID stays 0.
  if (std::from_chars(path.data(), path.data() + path.size(), game).ec == std::errc()) request->gameID = game;
  return request;
}

}  // namespace tolvan
