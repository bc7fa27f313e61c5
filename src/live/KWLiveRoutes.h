#pragma once
// The live navigation entries as routes (shell/KWRoutes.h), which the live
// feature's module registers: a live channel (by id or alias) or a
// channel's recorded video in the picture-in-picture window, the channel's
// profile web page, and the live home, categories and category screens of
// the script UI. Plays grow out of a full-width band of height 100 centred
// on the screen; only the portal stack presents them.

#include <cstdint>
#include <optional>
#include <string>

#include "hub/KWRoute.h"
#include "live/KWTVContentModels.h"

namespace tolvan {

// From outside: {"channelID": whole number} or {"channelAlias": text}.
struct KWLiveChannelParams {
  uint64_t channelID = 0;
  std::optional<std::string> channelAlias;
};
inline constexpr KWRoute<KWLiveChannelParams> kKWLiveChannelRoute{"live/channel"};
struct KWLiveVODParams {
  uint64_t channelID = 0;
  KWTVPlaybackInfo video;
};
inline constexpr KWRoute<KWLiveVODParams> kKWLiveVODRoute{"live/vod"};
// The channel's web profile page ("hideNavBar=true"), from any stack.
struct KWLiveProfileParams {
  uint64_t channelID = 0;
};
inline constexpr KWRoute<KWLiveProfileParams> kKWLiveProfileRoute{"live/profile"};
// The script UI's live screens with the host's common properties (the
// category adds "categoryID").
inline constexpr KWRoute<KWNoParams> kKWLiveHomeRoute{"live/home"};
inline constexpr KWRoute<KWNoParams> kKWLiveCategoriesRoute{"live/categories"};
struct KWLiveCategoryParams {
  uint32_t categoryID = 0;
};
inline constexpr KWRoute<KWLiveCategoryParams> kKWLiveCategoryRoute{"live/category"};

}  // namespace tolvan
