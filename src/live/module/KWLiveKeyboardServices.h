#pragma once
// The live chat's keyboards fed by the live manager: the emoticon manager's
// region emoji list (the live manager's cached list, fetched when missing)
// and the sticker keyboard's channel stickers, share links and the retry when
// the network comes back. Both read the hub's live manager at each call, so
// the order in which the hub makes its managers does not matter.

#include <memory>

#include "input/KWEmoticonManager.h"
#include "input/screens/KWStickerKeyboardView.h"

namespace tolvan {

class KWClientStream;
struct KWTVEmojiInfoByRegion;
struct KWTVStickerInfoByChannel;

// The live model in the emoticon manager's terms; an emoji whose picture
// would have no URL (a name that needs escaping) is left out.
KWEmoticonManager::RegionEmojis kwLiveChatEmojiList(const KWTVEmojiInfoByRegion& list);
KWLiveStickerLists kwLiveStickerLists(const KWTVStickerInfoByChannel& info);

KWEmoticonManager::Services makeLiveEmoticonServices(const std::weak_ptr<KWClientStream>& hub);
// The sticker keyboard's services of one hub, handed to each live chat
// screen in its hooks (KWLiveChatPages).
KWStickerKeyboardServices makeStickerKeyboardServices(const std::weak_ptr<KWClientStream>& hub);

}  // namespace tolvan
