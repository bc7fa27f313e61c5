#pragma once
// The content of one chat message is an ordered list of elements. An element
// is a plain value of one kind; only the fields of its kind are used.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tolvan {

// The description of one image of a rich-text body, as carried in the side data.
struct KWImageInfo {
  std::string md5{};       // the MD5 as text
  std::string fileID{};    // file-service name
  uint32_t imageType = 0;  // 0 emoticon, 1 sticker, 2 picture, 3 remote
  std::string fmt{};
  uint32_t width = 0;
  uint32_t height = 0;
  std::string url{};
  bool operator==(const KWImageInfo&) const = default;
};

// An image description that may be absent, kept on the heap: most runs and
// elements have none, and an inline one would make every run and element
// several times larger to build, move and free. Reads like std::optional.
class KWOptionalImageInfo {
 public:
  KWOptionalImageInfo() = default;
  KWOptionalImageInfo(std::nullopt_t) {}
  KWOptionalImageInfo(KWImageInfo info) : info_(std::make_unique<KWImageInfo>(std::move(info))) {}
  KWOptionalImageInfo(std::optional<KWImageInfo> info) {
    if (info) info_ = std::make_unique<KWImageInfo>(std::move(*info));
  }
  KWOptionalImageInfo(const KWOptionalImageInfo& other)
      : info_(other.info_ ? std::make_unique<KWImageInfo>(*other.info_) : nullptr) {}
  KWOptionalImageInfo(KWOptionalImageInfo&&) noexcept = default;
  KWOptionalImageInfo& operator=(const KWOptionalImageInfo& other) {
    if (this != &other) info_ = other.info_ ? std::make_unique<KWImageInfo>(*other.info_) : nullptr;
    return *this;
  }
  KWOptionalImageInfo& operator=(KWOptionalImageInfo&&) noexcept = default;

  bool has_value() const { return info_ != nullptr; }
  explicit operator bool() const { return has_value(); }
  const KWImageInfo& operator*() const { return *info_; }
  KWImageInfo& operator*() { return *info_; }
  const KWImageInfo* operator->() const { return info_.get(); }
  KWImageInfo* operator->() { return info_.get(); }
  void reset() { info_.reset(); }
  std::optional<KWImageInfo> toOptional() const {
    return info_ ? std::optional<KWImageInfo>(*info_) : std::nullopt;
  }

  bool operator==(const KWOptionalImageInfo& other) const {
    return info_ && other.info_ ? *info_ == *other.info_ : info_ == other.info_;
  }

 private:
  std::unique_ptr<KWImageInfo> info_;
};

// The protocol data of one element kind, on the heap once written: an
// element carries one kind's data at most, and five inline records would make
// every element (decoding builds one per body) five times larger to build,
// move and free. Reads of an empty one see the record's default value.
template <class T>
class KWPayload {
 public:
  KWPayload() = default;
  KWPayload(T value) : value_(std::make_unique<T>(std::move(value))) {}
  KWPayload(const KWPayload& other) : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
  KWPayload(KWPayload&&) noexcept = default;
  KWPayload& operator=(const KWPayload& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
    return *this;
  }
  KWPayload& operator=(KWPayload&&) noexcept = default;
  KWPayload& operator=(T value) {
    edit() = std::move(value);
    return *this;
  }

  const T& get() const { return value_ ? *value_ : empty(); }
  T& edit() {
    if (!value_) value_ = std::make_unique<T>();
    return *value_;
  }
  operator const T&() const { return get(); }
  const T* operator->() const { return &get(); }
  T* operator->() { return &edit(); }
  const T& operator*() const { return get(); }
  T& operator*() { return edit(); }
  bool operator==(const KWPayload& other) const { return get() == other.get(); }

 private:
  static const T& empty() {
    static const T value{};
    return value;
  }
  std::unique_ptr<T> value_;
};

// One run of a rich-text element.
struct KWRichTextRun {
  enum Type : uint8_t { Text = 1, Emoticon = 2, Link = 3, Phone = 4 };
  // Provided (not defaulted) so that a run made in place (emplace_back(),
  // as decoding makes every run) is built member by member instead of being
  // zeroed whole first.
  KWRichTextRun() noexcept {}

