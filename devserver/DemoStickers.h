#pragma once
// The demo world's animated sticker: a store sticker of the messenger's
// system set, "/mox/resource/sticker/demo/party.gif" on the region's CDN
// (any host, as the avatars), a GIF of the first four demo photographs'
// thumbnails (96 × 96), each shown half a second, looping without end; and
// Dagny's message that sends it to the demo account (message type 30, the
// sticker message), after her thanks.

#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

class ChatRelay;
class DevServer;

inline constexpr const char* kDemoStickerPath = "demo/party.gif";
inline constexpr std::uint64_t kDemoStickerSenderUID = 10005;
inline constexpr int kDemoStickerFrameCount = 4;
inline constexpr int kDemoStickerFrameDelayCentiseconds = 50;

class DemoStickers {
 public:
  static void install(DevServer& server);
  // The GIF's bytes, made once.
  static const std::vector<std::uint8_t>& partyGif();
};

void addDemoStickerChat(ChatRelay& relay);

}  // namespace devserver
