#pragma once
// The pictures of the live web site that the demo data names: channel
// avatars and team logos ("/pic/<n>.png", a coloured disc on a clear
// ground), gift icons ("/gift/<name>.png") and the chat's stickers
// ("/sticker/<id>.png"), drawings of GiftPictures, stream thumbnails and offline
// pictures ("/thumb/<n>.jpg", "/offline/<n>.png", a coloured band) and the
// streamers' panel pictures ("/panel_img/<name>_<w>x<h>.png", that size,
// at most 1200 a side) and the games' network-error picture on the content
// CDN ("/zub/game_images/net_error.png", a disc on a clear ground). Colours
// follow the name, so a picture is the same every time; other names are not
// found.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

class DevServer;

struct LivePictures {
  static void install(DevServer& server);
  // The PNG bytes of a path, none when it names no picture.
  static std::optional<std::vector<std::uint8_t>> pictureForPath(const std::string& path);
};

}  // namespace devserver
