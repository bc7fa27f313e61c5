#pragma once
// The content of one chat message is an ordered list of elements. An element
// is a plain value of one kind; only the fields of its kind are used.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvan {

// The description of one image of a rich-text body, as carried in the side data.
struct KWImageInfo {
  std::string md5;     // the MD5 as text
  std::string fileID;  // file-service name
  uint32_t imageType = 0;  // 0 emoticon, 1 sticker, 2 picture, 3 remote
  std::string fmt;
  uint32_t width = 0;
  uint32_t height = 0;
  std::string url;
  bool operator==(const KWImageInfo&) const = default;
};

// One run of a rich-text element.
struct KWRichTextRun {
  enum Type : uint8_t { Text = 1, Emoticon = 2, Link = 3, Phone = 4 };
  Type type = Text;
  std::string text;  // plain text, link display text or phone number
  std::string path;  // emoticon resource path
  std::string url;   // link target
  std::optional<KWImageInfo> imageInfo;  // emoticon image
  bool operator==(const KWRichTextRun&) const = default;

  static KWRichTextRun plain(std::string t) { return {Text, std::move(t), {}, {}, {}}; }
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
  uint32_t status = 0;  // the request's state; 3 accepted, 4 rejected once answered here
  bool operator==(const KWRequestInfo&) const = default;
};
struct KWNotificationInfo {
  std::string title, content;
  bool operator==(const KWNotificationInfo&) const = default;
};
struct KWAppInfo {
  enum DisplayType : uint32_t { Text = 1, Image = 2, Link = 3 };
  uint32_t displayType = 0;
  std::optional<std::string> title;
  std::string text, message;
  std::vector<std::string> uris;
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
    RichText = 1, Sticker = 2, Image = 3, Event = 4, Request = 5,
    Notification = 6, App = 7, Unknown = 8, StoreSticker = 9
  };
  // Image kinds of an image element.
  enum ImageKind : uint8_t { OutsideURL = 0, FileService = 1, LocalCache = 2 };

  Type type = Unknown;
  std::vector<KWRichTextRun> runs;         // rich text
  std::optional<KWImageInfo> imageInfo;    // sticker, image
  std::string path;                        // sticker
  std::string stickerURL;                  // sticker; empty when unsafe or unknown
  uint8_t imageKind = OutsideURL;          // image
  std::string imageURL, thumbnailURL;      // image
  std::string cacheURL;                    // image (local), app
  KWEventInfo event;                       // event
  KWRequestInfo request;                   // request
  KWNotificationInfo notification;         // notification
  KWAppInfo app;                           // app
  KWStickerInfo sticker;                   // store sticker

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
