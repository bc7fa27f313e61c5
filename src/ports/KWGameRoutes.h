#pragma once
// The routes of the games' screens (shell/KWRoutes.h) that other features
// open: the games' module (games/module) registers them, and a caller
// navigates with the UI manager's `navigate(route, params)`.

#include <cstdint>
#include <string>

#include "hub/KWRoute.h"

namespace tolvan {

// The game assistant's page for a signed-in user (a guest is offered the
// login): the sign-on token is fetched under a loading HUD, the assistant's
// query parameters are merged into the address (its own keep their values)
// and the page is pushed; a failed token takes the HUD away and passes the
// error on.
struct KWGameAssistParams {
  std::string url;
};
inline constexpr KWRoute<KWGameAssistParams> kKWGameAssistRoute{"games/assist"};

// The store's page of an item, presented over the front-most screen: one
// value when the user closes it, which dismisses it animated, then
// completion. Each subscription shows its own page.
struct KWAppStoreParams {
  int64_t itunesID = 0;
};
inline constexpr KWRoute<KWAppStoreParams> kKWAppStoreRoute{"games/appStore"};

}  // namespace tolvan
