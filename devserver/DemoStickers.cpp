/*
 * Makes the demo's animated sticker and serves it, and posts the chat message that points to it.
 * The route and the message share kDemoStickerPath, so the picture named in the chat is the one
 * served. The GIF is built on first use and kept for the life of the process.
 */
#include "devserver/DemoStickers.h"

#include <mutex>

#include "devserver/ChatRelay.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoPhotos.h"
#include "devserver/DevServer.h"
#include "devserver/HttpRouter.h"
#include "devserver/gif/GifWriter.h"
#include "protocol/MoxDataStickerMessage.h"

namespace devserver {
namespace {

constexpr std::uint32_t kStickerSessionBuddy = 1;
constexpr std::uint32_t kStickerMessageType = 30;
constexpr std::uint32_t kSystemSticker = 1;

}  // namespace

const std::vector<std::uint8_t>& DemoStickers::partyGif() {
  static std::once_flag once;
  static std::vector<std::uint8_t> gif;
  std::call_once(once, [] {
    const auto& photos = DemoPhotos::shared();
    std::vector<std::vector<std::uint8_t>> frames;
    for (int i = 0; i < kDemoStickerFrameCount; ++i) {
      const auto& thumbnail = photos.at(static_cast<std::size_t>(i)).thumbnail;
      auto rgb = DemoPhotos::rgbOf(thumbnail);
      // A thumbnail that gives no pixels is left out, which shortens the animation instead of
      // spoiling it.
      if (rgb.empty()) continue;
      frames.push_back(std::move(rgb));
    }
    // The first thumbnail's width serves as both sides, so the thumbnails must be square and of
    // one size.
    const auto side = static_cast<int>(photos.at(0).thumbnail.width);
    if (!frames.empty())
      gif = writeAnimatedGifFromRGB(side, side, frames, kDemoStickerFrameDelayCentiseconds, 0);
  });
  return gif;
}

void DemoStickers::install(DevServer& server) {
  server.router().get(std::string("/mox/resource/sticker/") + kDemoStickerPath, [](const HttpRequest&) {
    const auto& gif = partyGif();
    if (gif.empty()) return HttpResponse::text("no sticker", 404);
    // Built from iterators, since GIF data contains zero bytes that would end a C string early.
    return HttpResponse::text(std::string(gif.begin(), gif.end()), 200, "image/gif");
  });
}

void addDemoStickerChat(ChatRelay& relay) {
  tolvan::MoxDataStickerMessage sticker;
  sticker.setStickerType(kSystemSticker);
  sticker.setStickerName(std::string("party"));
  sticker.setPath(std::string(kDemoStickerPath));
  const auto bytes = sticker.convertToData();
  relay.post(kDemoStickerSenderUID, kStickerSessionBuddy, kDemoUID, kStickerMessageType,
             std::string(bytes.begin(), bytes.end()));
}

}  // namespace devserver
