/*
 * Each accessor looks its port up by type in the context on every call and keeps nothing, so the
 * returned pointer should be used for the moment and not stored. The ports a chat screen needs go
 * through port, the two optional ones through findPort.
 */
#include "chat/screens/KWChatScreenPorts.h"

#include "chat/screens/KWChatConversations.h"
#include "chat/screens/KWChatGroupInfo.h"
#include "chat/screens/KWChatNavigation.h"
#include "chat/screens/KWChatPhotos.h"
#include "chat/screens/KWChatPickerChats.h"

namespace tolvan {

std::shared_ptr<KWChatConversations> KWChatScreenPorts::conversations() const {
  return listContext_.port<KWChatConversations>();
}
std::shared_ptr<KWChatPickerChats> KWChatScreenPorts::pickerChats() const {
  return listContext_.port<KWChatPickerChats>();
}
std::shared_ptr<KWChatDiscussionInfo> KWChatScreenPorts::discussions() const {
  return listContext_.port<KWChatDiscussionInfo>();
}
std::shared_ptr<KWChatNavigation> KWChatScreenPorts::navigation() const {
  return listContext_.port<KWChatNavigation>();
}
std::shared_ptr<KWChatPhotoAlbum> KWChatScreenPorts::photoAlbum() const {
  return listContext_.port<KWChatPhotoAlbum>();
}
std::shared_ptr<KWChatClanInfo> KWChatScreenPorts::clans() const {
  // A hub may lack this port, so callers have to check for null.
  return listContext_.findPort<KWChatClanInfo>();
}
std::shared_ptr<KWChatPicturePicker> KWChatScreenPorts::picturePicker() const {
  return listContext_.findPort<KWChatPicturePicker>();
}

}  // namespace tolvan
