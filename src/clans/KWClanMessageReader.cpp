/*
 * Turns the raw bytes of a received clan message into the elements and message type of a builder.
 * The attachment lines are read first, into a list that runs backwards through the text; a game
 * share among them replaces the whole message. Otherwise the body after the font header is walked
 * once, and each marker is looked up in that list by md5. Text and emoticons gather in a shared
 * rich text element, while pictures and stickers stand alone and split it. Addresses of pictures
 * and links pass a web scheme check before they reach an element.
 */
#include "clans/KWClanMessageReader.h"

#include <algorithm>
#include <cctype>

#include "chat/KWClanRecords.h"
#include "util/KWLog.h"

namespace tolvan {

namespace {

constexpr uint32_t kMessageTypeRich = 1;
constexpr uint32_t kMessageTypeApp = 13;
// A zero byte and the 32 bytes of an md5.
constexpr size_t kMarkerBytes = 33;

// Only web addresses of other users' messages are ever fetched or opened.
bool isWebURL(std::string_view url) {
  auto lower = [](std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
  };
  return lower(url, "http://") || lower(url, "https://");
}

std::string webURLOrEmpty(const std::optional<std::string>& url) {
  return url && isWebURL(*url) ? *url : std::string();
}

}  // namespace

// codec_ is built from services_, not from the moved-out parameter. This relies on services_ being
// declared before codec_ in the class.
KWClanMessageReader::KWClanMessageReader(Services services)
    : services_(std::move(services)), codec_(services_.codec) {}

std::vector<KWClanMessageAttachment> KWClanMessageReader::attachments(std::string_view text) {
  std::vector<KWClanMessageAttachment> out;
  // The check covers the text as a whole: one invalid byte anywhere drops all of its attachments.
  if (text.empty() || !KWMessageBodyCodec::isValidUTF8(text)) return out;
  std::vector<std::string_view> lines;
  size_t start = 0;
  // Runs at least once, so lines is never empty and front() and back() below are valid. A line
  // feed at the end adds an empty last line.
  while (true) {
    const size_t feed = text.find('\n', start);
    lines.push_back(
        text.substr(start, feed == std::string_view::npos ? std::string_view::npos : feed - start));
    if (feed == std::string_view::npos) break;
    start = feed + 1;
  }
  auto give = [&](std::string_view line) {
    if (auto a = KWClanMessageAttachmentFactory::attachmentFromString(line)) out.push_back(std::move(*a));
  };
  if (lines.size() < 2) {
    give(lines.front());
    return out;
  }
  std::string pending(lines.back());
  // pending holds the last line at first, so the walk begins one above it: with three lines i
  // takes the values 1 and 0.
  for (size_t i = lines.size() - 1; i-- > 0;) {
    const auto line = lines[i];
    if (!line.empty() && line.back() == '\\') {
      pending = std::string(line) + "\n" + pending;
    } else {
      // This line doesn't continue, so what has gathered below it is complete and can be read.
      give(pending);
      pending = std::string(line);
    }
  }
  // The topmost group has no line above it to trigger its reading.
  give(pending);
  return out;
}

void KWClanMessageReader::prefetch(const std::string& url) const {
  const auto& p = services_.codec.prefetcher;
  if (p && !url.empty() && !p->hasCachedImage(url)) p->prefetch(url);
}

// Invalid UTF-8 drops just this run; the text around other markers is kept.
void KWClanMessageReader::appendText(std::vector<KWMessageElement>& list, std::string_view bytes) const {
  if (bytes.empty() || !KWMessageBodyCodec::isValidUTF8(bytes)) return;
  // Entities are undone in every run, not only the last one: the sender
  // escaped all of its text alike.
  const std::string text = KWMessageBodyCodec::decodeTextString(bytes);
  std::vector<KWRichTextRun> runs;
  if (services_.codec.splitRuns) runs = services_.codec.splitRuns(text);
  // Without a splitter, or when it finds nothing, the text is kept as one plain run.
  if (runs.empty() && !text.empty()) runs.push_back(KWRichTextRun::plain(text));
  if (runs.empty()) return;
  // Text next to earlier text or an emoticon continues the same element; after a picture or
  // sticker a new one is opened.
  if (list.empty() || list.back().type != KWMessageElement::RichText)
    list.push_back(KWMessageElement::richText());
  auto& target = list.back().runs;
  target.insert(target.end(), std::make_move_iterator(runs.begin()), std::make_move_iterator(runs.end()));
}

KWMessageElement KWClanMessageReader::gameElement(
    const KWClanMessageAttachmentGame& game,
    const std::optional<KWClanMessageAttachmentScreenshot>& shot) const {
  // Zero means no known type was found, so the three display values must differ from it.
  uint32_t display = 0;
  if (game.messageType == "request") display = KWAppInfo::Text;
  if (game.messageType == "image") display = KWAppInfo::Image;
  if (game.messageType == "link") display = KWAppInfo::Link;
  if (display == 0) return KWMessageElement::unknownElement();
  KWAppInfo app;
  app.displayType = display;
  if (game.appId) app.appID = static_cast<uint32_t>(*game.appId);
  app.openID = game.fromOpenId.value_or("");
  app.title = game.title;
  app.text = game.message.value_or("");
  // urlCDN is used only when url is empty, not when url has another scheme. If no web address
  // results, the game's own imageURL is tried next.
  if (shot) app.image = webURLOrEmpty(!shot->url.empty() ? shot->url : shot->urlCDN);
  if (app.image.empty()) app.image = webURLOrEmpty(game.imageURL);
  if (game.url && isWebURL(*game.url)) app.uris = {*game.url};
  app.message = game.message.value_or("");
  app.data = game.data.value_or("");
  app.mediaTag = game.mediaTagName.value_or("");
  return KWMessageElement::ofApp(std::move(app));
}

// Overwrites the builder's elements in each case and leaves at least one. The message type is set
// to 13 for a game share and 1 for a body, and isn't touched when the header is incomplete.
void KWClanMessageReader::updateWithMessageData(KWClanMessageBuilder& b,
                                                const std::optional<platform::Bytes>& text,
                                                const std::optional<platform::Bytes>& attachment) const {
  const std::string_view attachmentText =
      attachment ? std::string_view(reinterpret_cast<const char*>(attachment->data()), attachment->size())
                 : std::string_view();
  const auto list = attachments(attachmentText);
  const size_t textSize = text ? text->size() : 0;

  // A game share is the whole message: the last game line of the text is
  // the first of the list (which runs in reverse).
  if (textSize >= kFontHeaderBytes) {
    // Points into list, which must outlive its use.
    const KWClanMessageAttachmentGame* game = nullptr;
    for (const auto& a : list)
      if (!game) game = std::get_if<KWClanMessageAttachmentGame>(&a);
    if (game) {
      std::optional<KWClanMessageAttachmentScreenshot> shot;
      // The whole list is searched because the screenshot line may stand before or after the game
      // line.
      if (game->imageMD5)
        for (const auto& a : list)
          if (auto s = std::get_if<KWClanMessageAttachmentScreenshot>(&a);
              s && !shot && s->md5 == *game->imageMD5)
            shot = *s;
      b.messageType = kMessageTypeApp;
      b.elements = {gameElement(*game, shot)};
      return;
    }
  }
  if (textSize < kFontHeaderBytes) {
    // The data is described by its size: its bytes are another user's words.
    KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWClanMessageBuilder"),
                         "updateWithMessageData:attachmentData:", KWLogLevelInfo,
                         "Unexpected message format. fontOffset is %@. ResponseData is %@", kFontHeaderBytes,
                         std::to_string(textSize) + " bytes");
    b.elements = {KWMessageElement::unknownElement()};
    return;
  }
  const std::string_view body(reinterpret_cast<const char*>(text->data()) + kFontHeaderBytes,
                              textSize - kFontHeaderBytes);
  std::vector<KWMessageElement> out;
  if (body.empty()) out.push_back(KWMessageElement::richText());
  // runStart is the first byte not yet turned into an element; bytes from there to i are pending
  // text.
  size_t runStart = 0, i = 0;
  while (i < body.size()) {
    // A marker needs 33 bytes including its zero: with 33 left it is one, with 32 left the zero is
    // plain text.
    if (body[i] != '\0' || body.size() - i < kMarkerBytes) {
      ++i;
      continue;
    }
    // The text before the marker has to go out first, or the attachment would land ahead of it.
    appendText(out, body.substr(runStart, i - runStart));
    const std::string md5(body.substr(i + 1, 32));
    i += kMarkerBytes;
    runStart = i;
    // The attachment that comes first in the text: the last of the list.
    auto found = std::find_if(list.rbegin(), list.rend(),
                              [&](const KWClanMessageAttachment& a) { return kwAttachmentMD5(a) == md5; });
    // A marker without an attachment vanishes, and the text after it goes on in the same element.
    // A game share can't match, as its md5 is empty.
    if (found == list.rend()) continue;
    if (auto shot = std::get_if<KWClanMessageAttachmentScreenshot>(&*found)) {
      KWImageInfo info;
      info.md5 = md5;
      info.fileID = shot->fileID.value_or("");
      info.imageType = 3;
      info.url = webURLOrEmpty(!shot->url.empty() ? shot->url : shot->urlCDN);
      out.push_back(codec_.imageElement(info, KWMessageElement::OutsideURL));
    } else if (auto emo = std::get_if<KWClanMessageAttachmentEmoticon>(&*found)) {
      // Without the service the kind is 0, so the picture is shown inline as an emoticon.
      const int32_t type = services_.emoticonTypeForMd5 ? services_.emoticonTypeForMd5(md5) : 0;
      KWImageInfo info;
      info.md5 = md5;
      info.url = emo->path;
      if (type == kEmoticonTypeSticker) {
        info.imageType = 1;
        out.push_back(codec_.stickerElement(info, emo->path));
        prefetch(out.back().stickerURL);
      } else {
        info.imageType = 0;
        KWRichTextRun run;
        run.type = KWRichTextRun::Emoticon;
        run.path = emo->path;
        run.imageInfo = info;
        if (out.empty() || out.back().type != KWMessageElement::RichText)
          out.push_back(KWMessageElement::richText());
        out.back().runs.push_back(std::move(run));
        prefetch(KWMessageBodyCodec::resourceURL(services_.codec.emoticonBase, emo->path));
      }
    }
  }
  appendText(out, body.substr(runStart));
  // Reached when nothing could be shown, for example when the body is a single marker without an
  // attachment; the type is still set to rich text.
  if (out.empty()) out.push_back(KWMessageElement::unknownElement());
  b.elements = std::move(out);
  b.messageType = kMessageTypeRich;
}

}  // namespace tolvan
