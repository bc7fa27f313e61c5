#pragma once
// The body codec's services for the session's chat manager, bound when the
// chat feature's maker makes the manager (the clan chats read with the same): links and phone numbers become
// runs of their own (the platform's data detector), emoticons and stickers get URLs on the CDN of the server
// region (the configuration's emoticon path), pictures on the file service get its download URLs, and sticker
// and emoticon pictures the shared image cache lacks are fetched ahead of the chat that shows them.
//
// The codec runs on the store's queue, so what it reads of the hub (the CDN
// and file-server bases) is read once here, on the main loop, when the
// session's manager is made.

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/URL.h"
#include "protocol/body/KWMessageBodyCodec.h"

namespace platform::webimage {
class WebImageManager;
}

namespace tolvan {

class KWClientStream;

// The file server's protocol lives under this path of its configured address.
inline constexpr const char* kKWFileServerPath = "/fileserver";

// `images` null: the emoticon manager's prefetcher (the shared image
// manager's when the hub has none).
KWBodyCodecServices makeChatCodecServices(
    const KWClientStream& hub, std::shared_ptr<platform::webimage::WebImageManager> images = nullptr);

// A message's emoticon picture by its path: the hub's emoticon manager's URL
// (the emoticon CDN base of the moment joined with the path, backslashes
// read as slashes), else the same on the hub's configuration. The message
// list's services of the hub hand it to the rich-text rows.
std::optional<platform::URL> kwChatEmoticonURL(const KWClientStream& hub, const std::string& path);

// The emoticon CDN base ("<CDN of the region>/<emoticon path>/"); empty
// without a CDN base.
std::string kwEmoticonBaseURL(const KWClientStream& hub);
// The file service's download URL of a file name ("_tn" for the thumbnail);
// empty without a file server.
std::string kwFileDownloadURL(const std::string& fileServerURL, std::string_view fileID, bool thumbnail);

}  // namespace tolvan
