#pragma once
// The received form of a clan message (notifies and history records) into
// message elements: a 76-byte font header, then a UTF-8 body whose zero
// bytes followed by an md5 mark attachments, plus the attachment lines
// (emoticons, stickers, screenshots, game shares). Safe to run on any
// thread: it keeps no state but its services, which must be too.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clans/KWClanMessageAttachment.h"
#include "platform/foundation/Bytes.h"
#include "protocol/body/KWMessageBodyCodec.h"

namespace tolvan {

struct KWClanMessageBuilder;

class KWClanMessageReader {
 public:
  static constexpr size_t kFontHeaderBytes = 76;
  static constexpr int32_t kEmoticonTypeSticker = 2;

  struct Services {
    KWBodyCodecServices codec;
    // The emoticon manager's kind of an md5 (2: a sticker).
    std::function<int32_t(const std::string& md5)> emoticonTypeForMd5;
  };
  explicit KWClanMessageReader(Services services = {});
  const Services& services() const { return services_; }

  // Fills the builder's elements and message type.
  void updateWithMessageData(KWClanMessageBuilder& builder, const std::optional<platform::Bytes>& text,
                             const std::optional<platform::Bytes>& attachment) const;
  // The attachment lines, joined where a line ends with a backslash (the
  // line feed kept, for the game-share reader), in reverse order of the text.
  static std::vector<KWClanMessageAttachment> attachments(std::string_view text);
  // The one app element of a game share; an unknown type gives the unknown element.
  KWMessageElement gameElement(const KWClanMessageAttachmentGame& game,
                               const std::optional<KWClanMessageAttachmentScreenshot>& screenshot) const;

 private:
  void appendText(std::vector<KWMessageElement>& list, std::string_view bytes) const;
  void prefetch(const std::string& url) const;
  Services services_;
  KWMessageBodyCodec codec_;
};

}  // namespace tolvan
