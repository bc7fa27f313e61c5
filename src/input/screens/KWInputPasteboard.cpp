/*
 * Stores rich-text and image message elements as keyed archives and reads them back. Private
 * wrapper classes do the coding: a rich text is a list of archived runs, an image is a single
 * object, and element() hands the decoded message out. Reading checks the size, registers the
 * wrappers, then asks for one named root class. Class names and keys are the stored format, so the
 * encoding and decoding halves of a wrapper have to change together.
 */
#include "input/screens/KWInputPasteboard.h"

#include <mutex>

#include "platform/foundation/Error.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {
namespace {

// These names go into the archive in place of the C++ class names, so the wrappers can be renamed
// freely but the strings cannot: data written under another string would no longer be recognised.
constexpr const char* kRichTextClass = "KWMessageElementRichText";
constexpr const char* kImageClass = "KWMessageElementImage";
constexpr const char* kTextClass = "KWRichTextElementText";
constexpr const char* kEmoticonClass = "KWRichTextElementEmoticon";
constexpr const char* kLinkClass = "KWRichTextElementLink";
constexpr const char* kPhoneClass = "KWRichTextElementPhone";

// One run of a rich text, archived as the rich-text element of its kind.
class ArchivedRun : public platform::Archivable {
 public:
  explicit ArchivedRun(KWRichTextRun run) : run_(std::move(run)) {}
  // The kind of run is not stored as a value; it follows from the class name the object was
  // archived under. A missing string reads as empty and does not fail the decoding.
  explicit ArchivedRun(platform::KeyedUnarchiver& coder) {
    const std::string& cls = coder.className();
    if (cls == kTextClass) {
      run_ = KWRichTextRun::plain(coder.decodeString("text").value_or(""));
    } else if (cls == kLinkClass) {
      run_.type = KWRichTextRun::Link;
      run_.text = coder.decodeString("text").value_or("");
      run_.url = coder.decodeString("url").value_or("");
    } else if (cls == kPhoneClass) {
      run_.type = KWRichTextRun::Phone;
      run_.text = coder.decodeString("phoneNumber").value_or("");
    } else {
      // This branch takes every name not matched above. It means an emoticon because the list
      // decoder admits just four class names and the other three are handled already.
      run_.type = KWRichTextRun::Emoticon;
      run_.path = coder.decodeString("path").value_or("");
      // The md5 key doubles as the sign that the run had image info, since encoding writes it
      // whenever there is some. Of that info a run carries md5, url, width and height; the
      // remaining fields keep their defaults.
      if (coder.containsValueForKey("md5")) {
        KWImageInfo info;
        info.md5 = coder.decodeString("md5").value_or("");
        info.url = coder.decodeString("url").value_or("");
        info.width = static_cast<uint32_t>(coder.decodeUInt64("width"));
        info.height = static_cast<uint32_t>(coder.decodeUInt64("height"));
        run_.imageInfo = std::move(info);
      }
    }
  }
  std::string archiveClassName() const override {
    switch (run_.type) {
      case KWRichTextRun::Text:
        return kTextClass;
      case KWRichTextRun::Link:
        return kLinkClass;
      case KWRichTextRun::Phone:
        return kPhoneClass;
      case KWRichTextRun::Emoticon:
        return kEmoticonClass;
    }
    // Reached only when the type matches none of the cases. Such a run is labelled as text, and as
    // encodeWithCoder() writes no key for it, it reads back as an empty text run.
    return kTextClass;
  }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override {
    switch (run_.type) {
      case KWRichTextRun::Text:
        coder.encodeString(run_.text, "text");
        break;
      case KWRichTextRun::Link:
        coder.encodeString(run_.text, "text");
        coder.encodeString(run_.url, "url");
        break;
      case KWRichTextRun::Phone:
        coder.encodeString(run_.text, "phoneNumber");
        break;
      case KWRichTextRun::Emoticon:
        coder.encodeString(run_.path, "path");
        // Without image info none of the four keys is written, which keeps "no info" distinct from
        // info with empty values.
        if (run_.imageInfo) {
          coder.encodeString(run_.imageInfo->md5, "md5");
          coder.encodeString(run_.imageInfo->url, "url");
          coder.encodeUInt64(run_.imageInfo->width, "width");
          coder.encodeUInt64(run_.imageInfo->height, "height");
        }
        break;
    }
  }
  const KWRichTextRun& run() const { return run_; }

