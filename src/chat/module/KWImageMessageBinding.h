#pragma once
// Makes the session's history pager and image message sender with its chat
// manager, and installs the sender's hooks on the chat manager beside
// the hooks already there (the search binding's). The sender's media share is
// the session's image manager and file client (media/KWHubMediaShare); a
// forwarded picture is checked with a HEAD request through the hub's web
// service and taken from the image manager when gone. The chat feature's
// maker of the chat manager calls it and hands the parts to the hub
// (`setImageMessageParts`; the hub's `messageHistoryPager()`,
// `imageMessageSender()`).

#include <memory>

namespace tolvan {

class KWChatManager;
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

// Nothing without a chat manager.
KWImageMessageParts bindImageMessages(const std::weak_ptr<KWClientStream>& hub,
                                      const std::shared_ptr<KWChatManager>& chat);

}  // namespace tolvan
