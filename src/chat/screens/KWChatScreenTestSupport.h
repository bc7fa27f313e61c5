/*
 * Scripts the layers around the conversation screen through fields: each hook that SetUp fills
 * either appends what the screen asked to a vector or answers from a field or subject of the
 * fixture. The hooks capture the fixture itself, so discussion or saveWorks is read at the moment
 * of the call and may change while the screen is up. A test sets its fields, calls open(), sends
 * into the subjects or drives the input, and then compares the vectors.
 */
#pragma once
// Test-only: the conversation screen's fixture. The message list's fixture
// (store, users, a scripted engine source) plus recording chat-screen
// services, and a navigation controller on the 375 × 667 key window whose
// root is a plain screen, so the conversation is pushed as the app pushes it.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/screens/KWChatScreenPortsTestSupport.h"
#include "chat/screens/KWMessageListTestSupport.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "rx/Subject.h"
#include "ui/screens/KWViewController.h"

namespace tolvan::testing {

class KWChatScreenTest : public KWMessageListTest {
 protected:
  struct Sent {
    KWMessageElement element;
    KWChatObjectID chat;
  };

  void SetUp() override {
    // The base goes first: the lines below use its list_, source_ and listPorts_.
    KWMessageListTest::SetUp();
    // The keyboard is shared by the whole process, so one left up by an earlier test would shift
    // this test's layout.
    platform::ui::Keyboard::shared().reset();
    list_->source = source_;
    testing::KWTestChatScreens s;
    s.onSendMessageElement = [this](const KWMessageElement& e, const KWChatObjectID& c) {
      sent.push_back({e, c});
    };
    s.onResendMessage = [this](const std::shared_ptr<KWMessageVM>& m) { resent.push_back(m); };
    s.onRemoveMessage = [this](const std::shared_ptr<KWMessageVM>& m) { removed.push_back(m); };
    // The typing flag is dropped: a report that typing stopped would be counted like one that it
    // started.
    s.onTyping = [this](bool typing, const KWChatObjectID& c) { typingReports.push_back(c); };
    // Answers for draftChat alone. With the default, Bob's chat gets the draft and Carol's gets
    // nullopt even while a draft is set.
    s.onDraftForChat = [this](const KWChatObjectID& c) -> std::optional<KWChatConversations::Draft> {
      if (!draft || !(draftChat == c)) return std::nullopt;
      return draft;
    };
    s.onSaveDraft = [this](const KWChatConversations::Draft& d, const KWChatObjectID& c) {
      savedDrafts.emplace_back(d, c);
    };
    // Active, inactive and read marks share one vector, so a test can check their order among each
    // other and not just that they happened.
    s.onChatBecomesActive = [this](const KWChatObjectID& c) { events.push_back("active " + idText(c)); };
    s.onChatBecomesInactive = [this] { events.push_back("inactive"); };
    s.onUpdateToLatestForChat = [this](const KWChatObjectID& c) {
      events.push_back("read " + idText(c));
      return rx::Signal<rx::Unit>::empty();
    };
    s.onTypingStatus = [this] { return typingStatus.signal(); };
    s.onDeletedChats = [this] { return deletedChats.signal(); };
    s.onUpdatedDiscussions = [this] { return updatedDiscussions.signal(); };
    s.onDeletedDiscussions = [this] { return deletedDiscussions.signal(); };
    // The id is ignored: whichever discussion the screen asks for gets the same answer.
    s.onDiscussion = [this](uint64_t) { return discussion; };
    s.onImageMessagesForChat = [this](const KWChatObjectID&) { return pictures; };
    s.onOpenWebPage = [this](const std::string& url) { opened.push_back("web " + url); };
    s.onOpenDeepLink = [this](const std::string& url) { opened.push_back("link " + url); };
    s.onOpenChatWithForwardedElement = [this](const std::shared_ptr<KWChatVM>& chat,
                                              const KWMessageElement& e) {
      forwarded.push_back({e, chat->chatID()});
    };
    // The result is reported before the hook returns, so a test needs no waiting for it.
    s.onSaveImageToPhotos = [this](std::shared_ptr<platform::ui::Image>, std::function<void(bool)> done) {
      done(saveWorks);
    };
    // Copied first, because the next line moves s away.
    chatServices_ = s;
    chatContext_ = chatScreenContext(std::move(s), *listPorts_);
    root_ = KWViewController::make<KWViewController>();
    showInNavigation(root_);
    settle();
  }
  void TearDown() override {
    // The screens go while the fixture's subjects and the base's store and users still exist; the
    // base is torn down last.
    driver_.reset();
    screen_.reset();
    nav_.reset();
    root_.reset();
    platform::ui::Keyboard::shared().reset();
    KWMessageListTest::TearDown();
  }

  // Type first, then id, the reverse of the constructor's order: KWChatObjectID(kBob, 1) becomes
  // "1:2001".
  static std::string idText(const KWChatObjectID& c) {
    return std::to_string(c.chatType()) + ":" + std::to_string(c.chatID());
  }
  // Advances 12 × 100 ms, 1.2 s in all, and drains the queue after each step so that work started
  // by one step can finish in a later one. A test that measures a time limit has to count this or
  // use advance() directly.
  void settle() {
    for (int i = 0; i < 12; ++i) {
      advance(std::chrono::milliseconds(100));
      runUntilIdle();
    }
  }
  // A new conversation screen with `chat`, pushed and shown.
  std::shared_ptr<KWNonSystemMessageViewController> open(const std::shared_ptr<KWChatVM>& chat) {
    screen_ = KWViewController::make<KWNonSystemMessageViewController>(chatContext_);
    // The chat is set before the push, so the screen already has it when it appears.
    screen_->setChat(chat);
    nav_->pushViewController(screen_, true);
    settle();
    return screen_;
  }
  // The screen presented over the navigation stack, if any.
  template <class T = platform::ui::ViewController>
  T* presented() const {
    // The presenter may be the navigation controller or the conversation itself, so both are
    // asked. The result is null when nothing is presented or when it is not a T. It is a borrowed
    // pointer, good only while the presenter keeps that screen.
    auto p = nav_->presentedViewController();
    if (!p && screen_) p = screen_->presentedViewController();
    return dynamic_cast<T*>(p.get());
  }

  std::shared_ptr<KWViewController> root_;
  std::shared_ptr<KWNonSystemMessageViewController> screen_;
  KWTestChatScreens chatServices_;
  KWScreenContext chatContext_;

  std::vector<Sent> sent;
  std::vector<Sent> forwarded;
  std::vector<std::shared_ptr<KWMessageVM>> resent;
  std::vector<std::shared_ptr<KWMessageVM>> removed;
  std::vector<KWChatObjectID> typingReports;
  std::optional<KWChatConversations::Draft> draft;
  KWChatObjectID draftChat = KWChatObjectID(kBob, 1);
  std::vector<std::pair<KWChatConversations::Draft, KWChatObjectID>> savedDrafts;
  std::vector<std::string> events;
  std::vector<std::string> opened;
  std::optional<KWChatGroupInfo> discussion;
  std::vector<std::shared_ptr<KWMessageElementVM>> pictures;
  bool saveWorks = true;
  rx::Subject<KWChatTypingStatus> typingStatus;
  rx::Subject<std::vector<KWChatObjectID>> deletedChats;
  rx::Subject<std::vector<uint64_t>> updatedDiscussions;
  rx::Subject<std::vector<uint64_t>> deletedDiscussions;
};

}  // namespace tolvan::testing
