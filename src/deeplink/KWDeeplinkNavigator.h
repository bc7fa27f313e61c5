#pragma once
// The screens a deep link can lead to, as the deep-link manager asks for
// them. The assembly installs one over the root UI manager (which hands each
// to the current stack, and completes without a value where the stack does
// not offer it) and the live navigation. Every operation returns a deferred
// navigation signal. Main loop only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

struct KWDeeplinkGameDetailRequest;

class KWDeeplinkNavigator {
 public:
  virtual ~KWDeeplinkNavigator() = default;

  // A screen a feature offers by its route (shell/KWRoutes.h) with the
  // route's parameters; a route the app does not offer completes without a
  // value.
  virtual rx::Signal<rx::Unit> navigateToRoute(const std::string& route, const nlohmann::json& params) = 0;
  // The in-app web screen; only http(s) addresses reach it.
  virtual rx::Signal<rx::Unit> navigateToWebViewControllerWithURL(const std::string& url) = 0;
  virtual rx::Signal<rx::Unit> navigateToGameAssistURL(const std::string& url) = 0;
  virtual rx::Signal<rx::Unit> navigateToGameDeeplink(const KWDeeplinkGameDetailRequest& request) = 0;
  virtual rx::Signal<rx::Unit> navigateToTolvanTVWithChannelID(uint64_t channelID) = 0;
  virtual rx::Signal<rx::Unit> navigateToTolvanTVWithChannelAlias(const std::string& alias) = 0;
  virtual rx::Signal<rx::Unit> navigateToTolvanLiveHome() = 0;
  virtual rx::Signal<rx::Unit> navigateToTolvanLiveCategories() = 0;
  virtual rx::Signal<rx::Unit> navigateToTolvanLiveCategoryID(uint32_t categoryID) = 0;
  // A chat named by a notification path's payload dictionary (buddy,
  // discussion, clan or system chat).
  virtual rx::Signal<rx::Unit> navigateToChatPath(const nlohmann::json& payload) = 0;
  // A guest gets the guest login screen; with no session nothing shows.
  virtual rx::Signal<rx::Unit> presentLoginViewControllerForGuest() = 0;
  // The landing manager's one landing block, run once when a user session's
  // messenger launches; a later block replaces an earlier one.
  virtual void setCustomLandingBlock(std::function<void()> block) = 0;
};

}  // namespace tolvan
