/*
 * Cuts a text into plain, link and phone runs that keep its order, and builds the emoticon and
 * link runs with their display size and text.
 */
#include "ui/screens/KWRichTextElement.h"

#include "platform/ui/DataDetector.h"
#include "platform/ui/Image.h"
#include "platform/ui/Utf16.h"

namespace tolvan {
std::vector<std::shared_ptr<KWRichTextElement>> KWRichTextElement::richTextElementsFromText(
    const std::string& text) {
  std::vector<std::shared_ptr<KWRichTextElement>> runs;
  if (text.empty()) return runs;
  // Match ranges are counted in UTF-16 units, so the text is cut in that form and each piece is
  // turned back to UTF-8.
  const auto utf16 = platform::ui::utf8ToUtf16(text);
  const std::u16string_view view(utf16);
  size_t cursor = 0;
  for (const auto& match : platform::ui::detectLinksAndPhoneNumbers(view)) {
    // Text between matches becomes a run of its own; adjacent matches add no empty one. In 16
    // units with a match at 5 of length 8, the runs cover 0-4, 5-12 and 13-15.
    if (match.range.location > cursor) {
      runs.push_back(std::make_shared<KWRichTextElementText>(
          platform::ui::utf16ToUtf8(view.substr(cursor, match.range.location - cursor))));
    }
    if (match.type == platform::ui::DataDetectorMatch::Type::Link) {
      runs.push_back(std::make_shared<KWRichTextElementLink>(match.url, match.text));
    } else {
      runs.push_back(std::make_shared<KWRichTextElementPhone>(match.text));
    }
    // Relies on matches coming in ascending order without overlap.
    cursor = match.range.location + match.range.length;
  }
  // A text without matches ends up here whole, as a single run.
  if (cursor < view.size()) {
    runs.push_back(std::make_shared<KWRichTextElementText>(platform::ui::utf16ToUtf8(view.substr(cursor))));
  }
  return runs;
}

std::shared_ptr<KWRichTextElementEmoticon> KWRichTextElementEmoticon::initWithMoxClientDataImageInfo(
    const KWEmoticonImageInfo& info, const std::string& path) {
  auto run = std::make_shared<KWRichTextElementEmoticon>();
  run->imageInfo = info;
  run->path = path;
  return run;
}

std::shared_ptr<KWRichTextElementEmoticon> KWRichTextElementEmoticon::initWithTVChatPath(
    const std::string& path, std::optional<platform::URL> url) {
  auto run = std::make_shared<KWRichTextElementEmoticon>();
  run->path = path;
  run->imageURL = std::move(url);
  return run;
}

std::shared_ptr<KWRichTextElementEmoticon> KWRichTextElementEmoticon::initWithPath(
    const std::string& path, std::optional<platform::URL> url) {
  auto run = std::make_shared<KWRichTextElementEmoticon>();
  run->path = path;
  run->imageURL = std::move(url);
  return run;
}

std::shared_ptr<KWRichTextElementEmoticon> KWRichTextElementEmoticon::initWithBundledImage(
    std::shared_ptr<platform::ui::Image> image) {
  // With imageInfo left at its default, this run can take its size from the image in displaySize.
  auto run = std::make_shared<KWRichTextElementEmoticon>();
  run->bundledImage = std::move(image);
  return run;
}

platform::ui::Size KWRichTextElementEmoticon::displaySize(bool useDefaultSize) const {
  if (useDefaultSize) return defaultSize();
  // Both sides must be non-zero: 24 by 0 falls through to the bundled image's size, or to the
  // default without one.
  if (imageInfo.width != 0 && imageInfo.height != 0) {
    return {static_cast<double>(imageInfo.width), static_cast<double>(imageInfo.height)};
  }
  if (bundledImage) return bundledImage->size();
  return defaultSize();
}

// urlString keeps the text as given, beside the parsed form. A missing displayText shows the
// address instead, but an empty one is kept and shows as empty.
KWRichTextElementLink::KWRichTextElementLink(const std::string& urlText,
                                             std::optional<std::string> displayText)
    : KWRichTextElement(KWRichTextElementType::Link),
      url(platform::URL::parse(urlText)),
      urlString(urlText),
      text(displayText.value_or(urlText)) {}

}  // namespace tolvan
