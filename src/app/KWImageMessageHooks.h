#pragma once
// Makes the session's history pager and image message sender once the chat
// manager exists, and installs the sender's hooks on the chat manager beside
// the hooks already there (the search binding's). The sender's media share is
// the session's image manager and file client (media/KWHubMediaShare); a
// forwarded picture is checked with a HEAD request through the hub's web
// service and taken from the image manager when gone.

#include <memory>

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

KWImageMessageParts bindImageMessages(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
