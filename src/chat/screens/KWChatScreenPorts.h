#pragma once
// What the chat's own screens take from their context when they are made:
// the context itself, whose ports they, their message lists, rows and cells
// read. The chat screens' ports are read at each call (the session's of the
// moment, and nothing held past the hub): the engine of a conversation, the
// chats, the discussions and clans they name, where they lead, and the
// photo library. A screen inherits it privately.

#include <memory>

#include "hub/KWScreenContext.h"

namespace tolvan {

class KWChatClanInfo;
class KWChatConversations;
class KWChatDiscussionInfo;
class KWChatNavigation;
class KWChatPhotoAlbum;
class KWChatPickerChats;
class KWChatPicturePicker;

class KWChatScreenPorts {
 protected:
  explicit KWChatScreenPorts(const KWScreenContext& context) : listContext_(context) {}

  const KWScreenContext& listContext() const { return listContext_; }
  // Each a debug build's stop when not provided, null in a release build.
  std::shared_ptr<KWChatConversations> conversations() const;
  std::shared_ptr<KWChatPickerChats> pickerChats() const;
  std::shared_ptr<KWChatDiscussionInfo> discussions() const;
  std::shared_ptr<KWChatNavigation> navigation() const;
  std::shared_ptr<KWChatPhotoAlbum> photoAlbum() const;
  // Null for a hub without them: without the clans feature a clan chat has
  // no name of its own, and without a picker there is no camera button.
  std::shared_ptr<KWChatClanInfo> clans() const;
  std::shared_ptr<KWChatPicturePicker> picturePicker() const;

  KWScreenContext listContext_;
};

}  // namespace tolvan
