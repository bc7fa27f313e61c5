// The input toolbar's text and rich-text elements both ways, and its rich
// copy, cut and paste through the app's own pasteboard types.

#include <fstream>
#include <iterator>

#include "input/KWEmoticonManager.h"
#include "input/screens/KWInputMessageElements.h"
#include "input/screens/KWInputPasteboard.h"
#include "input/screens/KWInputToolbar.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextAttachment.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/screens/KWRichTextElement.h"
#include "util/ui/ComposedCharacters.h"

namespace tolvan {
namespace {

using platform::ui::AttributedString;
using platform::ui::TextRange;

bool kwIsUTF8Continuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Counts the bytes that start a code point; the text is not checked for valid UTF-8. Code points
// are not composed characters: an emoji followed by a skin tone is two here and one for the input
// limit.
size_t kwUTF8CodePointCount(std::string_view text) {
  size_t n = 0;
  for (unsigned char c : text) n += kwIsUTF8Continuation(c) ? 0 : 1;
  return n;
}

// The first `n` code points of the text (all of it when shorter).
std::string kwUTF8PrefixOfCodePoints(std::string_view text, size_t n) {
  // The cut falls just before the lead byte of code point n + 1, so no byte sequence is split. For
  // n = 1 and the bytes 61 C3 A9, seen is 1 when C3 comes up and the result is the single byte 61.
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (kwIsUTF8Continuation(static_cast<unsigned char>(text[i]))) continue;
    if (seen == n) return std::string(text.substr(0, i));
    ++seen;
  }
  return std::string(text);
}

bool isWhiteOrNewline(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0x00A0 || c == 0x3000;
}

// The image library's picture of a URL: its memory cache, else its disk file.
std::shared_ptr<platform::ui::Image> cachedImageForURL(const platform::URL& url) {
  // Looks only at what is already held locally and starts no download, so the caller has a picture
  // or null at once.
  auto images = platform::webimage::WebImageManager::shared();
  if (!images || !images->imageCache()) return nullptr;
  const auto& cache = images->imageCache();
  const std::string key = images->cacheKeyForURL(url);
  if (auto image = cache->imageFromMemoryCache(key)) return image;
  if (!cache->diskImageExists(key)) return nullptr;
  const auto path = cache->cachePathForKey(key);
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > platform::webimage::ImageCache::kMaxDiskFileBytes) return nullptr;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto image = platform::ui::decodeImage(data, 2);
  if (image) cache->storeImageInMemory(image, key);
  return image;
}

}  // namespace

// Once an emoticon with a URL and no bundled picture has been through remember(), its picture
// comes from emoticonMap_, so the pointer stays the same even if the library drops its copy. That
// matters because emoticonHashMap_ finds emoticons by picture address.
std::shared_ptr<platform::ui::Image> KWInputToolbar::imageForEmoticon(
    const KWRichTextElementEmoticon& emoticon) {
  if (emoticon.bundledImage) return emoticon.bundledImage;
  if (!emoticon.imageURL) return nullptr;
  const std::string key = emoticon.imageURL->absoluteString();
  if (auto it = emoticonMap_.find(key); it != emoticonMap_.end()) return it->second;
  return cachedImageForURL(*emoticon.imageURL);
}

// Needs a non-null picture. The reverse map holds a raw pointer, so another container has to own
// the picture: if it were freed, a new picture could get the same address and be read back as the
// wrong emoticon.
void KWInputToolbar::remember(const std::shared_ptr<platform::ui::Image>& image,
                              const std::shared_ptr<KWRichTextElementEmoticon>& emoticon) {
  if (emoticon->imageURL)
    emoticonMap_[emoticon->imageURL->absoluteString()] = image;
  else
    ownImages_.push_back(image);
  emoticonHashMap_[image.get()] = emoticon;
}

AttributedString KWInputToolbar::attachmentFor(const std::shared_ptr<platform::ui::Image>& image) const {
  auto attachment = std::make_shared<platform::ui::TextAttachment>(
      image, platform::ui::Rect{0, -3, kEmoticonSize, kEmoticonSize});
  return AttributedString::withAttachment(std::move(attachment), textAttributes());
}

std::vector<std::shared_ptr<KWRichTextElement>> KWInputToolbar::currentInputElements() const {
  return currentInputElementWithRange({0, textView_->attributedText().length()});
}

