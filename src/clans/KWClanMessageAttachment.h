#pragma once
// The attachment lines of a received clan message: each line describes an
// emoticon or sticker, a screenshot (a picture by URL), or a game share. The
// factory asks the three kinds in that order; the first that reads the line
// gives its attachment. The line forms are matched by hand (no regular
// expression engine): each reader walks the line once per candidate start,
// so a long line costs time linear in its length times the few forms.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tolvan {

struct KWClanMessageAttachmentEmoticon {
  std::string md5;   // 32 lower-case hex digits
  std::string path;  // ends in .png, .jpg or .gif
  static std::optional<KWClanMessageAttachmentEmoticon> attachmentFromString(std::string_view line);
};

struct KWClanMessageAttachmentScreenshot {
  std::string md5;
  std::string url;
  std::string urlCDN;
  std::optional<std::string> fileID;  // long form only
  uint64_t fileSize = 0;
  uint32_t numURL = 0;
  uint32_t segmentSize = 0;
  static std::optional<KWClanMessageAttachmentScreenshot> attachmentFromString(std::string_view line);
};

struct KWClanMessageAttachmentGame {
  std::optional<std::string> title, message, url, data, messageType, fromOpenId, toOpenId, mediaTagName;
  std::optional<int32_t> appId;
  std::optional<std::string> imageMD5, imageURL;
  std::optional<double> toId, toType;
  std::string md5;  // never filled from a line
  static std::optional<KWClanMessageAttachmentGame> attachmentFromString(std::string_view line);
};

using KWClanMessageAttachment = std::variant<KWClanMessageAttachmentEmoticon,
                                             KWClanMessageAttachmentScreenshot, KWClanMessageAttachmentGame>;

// The md5 an attachment is named by (empty for a game share).
const std::string& kwAttachmentMD5(const KWClanMessageAttachment& attachment);

class KWClanMessageAttachmentFactory {
 public:
  // Longer lines are no attachment of any kind.
  static constexpr size_t kMaxLineBytes = 16 * 1024;
  // The first kind (emoticon, screenshot, game share) that reads the line.
  static std::optional<KWClanMessageAttachment> attachmentFromString(std::string_view line);
};

}  // namespace tolvan