  Type type = Text;
  std::string text;               // plain text, link display text or phone number
  std::string path;               // emoticon resource path
  std::string url;                // link target
  KWOptionalImageInfo imageInfo;  // emoticon image
  bool operator==(const KWRichTextRun&) const = default;

  // Member by member: a braced initialiser would zero the whole run first.
  static KWRichTextRun plain(std::string t) {
    KWRichTextRun r;
    r.text = std::move(t);
    return r;
  }
};

// The protocol data of the kinds other than rich text and images.
struct KWEventInfo {
  uint32_t eventType = 0;
  uint64_t uid = 0;
  uint64_t relatedID = 0;
  std::vector<uint64_t> uids;                 // the member list of a member-add event
  std::optional<std::string> discussionName;  // the name of a disbanded discussion
  bool operator==(const KWEventInfo&) const = default;
};
struct KWRequestInfo {
  uint32_t requestType = 0;
  uint64_t requesterUID = 0;
  uint64_t targetID = 0;
  uint64_t requestID = 0;
  uint32_t status = 0;           // the request's state; 3 accepted, 4 rejected once answered here
  std::string requestMessage{};  // the requester's own words
  bool operator==(const KWRequestInfo&) const = default;
};
struct KWNotificationInfo {
  std::string title, content;
  // The link button: the first link, titled by linkName; icon is the avatar's URL.
  std::vector<std::string> links{};
  std::string linkName{}, icon{};
  bool operator==(const KWNotificationInfo&) const = default;
};
struct KWAppInfo {
  enum DisplayType : uint32_t { Text = 1, Image = 2, Link = 3 };
  uint32_t displayType = 0;
  std::optional<std::string> title{};
  std::string text{}, message{};
  std::vector<std::string> uris{};
  // What a game share adds: the game, the sharing player, the share's tag and
  // the game's own data, and the picture's download URL.
  std::optional<uint32_t> appID{};
  std::string openID{}, mediaTag{}, data{}, image{};
  bool operator==(const KWAppInfo&) const = default;
};
struct KWStickerInfo {
  enum StickerType : uint32_t { System = 1, Custom = 2 };
  uint32_t stickerType = 0;
  std::string name, path, fileID;
  bool operator==(const KWStickerInfo&) const = default;
};

struct KWMessageElement {
  enum Type : uint8_t {
    RichText = 1,
    Sticker = 2,
    Image = 3,
    Event = 4,
    Request = 5,
    Notification = 6,
    App = 7,
    Unknown = 8,
    StoreSticker = 9
  };
  // Image kinds of an image element.
  enum ImageKind : uint8_t { OutsideURL = 0, FileService = 1, LocalCache = 2 };

  // Provided (not defaulted) so that a new element is built member by member
  // instead of being zeroed whole first: decoding makes one per body.
  KWMessageElement() noexcept {}

  Type type = Unknown;
  uint8_t imageKind = OutsideURL;              // image
  std::vector<KWRichTextRun> runs;             // rich text
  KWOptionalImageInfo imageInfo;               // sticker, image
  std::string path;                            // sticker
  std::string stickerURL;                      // sticker; empty when unsafe or unknown
  std::string imageURL, thumbnailURL;          // image
  std::string cacheURL;                        // image (local), app
  KWPayload<KWEventInfo> event;                // event
  KWPayload<KWRequestInfo> request;            // request
  KWPayload<KWNotificationInfo> notification;  // notification
  KWPayload<KWAppInfo> app;                    // app
  KWPayload<KWStickerInfo> sticker;            // store sticker

  bool operator==(const KWMessageElement&) const = default;

  static KWMessageElement unknownElement() { return {}; }
  static KWMessageElement richText(std::vector<KWRichTextRun> runs = {});
  static KWMessageElement ofEvent(KWEventInfo event);
  static KWMessageElement ofRequest(KWRequestInfo request);
  static KWMessageElement ofNotification(KWNotificationInfo notification);
  static KWMessageElement ofApp(KWAppInfo app, std::string cacheURL = {});
  static KWMessageElement ofSticker(KWStickerInfo sticker);

  // Event kinds the chat shows: buddy added and the discussion events.
  bool supportsEventType() const;
};

}  // namespace tolvan
