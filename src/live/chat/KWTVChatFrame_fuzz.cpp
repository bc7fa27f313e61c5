// Chat frames come from the chat service: any bytes must read as a push
// packet or nothing, its messages' text must split into runs without
// crashing, and typed text must survive the chat's escaping both ways.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "live/KWTVChatNetworkClient.h"
#include "live/KWTVGiftModels.h"
#include "live/chat/KWTVChatMessageAdaptor.h"
#include "platform/foundation/BoundedJSON.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tolvan::KWTVChatMessageAdaptor;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (KWTVChatMessageAdaptor::decodeTextString(KWTVChatMessageAdaptor::encodeTextString(text)) != text)
    std::abort();
  auto parsed = platform::parseBoundedJSON(std::string_view(text));
  if (!parsed) return 0;
  auto packet = tolvan::KWTVChatNetworkClient::notifyPacketWithJSON(*parsed);
  if (!packet) return 0;
  tolvan::KWTVChatLines lines;
  for (const auto& message : packet->messages) {
    std::vector<std::string> emotes;
    if (message.data && message.data->is_object()) {
      auto it = message.data->find("emotes");
      if (it != message.data->end() && it->is_array())
        for (const auto& e : *it) emotes.push_back(e.is_string() ? e.get<std::string>() : std::string());
    }
    (void)KWTVChatMessageAdaptor::textWithEmotes(message.message, emotes);
    lines.emplace_back(message);
  }
  tolvan::KWTVGiftInfoList gifts;
  tolvan::KWTVGiftInfo rose;
  rose.itemID = 1;
  gifts.gifts = std::vector<tolvan::KWTVGiftInfo>{rose};
  (void)KWTVChatMessageAdaptor::extractGiftData(lines, &gifts);
  return 0;
}