std::vector<std::shared_ptr<KWRichTextElement>> KWInputToolbar::currentInputElementWithRange(
    TextRange range) const {
  std::vector<std::shared_ptr<KWRichTextElement>> out;
  const auto& text = textView_->attributedText();
  range = range.clampedTo(text.length());
  if (range.length == 0) return out;
  auto appendText = [&out](const std::u16string& units) {
    if (units.empty()) return;
    for (auto& e : KWRichTextElement::richTextElementsFromText(AttributedString::fromUtf16(units).string()))
      out.push_back(std::move(e));
  };
  // Text gathers here across runs until an emoticon or the end, so a link whose characters carry
  // different attributes is still parsed in one piece.
  std::u16string pending;
  for (const auto& run : text.runs(range)) {
    const auto units = std::u16string_view(text.utf16()).substr(run.range.location, run.range.length);
    if (!run.attributes->attachment) {
      pending.append(units);
      continue;
    }
    // A run with an attachment can hold more than one unit: each attachment character is looked up
    // as an emoticon, and any other unit is kept as text.
    for (size_t i = 0; i < units.size(); ++i) {
      if (units[i] != platform::ui::TextAttachment::kCharacter) {
        pending.push_back(units[i]);
        continue;
      }
      // The text before the picture goes out first to keep the order. An unknown attachment adds
      // no element but still splits the text around it.
      appendText(pending);
      pending.clear();
      const auto& image = run.attributes->attachment->image();
      auto it = emoticonHashMap_.find(image.get());
      // An attachment this toolbar did not make stands for nothing it can send.
      if (it != emoticonHashMap_.end()) out.push_back(it->second);
    }
  }
  // Only the end is trimmed: text between emoticons is kept as typed.
  size_t begin = 0, end = pending.size();
  while (begin < end && isWhiteOrNewline(pending[begin])) ++begin;
  while (end > begin && isWhiteOrNewline(pending[end - 1])) --end;
  // After an emoticon, " world  " comes out as "world", and a last stretch of blanks alone adds
  // nothing. Input without emoticons is one such stretch.
  appendText(pending.substr(begin, end - begin));
  return out;
}

// Links, phone numbers and coloured text become plain text in the input's own attributes; links
// and numbers are detected anew when the input is read back. The casts rely on type() matching the
// class.
AttributedString KWInputToolbar::buildAttributedStringFromElements(
    const std::vector<std::shared_ptr<KWRichTextElement>>& elements) {
  AttributedString out;
  const auto attributes = textAttributes();
  for (const auto& element : elements) {
    if (!element) continue;
    switch (element->type()) {
      case KWRichTextElementType::Text:
        out.append(AttributedString(static_cast<const KWRichTextElementText&>(*element).text, attributes));
        break;
      case KWRichTextElementType::Link:
        out.append(AttributedString(static_cast<const KWRichTextElementLink&>(*element).text, attributes));
        break;
      case KWRichTextElementType::Phone:
        out.append(
            AttributedString(static_cast<const KWRichTextElementPhone&>(*element).phoneNumber, attributes));
        break;
      case KWRichTextElementType::ColoredText:
        out.append(
            AttributedString(static_cast<const KWRichTextElementColoredText&>(*element).text, attributes));
        break;
      case KWRichTextElementType::AttributedText:
        out.append(static_cast<const KWRichTextElementAttributedText&>(*element).attributedString);
        break;
      case KWRichTextElementType::Emoticon: {
        auto emoticon = std::static_pointer_cast<KWRichTextElementEmoticon>(element);
        auto image = imageForEmoticon(*emoticon);
        if (!image) break;  // no picture here: left out
        // Without this entry, reading the input back would drop the emoticon.
        remember(image, emoticon);
        out.append(attachmentFor(image));
        break;
      }
    }
  }
  return out;
}

// Replaces the selection and cuts only the new text. With a limit of 4, "ab" in the input and the
// caret at its end, used is 2 and two characters of the new text go in.
void KWInputToolbar::insertInputElements(const std::vector<std::shared_ptr<KWRichTextElement>>& elements) {
  AttributedString insert = buildAttributedStringFromElements(elements);
  auto text = textView_->attributedText();
  const auto selection = textView_->selectedRange().clampedTo(text.length());
  // Text that would open the input loses its leading spaces and tabs before it is cut to the room,
  // so they use none of it.
  if (selection.location == 0) {
    uint32_t leading = 0;
    while (leading < insert.length() && (insert.utf16()[leading] == u' ' || insert.utf16()[leading] == u'\t'))
      ++leading;
    if (leading) insert.deleteRange({0, leading});
  }
  const AttributedString head = text.substring({0, selection.location});
  const AttributedString tail = text.substring({selection.end(), text.length() - selection.end()});
  const size_t used = composedCharacterLength(head) + composedCharacterLength(tail);
  // Nothing fits, so the selected text is not deleted either.
  if (used >= maxInputSize_) return;
  insert = substringToComposedCharacterLength(insert, maxInputSize_ - used);
  AttributedString result = head;
  result.append(insert);
  result.append(tail);
  textView_->setAttributedText(result);
  // The caret counts UTF-16 units, the limit composed characters: "ab" and two emoji of two units
  // each put it at 6.
  textView_->setSelectedRange({head.length() + insert.length(), 0});
  formatTextViewAttributes();
  // Called by hand once text and caret are set, so that the change handler sees the finished
  // input.
  textViewDidChange(*textView_);
}