 private:
  KWRichTextRun run_;
};

class ArchivedRichText : public platform::Archivable {
 public:
  explicit ArchivedRichText(const KWMessageElement& element) : element_(element) {}
  explicit ArchivedRichText(platform::KeyedUnarchiver& coder) : element_(KWMessageElement::richText()) {
    // Names the classes allowed inside the list; a new kind of run has to be added here as well as
    // in registerClasses().
    const auto list = coder.decodeValue("elements", {kTextClass, kEmoticonClass, kLinkClass, kPhoneClass});
    const auto* items = list.as<platform::ArchiveValue::Array>();
    // A missing list, or a value that is not an array, gives a rich text with no runs rather than
    // a failed read.
    if (!items) return;
    // An overlong list fails the whole read as corrupt instead of being cut short, so a paste
    // never yields part of a message. A list of exactly the maximum length is still accepted.
    if (items->size() > kKWPasteboardMaxRuns) {
      coder.failWithError(platform::Error(platform::kCocoaErrorDomain, platform::kCoderReadCorruptError));
      return;
    }
    for (const auto& item : *items) {
      // Items that are not archived runs are skipped, and the others keep their order.
      if (auto run = item.objectAs<ArchivedRun>()) element_.runs.push_back(run->run());
    }
  }
  std::string archiveClassName() const override { return kRichTextClass; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override {
    platform::ArchiveValue::Array list;
    // Each run is copied into its own wrapper, which then picks the class name and keys that fit
    // its kind.
    for (const auto& run : element_.runs) list.emplace_back(std::make_shared<ArchivedRun>(run));
    coder.encodeValue(platform::ArchiveValue(std::move(list)), "elements");
  }
  const KWMessageElement& element() const { return element_; }

 private:
  KWMessageElement element_;
};

class ArchivedImage : public platform::Archivable {
 public:
  explicit ArchivedImage(const KWMessageElement& element) : element_(element) {}
  explicit ArchivedImage(platform::KeyedUnarchiver& coder) {
    element_.type = KWMessageElement::Image;
    const uint64_t kind = coder.decodeUInt64("imageKind");
    // The range is checked on the full 64-bit number before it is narrowed. Narrowing first would
    // turn 257 into 1 and let it pass as a valid kind; checked this way, it becomes 0 like any
    // other value above LocalCache.
    element_.imageKind = kind <= KWMessageElement::LocalCache ? static_cast<uint8_t>(kind) : 0;
    element_.imageURL = coder.decodeString("imageURL").value_or("");
    element_.thumbnailURL = coder.decodeString("thumbnailURL").value_or("");
    element_.cacheURL = coder.decodeString("cacheURL").value_or("");
    // As with runs, the presence of md5 decides whether there is image info at all. An image
    // stores more of it, adding the file id, image type and format.
    if (coder.containsValueForKey("md5")) {
      KWImageInfo info;
      info.md5 = coder.decodeString("md5").value_or("");
      info.fileID = coder.decodeString("fileID").value_or("");
      info.imageType = static_cast<uint32_t>(coder.decodeUInt64("imageType"));
      info.fmt = coder.decodeString("fmt").value_or("");
      info.width = static_cast<uint32_t>(coder.decodeUInt64("width"));
      info.height = static_cast<uint32_t>(coder.decodeUInt64("height"));
      info.url = coder.decodeString("url").value_or("");
      element_.imageInfo = std::move(info);
    }
  }
  std::string archiveClassName() const override { return kImageClass; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override {
    coder.encodeUInt64(element_.imageKind, "imageKind");
    coder.encodeString(element_.imageURL, "imageURL");
    coder.encodeString(element_.thumbnailURL, "thumbnailURL");
    coder.encodeString(element_.cacheURL, "cacheURL");
    if (const auto& info = element_.imageInfo) {
      coder.encodeString(info->md5, "md5");
      coder.encodeString(info->fileID, "fileID");
      coder.encodeUInt64(info->imageType, "imageType");
      coder.encodeString(info->fmt, "fmt");
      coder.encodeUInt64(info->width, "width");
      coder.encodeUInt64(info->height, "height");
      coder.encodeString(info->url, "url");
    }
  }
  const KWMessageElement& element() const { return element_; }

 private:
  KWMessageElement element_;
};

void registerClasses() {
  // The flag makes registration happen once even if several threads read at the same time; later
  // calls return straight away.
  static std::once_flag once;
  std::call_once(once, [] {
    // One C++ class is registered under four names, which is why ArchivedRun looks at the coder's
    // class name to learn what it is decoding.
    for (const char* cls : {kTextClass, kEmoticonClass, kLinkClass, kPhoneClass})
      platform::registerArchivable<ArchivedRun>(cls);
    platform::registerArchivable<ArchivedRichText>(kRichTextClass);
    platform::registerArchivable<ArchivedImage>(kImageClass);
  });
}

}  // namespace

std::optional<std::vector<uint8_t>> kwArchivePasteboardRichText(const KWMessageElement& richText) {
  // An element of another type is refused before any archiving, so the rich-text class name is
  // never put on an image.
  if (richText.type != KWMessageElement::RichText) return std::nullopt;
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(ArchivedRichText(richText));
  if (!data) return std::nullopt;
  return std::move(*data);
}

std::optional<std::vector<uint8_t>> kwArchivePasteboardImage(const KWMessageElement& image) {
  if (image.type != KWMessageElement::Image) return std::nullopt;
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(ArchivedImage(image));
  if (!data) return std::nullopt;
  return std::move(*data);
}

std::optional<KWMessageElement> kwUnarchivePasteboardRichText(std::span<const uint8_t> data) {
  // The size limit is applied before the unarchiver sees the data; exactly the maximum is still
  // read. Registration must come before the read, because the unarchiver creates the wrappers by
  // their registered names.
  if (data.empty() || data.size() > kKWPasteboardMaxBytes) return std::nullopt;
  registerClasses();
  auto root =
      platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<ArchivedRichText>(data, kRichTextClass);
  // Two separate tests: the read itself can fail, or it can succeed and still hold a null object.
  if (!root || !*root) return std::nullopt;
  // Returns a copy of the element, as the wrapper that holds it is released when the function
  // ends.
  return (*root)->element();
}

std::optional<KWMessageElement> kwUnarchivePasteboardImage(std::span<const uint8_t> data) {
  if (data.empty() || data.size() > kKWPasteboardMaxBytes) return std::nullopt;
  registerClasses();
  // Names the image class as the expected root, so this reader and the rich-text reader each
  // accept their own kind of archive.
  auto root = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<ArchivedImage>(data, kImageClass);
  if (!root || !*root) return std::nullopt;
  return (*root)->element();
}

}  // namespace tolvan
