/*
 * Maps rich-text elements to message runs and back, one switch per direction, keeping their order.
 * The two functions are not exact inverses: coloured and attributed text become plain text runs,
 * and an emoticon without an image URL comes back with its path in that place.
 */
#include "input/screens/KWInputMessageElements.h"

#include "ui/screens/KWRichTextElement.h"

namespace tolvan {

KWMessageElement kwMessageElementFromRichTextElements(
    const std::vector<std::shared_ptr<KWRichTextElement>>& elements) {
  std::vector<KWRichTextRun> runs;
  for (const auto& element : elements) {
    // Null entries are dropped, so a run's index can be lower than that of its element.
    if (!element) continue;
    KWRichTextRun run;
    switch (element->type()) {
      case KWRichTextElementType::Text:
        // The cast is unchecked here and in the other cases, so type() must agree with the
        // element's real class.
        run = KWRichTextRun::plain(static_cast<const KWRichTextElementText&>(*element).text);
        break;
      case KWRichTextElementType::Link: {
        const auto& link = static_cast<const KWRichTextElementLink&>(*element);
        run.type = KWRichTextRun::Link;
        run.text = link.text;
        run.url = link.urlString;
        break;
      }
      case KWRichTextElementType::Phone:
        run.type = KWRichTextRun::Phone;
        run.text = static_cast<const KWRichTextElementPhone&>(*element).phoneNumber;
        break;
      case KWRichTextElementType::ColoredText:
        run = KWRichTextRun::plain(static_cast<const KWRichTextElementColoredText&>(*element).text);
        break;
      case KWRichTextElementType::AttributedText:
        // Only the characters are kept; the string's attributes have no place in a plain run.
        run = KWRichTextRun::plain(
            static_cast<const KWRichTextElementAttributedText&>(*element).attributedString.string());
        break;
      case KWRichTextElementType::Emoticon: {
        const auto& emoticon = static_cast<const KWRichTextElementEmoticon&>(*element);
        run.type = KWRichTextRun::Emoticon;
        run.path = emoticon.path;
        KWImageInfo info;
        info.md5 = emoticon.imageInfo.md5;
        info.imageType = 0;
        // The path stands in for a missing URL: an emoticon at emoj/smile.png with an empty URL is
        // sent with url "emoj/smile.png", so the receiver of the image info always gets the better
        // of the two values.
        info.url = emoticon.imageInfo.url.empty() ? emoticon.path : emoticon.imageInfo.url;
        info.width = emoticon.imageInfo.width;
        info.height = emoticon.imageInfo.height;
        run.imageInfo = std::move(info);
        break;
      }
    }
    runs.push_back(std::move(run));
  }
  return KWMessageElement::richText(std::move(runs));
}

std::vector<std::shared_ptr<KWRichTextElement>> kwRichTextElementsFromMessageElement(
    const KWMessageElement& element,
    const std::function<std::optional<platform::URL>(const std::string& path)>& emoticonURL) {
  std::vector<std::shared_ptr<KWRichTextElement>> out;
  // Other kinds of message, such as an image, give an empty list rather than an error.
  if (element.type != KWMessageElement::RichText) return out;
  for (const auto& run : element.runs) {
    switch (run.type) {
      case KWRichTextRun::Text:
        out.push_back(std::make_shared<KWRichTextElementText>(run.text));
        break;
      case KWRichTextRun::Link:
        // The link element takes the URL first and the text second.
        out.push_back(std::make_shared<KWRichTextElementLink>(run.url, run.text));
        break;
      case KWRichTextRun::Phone:
        out.push_back(std::make_shared<KWRichTextElementPhone>(run.text));
        break;
      case KWRichTextRun::Emoticon: {
        // The callback may be empty; the emoticon is then still created from its path, just
        // without a picture URL.
        auto emoticon = KWRichTextElementEmoticon::initWithPath(
            run.path, emoticonURL ? emoticonURL(run.path) : std::nullopt);
        // A run without image info leaves the new element's own imageInfo values untouched.
        if (run.imageInfo) {
          emoticon->imageInfo.md5 = run.imageInfo->md5;
          emoticon->imageInfo.url = run.imageInfo->url;
          emoticon->imageInfo.width = run.imageInfo->width;
          emoticon->imageInfo.height = run.imageInfo->height;
        }
        out.push_back(std::move(emoticon));
        break;
      }
    }
  }
  return out;
}

}  // namespace tolvan
