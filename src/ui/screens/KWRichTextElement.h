#pragma once
// The runs of a rich text: plain text, an emoticon image, a tappable link, a
// tappable phone number, text in a colour of its own, or a ready attributed
// string. `richTextElementsFromText` splits a plain string into text, link
// and phone runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/URL.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"

namespace tolvan {

enum class KWRichTextElementType : uint8_t {
  Text = 1,
  Emoticon = 2,
  Link = 3,
  Phone = 4,
  ColoredText = 5,
  AttributedText = 6,
};

class KWRichTextElement {
 public:
  explicit KWRichTextElement(KWRichTextElementType type) : type_(type) {}
  virtual ~KWRichTextElement() = default;
  KWRichTextElementType type() const { return type_; }

  // The runs of the string, in order; joined they give the string back.
  static std::vector<std::shared_ptr<KWRichTextElement>> richTextElementsFromText(const std::string& text);

 private:
  KWRichTextElementType type_;
};

class KWRichTextElementText : public KWRichTextElement {
 public:
  explicit KWRichTextElementText(std::string text)
      : KWRichTextElement(KWRichTextElementType::Text), text(std::move(text)) {}
  std::string text;
};

// An emoticon image as a message carries it: width and height in points (0
// when unknown), and what a sent message says of it: the md5 text, the image
// type (0 emoticon) and the path relative to the emoticon folder. Named apart
// from the protocol's MoxClientDataImageInfo message class: two different
// classes of one name in one program share one inline constructor at link
// time, which then writes the message class's fields over this one.
struct KWEmoticonImageInfo {
  uint32_t width = 0;
  uint32_t height = 0;
  std::string md5{};
  uint32_t imageType = 0;
  std::string url{};
};

class KWRichTextElementEmoticon : public KWRichTextElement {
 public:
  // The picture's address is the caller's: each hub turns emoticon paths
  // into URLs of its own (its emoticon manager's CDN), which the views get
  // through what their owners hand them.
  KWRichTextElementEmoticon() : KWRichTextElement(KWRichTextElementType::Emoticon) {}
  static std::shared_ptr<KWRichTextElementEmoticon> initWithMoxClientDataImageInfo(
      const KWEmoticonImageInfo& info, const std::string& path);
  static std::shared_ptr<KWRichTextElementEmoticon> initWithTVChatPath(const std::string& path,
                                                                       std::optional<platform::URL> url);
  static std::shared_ptr<KWRichTextElementEmoticon> initWithPath(const std::string& path,
                                                                 std::optional<platform::URL> emoticonURL);
  static std::shared_ptr<KWRichTextElementEmoticon> initWithBundledImage(
      std::shared_ptr<platform::ui::Image> image);

  // 20 × 20 points.
  static platform::ui::Size defaultSize() { return {20, 20}; }
  // The default size when asked; else the image info when both sides are
  // set; else the bundled image's size; else the default.
  platform::ui::Size displaySize(bool useDefaultSize) const;

  KWEmoticonImageInfo imageInfo;
  std::optional<platform::URL> imageURL;
  std::string path;
  std::shared_ptr<platform::ui::Image> bundledImage;
};

class KWRichTextElementLink : public KWRichTextElement {
 public:
  // The shown text is the URL string when none is given.
  KWRichTextElementLink(const std::string& url, std::optional<std::string> displayText);
  std::optional<platform::URL> url;
  std::string urlString;
  std::string text;
};

class KWRichTextElementPhone : public KWRichTextElement {
 public:
  explicit KWRichTextElementPhone(std::string phoneNumber)
      : KWRichTextElement(KWRichTextElementType::Phone), phoneNumber(std::move(phoneNumber)) {}
  std::string phoneNumber;
};

class KWRichTextElementColoredText : public KWRichTextElement {
 public:
  KWRichTextElementColoredText(std::string text, platform::ui::Color color)
      : KWRichTextElement(KWRichTextElementType::ColoredText), text(std::move(text)), color(color) {}
  std::string text;
  platform::ui::Color color;
};

class KWRichTextElementAttributedText : public KWRichTextElement {
 public:
  KWRichTextElementAttributedText() : KWRichTextElement(KWRichTextElementType::AttributedText) {}
  std::string text;
  platform::ui::AttributedString attributedString;
};

}  // namespace tolvan
