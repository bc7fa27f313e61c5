#pragma once
// Makes the session's history pager and image message sender once the chat
// manager exists, and installs the sender's hooks on the chat manager beside
// the hooks already there (the search binding's). The sender's media share is
// the image cache stand-in: pictures are uploaded to the file server named by
// the login manager's server configuration, as the signed-in user with the
// web session key; a forwarded picture is checked with a HEAD request through
// the hub's web service and loaded from the image library when gone.

#include <memory>

namespace platform::webimage {
class ImageCache;
class WebImageManager;
}  // namespace platform::webimage

namespace tolvan {

class KWClientStream;
class KWImageMessageSender;
class KWMediaShare;
class KWMessageHistoryPager;

struct KWImageMessageParts {
  std::shared_ptr<KWMessageHistoryPager> historyPager;
  std::shared_ptr<KWImageMessageSender> imageSender;
  // The sender's media share (the clan chats send their pictures through it too).
  std::shared_ptr<KWMediaShare> media;
};

// The file server's protocol lives under this path of its configured address.
inline constexpr const char* kKWFileServerPath = "/fileserver";

// `cache` null: one under the app's caches; `library` null: the shared one.
KWImageMessageParts bindImageMessages(const std::weak_ptr<KWClientStream>& hub,
                                      std::shared_ptr<platform::webimage::ImageCache> cache = nullptr,
                                      std::shared_ptr<platform::webimage::WebImageManager> library = nullptr);

}  // namespace tolvan
