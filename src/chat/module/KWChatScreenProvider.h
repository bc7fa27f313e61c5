#pragma once
// The chat screens' ports over the hub, each a small class holding the hub
// weakly and asking, at each call, the managers doing the work (nothing once
// the hub has gone): `KWChatConversations` (the chat manager's sending,
// typing, drafts, active chat, read marks, request answers, typing and
// deleted-chat signals, the store's chat changes, the image sender, the
// history pager's pictures), `KWChatPickerChats` (the chat lists and clan
// chats, a chat by id or members, the list's and the users' changes),
// `KWChatDiscussionInfo` (the discussion manager), `KWChatNavigation` (the UI
// manager's web page, forward and options screens, the deep links, the
// search manager's recent activity), `KWChatPicturePicker` (the picker
// route) and `KWChatPhotoAlbum` (the saved-photos album). The clans' feature
// provides the clan chats' names and options screens.

namespace tolvan {

class KWClientStream;

void installChatScreenPorts(KWClientStream& hub);

}  // namespace tolvan
