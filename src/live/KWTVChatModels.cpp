/*
 * Builds the local system lines of a chat room and the key by which a message is matched with its
 * echo. The line builders fill type, text and link, in that order, from localized phrases and keep
 * no state. The key has to come out the same for the sent and the received message, so a change to
 * its form must reach both.
 */
#include "live/KWTVChatModels.h"

#include <nlohmann/json.hpp>

#include "util/PhraseFormatter.h"
#include "util/PhraseLookup.h"

namespace tolvan {

KWTVSystemMessageRichText KWTVSystemMessageRichText::reconnectingMessage() {
  return {KWTVSystemMessageType::reconnecting, localizedPhrase("ky_reconnecting") + " ", std::nullopt};
}

KWTVSystemMessageRichText KWTVSystemMessageRichText::roomJoinedMessage() {
  return {KWTVSystemMessageType::roomJoined, localizedPhrase("ky_tarpo_logged_in") + " ", std::nullopt};
}

KWTVSystemMessageRichText KWTVSystemMessageRichText::watchOnPCWithChannelLink(const std::string& link) {
  // The link goes in twice: inside the phrase, and on its own for display in the link colour.
  return {KWTVSystemMessageType::watchOnPC,
          formatPhrase(localizedPhrase("ky_tarpo_msg_watch_channel_on_pc"), {link}), link};
}

KWTVSystemMessageRichText KWTVSystemMessageRichText::sendingFailedWithMessage(
    const std::string& text, const std::optional<std::string>& reason) {
  // An empty reason counts as none, so it cannot blank the line.
  if (reason && !reason->empty()) return {KWTVSystemMessageType::sendingFailed, *reason, std::nullopt};
  return {KWTVSystemMessageType::sendingFailed, localizedPhrase("ky_message_send_failed") + " " + text,
          std::nullopt};
}

KWTVSystemMessageRichText KWTVSystemMessageRichText::sendingFailedWithSticker(
    const std::optional<std::string>& reason) {
  if (reason && !reason->empty()) return {KWTVSystemMessageType::sendingFailed, *reason, std::nullopt};
  // A sticker has no text to repeat, so the phrase stands alone.
  return {KWTVSystemMessageType::sendingFailed, localizedPhrase("ky_message_send_sticker_failed"),
          std::nullopt};
}

std::string kwTVChatMessageID(uint32_t type, const std::string& message, const nlohmann::json* data,
                              uint32_t createTime) {
  // Type 1 at time 50 with text "hi" gives "1:50:hi"; an empty data object still counts as data
  // and makes it "1:50:hi:{}".
  const std::string head = std::to_string(type) + ":" + std::to_string(createTime) + ":" + message;
  // The data's keys come out sorted, so equal data gives equal text on the
  // sending and the receiving side.
  if (data && !data->is_null() && type != kKWTVChatMessageTypeSticker) {
    try {
      return head + ":" + data->dump();
    } catch (const nlohmann::json::exception&) {
      // Text that is no UTF-8 has no JSON form: the key without data.
    }
  }
  return head;
}

}  // namespace tolvan
