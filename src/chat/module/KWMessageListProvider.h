#pragma once
// The message list's ports, provided on the hub by the chat feature, each
// implemented by a small class that holds the hub weakly and asks, at each
// call, the manager doing the work (none once the hub has gone):
// `KWMessageTextContext` (phrases, the current user, user and clan names),
// `KWChatUsers` (the user manager), `KWMessagePictures` (the media share's
// cache and the image manager), `KWMessageEmoticons` (the emoticon
// manager), `KWMessageUpdates` (the store's message changes) and
// `KWMessageListSources` (one chat's engine side: the chat manager, the
// history pager, the store's user changes, the buddy list). The clans'
// feature provides the clan chats' lists (`KWClanMessageLists`), the sharing
// feature the game rows' games (`KWGameShareServices`).

namespace tolvan {

class KWClientStream;

void installMessageListPorts(KWClientStream& hub);

}  // namespace tolvan
