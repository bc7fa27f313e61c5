#pragma once
// The chat pages under a live channel's player, made for the window with
// what the chat screen needs of the app: the guest login, the viewer's name
// and the emoticon manager of the emoji keyboard.

#include <memory>

namespace tolvan {

class KWClientStream;

void installLiveChatPages(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
