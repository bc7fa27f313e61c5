/*
 * A single fake object implements all the ports of the chat screens and forwards each call to a
 * replaceable function. A test fills in the functions it cares about, puts the object on a hub's
 * ports with provide, and then drives the screens. A function is looked up when its call arrives,
 * so it can be set or replaced later, except for the picture picker's, which also decides whether
 * that port exists. The defaults are chosen so that a screen under test neither crashes nor sees
 * data.
 */
#pragma once
// Test-only: the chat screens' ports as a test sets them. Each call goes to
// the function of its name when the test set one; otherwise it does what a
// hub without that manager does (nothing, an empty list, a signal that
// never sends, the wrong-session error). The picture picker is provided
// only when the test sets `onPickImages` (the camera button shows with it).

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "chat/screens/KWChatConversations.h"
#include "chat/screens/KWChatGroupInfo.h"
#include "chat/screens/KWChatNavigation.h"
#include "chat/screens/KWChatPhotos.h"
#include "chat/screens/KWChatPickerChats.h"
#include "hub/KWPorts.h"
#include "platform/foundation/URL.h"
#include "util/KWErrorUtility.h"

namespace tolvan::testing {

// One object behind every port lets a test watch a flow that crosses several of them, such as
// choosing a chat and then sending to it, in a single place. It is final: behaviour is changed
// through the function members, not by deriving.
class KWTestChatScreens final : public KWChatConversations,
                                public KWChatPickerChats,
                                public KWChatDiscussionInfo,
                                public KWChatClanInfo,
                                public KWChatNavigation,
                                public KWChatPicturePicker,
                                public KWChatPhotoAlbum {
 public:
  using Chat = std::shared_ptr<KWChatVM>;
  using Chats = std::vector<Chat>;
  using IDs = std::vector<uint64_t>;
  using Picture = std::shared_ptr<platform::ui::Image>;
  using ChatSignal = KWChatPickerChats::ChatSignal;

  // Provides every port of the chat screens on `ports` (the picker only
  // with `onPickImages`).
  static void provide(KWPorts& ports, const std::shared_ptr<KWTestChatScreens>& fake) {
    // The same shared pointer is converted to a different base each time, so all the ports keep
    // one object alive and share its functions.
    ports.provide<KWChatConversations>(fake);
    ports.provide<KWChatPickerChats>(fake);
    ports.provide<KWChatDiscussionInfo>(fake);
    ports.provide<KWChatClanInfo>(fake);
    ports.provide<KWChatNavigation>(fake);
    ports.provide<KWChatPhotoAlbum>(fake);
    // Checked once, here. Setting onPickImages after this call does not add the port, and the
    // camera button of a screen stays hidden.
    if (fake->onPickImages) ports.provide<KWChatPicturePicker>(fake);
  }

  // --- the engine ---
  void sendMessageElement(const KWMessageElement& e, const KWChatObjectID& c) override {
    if (onSendMessageElement) onSendMessageElement(e, c);
  }
  void sendImage(Picture image, const KWChatObjectID& c) override {
    // The picture is taken by value and moved on, so the test's function receives its own hold on
    // it and may keep it after the call.
    if (onSendImage) onSendImage(std::move(image), c);
  }
  void resendMessage(const std::shared_ptr<KWMessageVM>& m) override {
    if (onResendMessage) onResendMessage(m);
  }
  void removeMessage(const std::shared_ptr<KWMessageVM>& m) override {
    if (onRemoveMessage) onRemoveMessage(m);
  }
  void typing(bool typing, const KWChatObjectID& c) override {
    if (onTyping) onTyping(typing, c);
  }
  std::optional<Draft> draftForChat(const KWChatObjectID& c) override {
    // No function means no draft, which is different from a function that returns an empty one.
    return onDraftForChat ? onDraftForChat(c) : std::nullopt;
  }
  void saveDraft(const Draft& d, const KWChatObjectID& c) override {
    if (onSaveDraft) onSaveDraft(d, c);
  }
  void chatBecomesActive(const KWChatObjectID& c) override {
    if (onChatBecomesActive) onChatBecomesActive(c);
  }
  void chatBecomesInactive() override {
    if (onChatBecomesInactive) onChatBecomesInactive();
  }
  rx::Signal<rx::Unit> updateToLatestForChat(const KWChatObjectID& c) override {
    // Completes at once without a value, so a screen that waits for the end of the update is not
    // held up.
    return onUpdateToLatestForChat ? onUpdateToLatestForChat(c) : rx::Signal<rx::Unit>::empty();
  }
  rx::Signal<rx::Unit> processMessageRequest(const std::shared_ptr<KWMessageElementVM>& e,
                                             bool accepted) override {
    // The default is a failure, so a test of an accepted or refused request has to set the
    // function to see the success path.
    return onProcessMessageRequest ? onProcessMessageRequest(e, accepted)
                                   : rx::Signal<rx::Unit>::error(KWErrorUtility::wrongSessionError());
  }
  std::vector<std::shared_ptr<KWMessageElementVM>> imageMessagesForChat(const KWChatObjectID& c) override {
    // The empty list is spelled out with its type because a bare pair of braces cannot be an
    // operand of the conditional operator.
    return onImageMessagesForChat ? onImageMessagesForChat(c)
                                  : std::vector<std::shared_ptr<KWMessageElementVM>>{};
  }
  rx::Signal<KWChatTypingStatus> typingStatus() override {
    // A signal that neither sends nor ends: the screen's subscription stays open, as it would
    // between two reports, and no completion handler runs by surprise.
    return onTypingStatus ? onTypingStatus() : rx::Signal<KWChatTypingStatus>::never();
  }
  rx::Signal<std::vector<KWChatObjectID>> deletedChats() override {
    return onDeletedChats ? onDeletedChats() : rx::Signal<std::vector<KWChatObjectID>>::never();
  }
  platform::Subscription observeUpdatedChats(
      std::function<void(const std::vector<MoxChat>&)> apply) override {
    // Without a function the callback is dropped and never called, and the empty subscription has
    // nothing to end.
    return onObserveUpdatedChats ? onObserveUpdatedChats(std::move(apply)) : platform::Subscription();
  }

  // --- the chats ---
  Chat systemChat() override { return onSystemChat ? onSystemChat() : nullptr; }
  Chats nonSystemChats() override { return onNonSystemChats ? onNonSystemChats() : Chats{}; }
  Chats clanChats() override { return onClanChats ? onClanChats() : Chats{}; }
  ChatSignal getOrCreateChatVMWithUserIDSet(const std::set<uint64_t>& ids) override {
    // Opening a chat fails by default. It does not answer with a null chat, so a subscriber's
    // value handler need not expect one from here.
    return onGetOrCreateChatVMWithUserIDSet ? onGetOrCreateChatVMWithUserIDSet(ids)
                                            : ChatSignal::error(KWErrorUtility::wrongSessionError());
  }
  ChatSignal getOrCreateChatWithChatID(const KWChatObjectID& c) override {
    return onGetOrCreateChatWithChatID ? onGetOrCreateChatWithChatID(c)
                                       : ChatSignal::error(KWErrorUtility::wrongSessionError());
  }
  platform::Subscription observeChatList(std::function<void()> apply) override {
    return onObserveChatList ? onObserveChatList(std::move(apply)) : platform::Subscription();
  }
  platform::Subscription observeUpdatedUsers(std::function<void(const IDs&)> apply) override {
    // The callback is moved into the test's function, which can store it and call it later to play
    // an update.
    return onObserveUpdatedUsers ? onObserveUpdatedUsers(std::move(apply)) : platform::Subscription();
  }

  // --- the people ---
  std::optional<KWChatGroupInfo> discussion(uint64_t id) override {
    // Nothing known about the discussion by default, whatever its id; a title or a member count
    // needs the function.
    return onDiscussion ? onDiscussion(id) : std::nullopt;
  }
  rx::Signal<IDs> updatedDiscussions() override {
    return onUpdatedDiscussions ? onUpdatedDiscussions() : rx::Signal<IDs>::never();
  }
  rx::Signal<IDs> deletedDiscussions() override {
    return onDeletedDiscussions ? onDeletedDiscussions() : rx::Signal<IDs>::never();
  }
  platform::Subscription observeUpdatedDiscussions(std::function<void(const IDs&)> apply) override {
    return onObserveUpdatedDiscussions ? onObserveUpdatedDiscussions(std::move(apply))
                                       : platform::Subscription();
  }
  // The clan port itself is still provided without this function. An unknown clan and a hub
  // without clans are therefore two different cases, and this default covers only the first.
  std::optional<KWChatGroupInfo> clan(uint64_t id) override { return onClan ? onClan(id) : std::nullopt; }
  rx::Signal<rx::Unit> updatedClans() override {
    return onUpdatedClans ? onUpdatedClans() : rx::Signal<rx::Unit>::never();
  }

  // --- navigation ---
  void openWebPage(const std::string& url) override {
    if (onOpenWebPage) onOpenWebPage(url);
  }
  rx::Signal<rx::Unit> openWebPageFromChat(const platform::URL& url) override {
    // Completes without a value and opens nothing; a test that counts opened pages records them in
    // the function.
    return onOpenWebPageFromChat ? onOpenWebPageFromChat(url) : rx::Signal<rx::Unit>::empty();
  }
  void openDeepLink(const std::string& url) override {
    if (onOpenDeepLink) onOpenDeepLink(url);
  }
  void openChatWithForwardedElement(const Chat& chat, const KWMessageElement& e) override {
    if (onOpenChatWithForwardedElement) onOpenChatWithForwardedElement(chat, e);
  }
  std::shared_ptr<platform::ui::ViewController> chatSettingsScreen(const Chat& chat) override {
    // Null is also the port's answer for a chat type without an options screen, so the default
    // takes a path that callers have to handle anyway.
    return onChatSettingsScreen ? onChatSettingsScreen(chat) : nullptr;
  }
  void addActivityForChat(const KWChatObjectID& c) override {
    if (onAddActivityForChat) onAddActivityForChat(c);
  }
  void pickImages(uint32_t limit, std::function<void(Picture)> onImage) override {
    // The check matters for a direct call on the object, since the port is not provided without
    // the function.
    if (onPickImages) onPickImages(limit, std::move(onImage));
  }
  void saveImageToPhotos(Picture image, std::function<void(bool)> done) override {
    // Without a function the answer never comes, neither true nor false. A test of the message
    // shown after a save has to set it and call the callback itself.
    if (onSaveImageToPhotos) onSaveImageToPhotos(std::move(image), std::move(done));
  }

  // The functions the calls above go to, with the parameters of the port methods they stand for.
  // An empty one selects the default written in its method.
  std::function<void(const KWMessageElement&, const KWChatObjectID&)> onSendMessageElement;
  std::function<void(Picture, const KWChatObjectID&)> onSendImage;
  std::function<void(const std::shared_ptr<KWMessageVM>&)> onResendMessage;
  std::function<void(const std::shared_ptr<KWMessageVM>&)> onRemoveMessage;
  std::function<void(bool, const KWChatObjectID&)> onTyping;
  std::function<std::optional<Draft>(const KWChatObjectID&)> onDraftForChat;
  std::function<void(const Draft&, const KWChatObjectID&)> onSaveDraft;
  std::function<void(const KWChatObjectID&)> onChatBecomesActive;
  std::function<void()> onChatBecomesInactive;
  std::function<rx::Signal<rx::Unit>(const KWChatObjectID&)> onUpdateToLatestForChat;
  std::function<rx::Signal<rx::Unit>(const std::shared_ptr<KWMessageElementVM>&, bool)>
      onProcessMessageRequest;
  std::function<std::vector<std::shared_ptr<KWMessageElementVM>>(const KWChatObjectID&)>
      onImageMessagesForChat;
  std::function<rx::Signal<KWChatTypingStatus>()> onTypingStatus;
  std::function<rx::Signal<std::vector<KWChatObjectID>>()> onDeletedChats;
  // The function gets the screen's callback and returns the subscription the screen will hold. A
  // test that plays updates keeps the first and can use the second to see when the screen stops
  // listening.
  std::function<platform::Subscription(std::function<void(const std::vector<MoxChat>&)>)>
      onObserveUpdatedChats;
  std::function<Chat()> onSystemChat;
  std::function<Chats()> onNonSystemChats;
  std::function<Chats()> onClanChats;
  // Returns the signal itself, so a test decides whether the chat arrives at once, later, or as an
  // error.
  std::function<ChatSignal(const std::set<uint64_t>&)> onGetOrCreateChatVMWithUserIDSet;
  std::function<ChatSignal(const KWChatObjectID&)> onGetOrCreateChatWithChatID;
  std::function<platform::Subscription(std::function<void()>)> onObserveChatList;
  std::function<platform::Subscription(std::function<void(const IDs&)>)> onObserveUpdatedUsers;
  std::function<std::optional<KWChatGroupInfo>(uint64_t)> onDiscussion;
  std::function<rx::Signal<IDs>()> onUpdatedDiscussions;
  std::function<rx::Signal<IDs>()> onDeletedDiscussions;
  std::function<platform::Subscription(std::function<void(const IDs&)>)> onObserveUpdatedDiscussions;
  std::function<std::optional<KWChatGroupInfo>(uint64_t)> onClan;
  std::function<rx::Signal<rx::Unit>()> onUpdatedClans;
  std::function<void(const std::string&)> onOpenWebPage;
  std::function<rx::Signal<rx::Unit>(const platform::URL&)> onOpenWebPageFromChat;
  std::function<void(const std::string&)> onOpenDeepLink;
  std::function<void(const Chat&, const KWMessageElement&)> onOpenChatWithForwardedElement;
  std::function<std::shared_ptr<platform::ui::ViewController>(const Chat&)> onChatSettingsScreen;
  std::function<void(const KWChatObjectID&)> onAddActivityForChat;
  // Besides taking the call, this one switches the picker port on, so it must be set before
  // provide. The number is the most pictures the caller will accept; the callback is called once
  // per picture.
  std::function<void(uint32_t, std::function<void(Picture)>)> onPickImages;
  std::function<void(Picture, std::function<void(bool)>)> onSaveImageToPhotos;
};

}  // namespace tolvan::testing
