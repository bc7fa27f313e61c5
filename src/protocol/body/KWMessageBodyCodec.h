#pragma once
// The text format of rich-text message bodies: escaped text runs with `img`
// and `lnk` tags that place emoticons, stickers, images and links. Bodies come
// from other clients, so decoding accepts any bytes: what it cannot read as a
// tag stays visible as text, and nothing it reads can name a local file or an
// unexpected URL scheme.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/body/KWMessageElement.h"

namespace tolvan {

// Brings sticker and emoticon pictures into the image cache ahead of the
// chat that shows them. Called from the thread that decodes (a store queue):
// an implementation answers from the cache and starts downloads without
// blocking.
class KWImagePrefetcher {
 public:
  virtual ~KWImagePrefetcher() = default;
  virtual bool hasCachedImage(const std::string& url) const = 0;
  virtual void prefetch(const std::string& url) = 0;
};

// The services the codec needs from the layers above it.
struct KWBodyCodecServices {
  // Splits decoded text into plain-text, link and phone runs; by default the
  // whole text is one plain run.
  std::function<std::vector<KWRichTextRun>(std::string_view)> splitRuns;
  // Base URL of the emoticon CDN ("https://cdn/emoticons/"); empty: no URLs.
  std::string emoticonBase;
  // The file service's download URL of a file name; empty when unknown.
  std::function<std::string(std::string_view fileID, bool thumbnail)> fileDownloadURL;
  // Told each sticker and emoticon URL a decoded body names and the cache
  // lacks; none: nothing is prefetched.
  std::shared_ptr<KWImagePrefetcher> prefetcher;
};

// A tag read from a body: its name and its attributes as written.
struct KWBodyTag {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  const std::string* attribute(std::string_view key) const;
};

class KWMessageBodyCodec {
 public:
  // (image type, MD5 text) to the image's description from the side data.
  using ImageMap = std::map<std::pair<uint32_t, std::string>, KWImageInfo, std::less<>>;

  explicit KWMessageBodyCodec(KWBodyCodecServices services = {});

  // The seven characters the format escapes, each with its entity.
  static const std::vector<std::pair<char, std::string_view>>& xmlEscapeTable();
  static std::string encodeTextString(std::string_view text);
  static std::string decodeTextString(std::string_view text);
  // The absent-string form: absent stays absent.
  static std::optional<std::string> decodeOptionalTextString(const std::optional<std::string>& text);

  // Reads one tag ("<img a=\"b\" />"); nothing when the text is not one tag.
  static std::optional<KWBodyTag> parseXMLText(std::string_view tag);

  // Decodes a rich-text body. Never empty: an unreadable body gives the one
  // unknown element.
  std::vector<KWMessageElement> decodeRichTextBody(std::string_view body, const ImageMap& images) const;

  // Encodes a rich-text, sticker or image element as a body; the images the
  // body names are appended to `images` in tag order. Nothing for other kinds.
  static std::optional<std::string> encodeBody(const KWMessageElement& element,
                                               std::vector<KWImageInfo>& images);

  // Builds the map of the side data's images; a later duplicate wins.
  static ImageMap imageMap(const std::vector<KWImageInfo>& images);

  // Element builders that fill in URLs from the services.
  KWMessageElement stickerElement(std::optional<KWImageInfo> info, std::string path) const;
  KWMessageElement imageElement(std::optional<KWImageInfo> info, uint8_t imageKind) const;

  // The CDN URL of a resource path, or empty when the path is not a plain
  // relative path of safe characters.
  static std::string resourceURL(std::string_view base, std::string_view path);
  // An image URL from a message: http and https only; no scheme gets https.
  static std::string imageURL(std::string_view text);

  static bool isValidUTF8(std::string_view text);

 private:
  void prefetch(const std::string& url) const;
  void fillSticker(KWMessageElement& e, KWOptionalImageInfo info, std::string path) const;
  void fillImage(KWMessageElement& e, KWOptionalImageInfo info, uint8_t imageKind) const;

  KWBodyCodecServices services_;
  bool customSplit_ = false;  // plain runs are built in place without the service
};

}  // namespace tolvan
