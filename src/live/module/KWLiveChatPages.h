#pragma once
// What the chat tab of a live channel's window needs of the app, made per
// window: the guest login, the viewer's name, the emoticon manager of the
// emoji keyboard, the sticker keyboard, the gift keyboard and banners, and
// the subscription sheet and reminder. The hub's port KWTVChatHooksMaker
// (live/channel/screens), which each window reads through its live
// manager's hub.

#include <memory>

namespace tolvan {

class KWClientStream;
struct KWTVChatHooksMaker;

std::shared_ptr<KWTVChatHooksMaker> makeLiveChatPages(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