void KWInputToolbar::clearInput() {
  textView_->setText("");
  textViewDidChange(*textView_);
}

// --- Copy and paste ----------------------------------------------------------

void KWInputToolbar::inputTextViewDidCopyCutSelection(KWInputTextView&) {
  // Reads the text view, so for a cut it must run before the selected text is removed.
  auto elements = currentInputElementWithRange(textView_->selectedRange());
  if (elements.empty()) return;
  auto data = kwArchivePasteboardRichText(kwMessageElementFromRichTextElements(elements));
  if (data) platform::ui::Pasteboard::general().setData(*data, kKWPasteboardRichTextType);
}

// Checks types without opening the data; unreadable data is dealt with when the paste happens.
bool KWInputToolbar::inputTextViewCanPaste(const KWInputTextView&) const {
  auto& pasteboard = platform::ui::Pasteboard::general();
  return pasteboard.containsType(kKWPasteboardImageType) ||
         pasteboard.containsType(kKWPasteboardRichTextType);
}

void KWInputToolbar::inputTextViewDidPaste(KWInputTextView&) {
  auto& pasteboard = platform::ui::Pasteboard::general();
  // Each archive is opened here first, so that an unreadable one falls through to the next kind:
  // picture, rich text, then plain text.
  if (auto image = pasteboard.dataForType(kKWPasteboardImageType)) {
    if (kwUnarchivePasteboardImage(*image)) {
      pasteImage(*image);
      return;
    }
  }
  if (auto rich = pasteboard.dataForType(kKWPasteboardRichTextType)) {
    if (kwUnarchivePasteboardRichText(*rich)) {
      pasteRichText(*rich);
      return;
    }
  }
  // Not ours, or not readable as ours: plain text. Text that fits goes in
  // as the platform pastes it; a longer one is cut to the room left at a
  // character boundary rather than refused whole.
  auto plain = pasteboard.string();
  if (!plain) return;
  // A long text is cut before it is measured: only its first code points
  // can make it in (a character is at least one), with room for the
  // leading spaces the input drops.
  const size_t codePoints = kwUTF8CodePointCount(*plain);
  const size_t bound = 4 * maxInputSize_ + 64;
  // With a limit of 5 the bound is 84 code points. If those form 5 characters or fewer, because of
  // long joined sequences, the whole text is measured below instead.
  if (codePoints > bound) {
    const std::string head = kwUTF8PrefixOfCodePoints(*plain, bound);
    // Only when the head holds more characters than can go in is the cut
    // sure to lie past the last character kept.
    if (composedCharacterLength(head) > maxInputSize_) {
      insertInputElements({std::make_shared<KWRichTextElementText>(head)});
      return;
    }
  }
  // Tries the paste on a copy, so that the selected characters it would replace are not counted.
  auto after = textView_->attributedText();
  after.replace(textView_->selectedRange(), AttributedString(*plain, textAttributes()));
  if (composedCharacterLength(after) <= maxInputSize_)
    textView_->systemPaste();
  else
    insertInputElements({std::make_shared<KWRichTextElementText>(*plain)});
}

// Leaves the input as it is: the picture goes to the delegate, or nowhere once that is gone.
void KWInputToolbar::pasteImage(const std::vector<uint8_t>& data) {
  auto image = kwUnarchivePasteboardImage(data);
  if (!image) return;
  if (auto d = delegate_.lock()) d->inputToolbarDidTapPasteImage(*this, *image);
}

void KWInputToolbar::pasteRichText(const std::vector<uint8_t>& data) {
  auto rich = kwUnarchivePasteboardRichText(data);
  if (!rich) return;
  // The lookup holds the manager weakly and answers with no URL once it is gone.
  std::weak_ptr<KWEmoticonManager> manager = manager_;
  insertInputElements(kwRichTextElementsFromMessageElement(*rich, [manager](const std::string& path) {
    auto m = manager.lock();
    return m ? m->chatURLForEmoticonPath(path) : std::nullopt;
  }));
}

}  // namespace tolvan
