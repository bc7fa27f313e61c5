#pragma once
// The chat screens' services over the hub: the chat manager (send, resend,
// remove, typing, drafts, active chat, read marks, request answers, typing
// and deleted-chat signals), the chat lists and clan chats, the store's chat,
// user and discussion changes, the image sender, the history pager's
// pictures, the discussion manager, the search manager's recent activity,
// the emoticons, the UI manager's web page and forward navigation, the
// deep-link manager, and the photo library (pictures saved as PNG files under
// the documents). Provided as a port of the hub by the chat feature; the
// clans' feature wraps `chatSettingsScreen` with the clan chats' options.

namespace tolvan {

class KWClientStream;

void installChatScreenServices(KWClientStream& hub);

}  // namespace tolvan
