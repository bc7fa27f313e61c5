#pragma once
// The demo channel's gift ranking: the demo people who gave it crystals,
// by their nicknames and with their faces where they have one (the avatar
// CDN's "/<uid>.png", DemoAvatarPictures), the viewer among them, and the
// room's second viewer, whose roses the chat shows. One entry of the
// all-time list has no picture, as the server sends for a user without one.

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

// The "gift_ranking_get" answer of the demo channel for `viewerUID`.
nlohmann::json demoGiftRanking(std::uint64_t viewerUID);

}  // namespace devserver
