#pragma once
// Test-only: the message list's fixture. The UI environment (fixed-metric
// font, the 375 × 667 phone, themes, phrases), a store to build message view
// models from, the list's ports in a screen context (the current user 1000,
// users by id, pictures the test holds, the store's message updates on
// demand), a scripted engine source whose signals the test fires and whose
// pages and gap requests it answers, and a table on a key window.

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chat/KWChatVM.h"
#include "chat/KWMessageElementArchive.h"
#include "chat/KWMessageElementTexts.h"
#include "chat/KWMessageVM.h"
#include "chat/screens/KWChatScreenPortsTestSupport.h"
#include "chat/screens/KWChatUsers.h"
#include "chat/screens/KWMessageBaseDatasource.h"
#include "chat/screens/KWMessageEmoticons.h"
#include "chat/screens/KWMessageListSource.h"
#include "chat/screens/KWMessagePictures.h"
#include "chat/screens/KWMessagePicturesTestSupport.h"
#include "chat/screens/KWMessageUpdates.h"
#include "hub/KWPorts.h"
#include "hub/KWScreenContext.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/webimage/WebImageManager.h"
#include "protocol/body/KWMessageElement.h"
#include "rx/Subject.h"
#include "store/KWUserVM.h"
#include "store/KWViewModelServices.h"
#include "store/MoxChat.h"
#include "store/MoxMessage.h"
#include "store/MoxStoreTestSupport.h"
#include "ui/UITestFixture.h"
#include "util/PhraseLookup.h"

namespace tolvan::testing {

// The context a chat screen of a test is made with: no hub, and the ports
// of the message list (`list`) beside these of the chat screens.
inline KWScreenContext chatScreenContext(KWTestChatScreens screens, const KWPorts& list) {
  auto ports = std::make_shared<KWPorts>(list);
  KWTestChatScreens::provide(*ports, std::make_shared<KWTestChatScreens>(std::move(screens)));
  return KWScreenContext({}, std::move(ports));
}

class KWListTexts final : public KWMessageTextContext {
 public:
  std::string phrase(std::string_view key) const override { return localizedPhrase(key); }
  uint64_t currentUserID() const override { return 1000; }  // the fixture store's user
  std::optional<std::string> userName(uint64_t) const override { return std::nullopt; }
};

// The engine as the test scripts it.
class KWScriptedListSource final : public KWMessageListSource {
 public:
  rx::Signal<MessageVMList> didReceiveNewMessages() override { return received.signal(); }
  rx::Signal<KWMessageUpdateInfo> didUpdateMessages() override { return updated.signal(); }
  rx::Signal<std::vector<KWMessageObjectID>> didDeleteMessages() override { return deleted.signal(); }
  rx::Signal<std::vector<uint64_t>> didUpdateUsers() override { return users.signal(); }
  rx::Signal<rx::Unit> didUpdateBuddyList() override { return buddies.signal(); }
  MessageVMPtr latestMessageVM(KWChatVM&) override { return latest; }
  KWChatFetchResult fetchSortedBeforeOffsetMessage(const MessageVMPtr& offset, uint64_t limit) override {
    ++storeReads;
    MessageVMList page;
    // The stored messages older than the offset, newest first.
    for (auto it = stored.rbegin(); it != stored.rend() && page.size() < limit; ++it) {
      if (!offset || (*it)->createTime() < offset->createTime()) page.push_back(*it);
    }
    return KWChatFetchResult(page, std::nullopt);
  }
  rx::Signal<uint64_t> fetchToCoreDataBeforeOffsetMessage(const MessageVMPtr&, uint64_t) override {
    ++serverPageRequests;
    return serverPage ? *serverPage : rx::Signal<uint64_t>::just(0);
  }
  std::optional<rx::Signal<rx::Unit>> onTCPLogin() override { return tcpLogin.signal(); }

  rx::Subject<MessageVMList> received;
  rx::Subject<KWMessageUpdateInfo> updated;
  rx::Subject<std::vector<KWMessageObjectID>> deleted;
  rx::Subject<std::vector<uint64_t>> users;
  rx::Subject<rx::Unit> buddies;
  MessageVMPtr latest;
  MessageVMList stored;  // oldest first
  std::optional<rx::Signal<uint64_t>> serverPage;
  rx::Subject<rx::Unit> tcpLogin;
  int storeReads = 0;
  int serverPageRequests = 0;
};

// The message list's ports as a test sets them: the users it added, the
// pictures it holds by cache type and address (a download goes to the image
// download library), no emoticon pictures, the store's message updates it
// sends, and its scripted source.
class KWTestMessageList final : public KWChatUsers,
                                public KWMessagePictures,
                                public KWMessageEmoticons,
                                public KWMessageUpdates,
                                public KWMessageListSources {
 public:
  KWTestMessageList(const std::map<uint64_t, std::shared_ptr<KWUserVM>>& users,
                    rx::Subject<std::vector<KWMessageObjectID>>& updates)
      : users_(users), updates_(updates) {}

  std::shared_ptr<KWUserVM> userVMForUserID(uint64_t id) const override {
    if (auto late = storedOnSecondLook.find(id); late != storedOnSecondLook.end())
      return ++looks_[id] > 1 ? late->second : nullptr;
    auto it = users_.find(id);
    return it == users_.end() ? nullptr : it->second;
  }
  std::shared_ptr<platform::ui::Image> cachedImageOfType(int type, const std::string& url) const override {
    auto it = held.find({type, url});
    return it == held.end() ? nullptr : it->second;
  }
  void loadImage(const std::string& url, Done done) const override { kwLoadTestImage(url, std::move(done)); }
  std::optional<platform::URL> emoticonURL(const std::string&) const override { return std::nullopt; }
  std::shared_ptr<KWEmoticonManager> emoticonManager() const override { return nullptr; }
  platform::Subscription observeUpdatedMessages(Apply apply) const override {
    return updates_.signal().subscribeNext(std::move(apply));
  }
  std::shared_ptr<KWMessageListSource> makeSource() const override { return source; }

  // By cache type (1 thumbnail, 2 the picture prepared for transfer) and address.
  std::map<std::pair<int, std::string>, std::shared_ptr<platform::ui::Image>> held;
  std::shared_ptr<KWMessageListSource> source;
  // Users the store's reading side sees only from their second look on (a
  // commit not yet heard of).
  std::map<uint64_t, std::shared_ptr<KWUserVM>> storedOnSecondLook;

 private:
  mutable std::map<uint64_t, int> looks_;
  const std::map<uint64_t, std::shared_ptr<KWUserVM>>& users_;
  rx::Subject<std::vector<KWMessageObjectID>>& updates_;
};

class KWMessageListTest : public MoxStoreTest {
 protected:
  static constexpr uint64_t kMe = kUser;
  static constexpr uint64_t kBob = 2001;
  static constexpr uint64_t kCarol = 2002;

  void SetUp() override {
    MoxStoreTest::SetUp();
    ui_.emplace(tempDir());
    addUser(kMe, "Me", false);
    addUser(kBob, "Bob", true);
    addUser(kCarol, "Carol", true);
    list_ = std::make_shared<KWTestMessageList>(users_, messageUpdates_);
    listPorts_->provide<KWMessageTextContext>(std::make_shared<KWListTexts>());
    listPorts_->provide<KWChatUsers>(list_);
    listPorts_->provide<KWMessagePictures>(list_);
    listPorts_->provide<KWMessageEmoticons>(list_);
    listPorts_->provide<KWMessageUpdates>(list_);
    listPorts_->provide<KWMessageListSources>(list_);
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
    table_ = std::make_shared<platform::ui::TableView>(platform::ui::Rect{0, 0, 375, 667},
                                                       platform::ui::TableViewStyle::Plain);
    window_->addSubview(table_);
    source_ = std::make_shared<KWScriptedListSource>();
  }
  void TearDown() override {
    driver_.reset();
    nav_.reset();
    table_.reset();
    window_.reset();
    runUntilIdle();
    ui_.reset();
    MoxStoreTest::TearDown();
  }

  std::shared_ptr<KWUserVM> addUser(uint64_t id, const std::string& name, bool buddy) {
    auto user = std::make_shared<KWUserVM>();
    user->userId = id;
    user->nickname = name;
    user->isBuddy = buddy;
    user->setServices(viewModelServices_);
    users_[id] = user;
    return user;
  }

  static platform::WallTime at(int hour, int minute, int second, int day = 18) {
    using namespace std::chrono;
    // 2026-12-<day> in UTC.
    return platform::WallTime(sys_days(year(2026) / December / day) + hours(hour) + minutes(minute) +
                              seconds(second));
  }
  static KWMessageElement text(const std::string& s) {
    return KWMessageElement::richText({KWRichTextRun::plain(s)});
  }

  struct Msg {
    uint64_t serverID = 0;
    uint64_t seq = 0;
    uint64_t from = kBob;
    platform::WallTime time = at(10, 0, 0);
    std::vector<KWMessageElement> elements = {text("hi")};
    int16_t status = 0;
    int32_t flag = 0;
    KWChatObjectID chat = KWChatObjectID(kBob, 1);
  };
  // The stored row of a message changed in place, as the engine's cache does.
  void restate(KWMessageVM& vm, int16_t status) {
    onPrivate([&](platform::store::ObjectContext& ctx) {
      MoxMessage row(ctx.insertNewObject(MoxMessage::kEntityName));
      row.setChatIDValue(static_cast<int64_t>(vm.messageID().chatID().chatID()));
      row.setChatTypeValue(static_cast<int32_t>(vm.messageID().chatID().chatType()));
      row.setMessageIDValue(static_cast<int64_t>(vm.messageID().messageID()));
      row.setSeqIDValue(static_cast<int64_t>(vm.seqID()));
      row.setFromUserIDValue(static_cast<int64_t>(vm.fromUserID()));
      row.setStatusValue(status);
      row.setMessageValue(kwArchiveElements(vm.elements()));
      vm.updateWithMessage(row);
    });
  }
  std::shared_ptr<KWMessageVM> msg(const Msg& m) {
    std::shared_ptr<KWMessageVM> vm;
    onPrivate([&](platform::store::ObjectContext& ctx) {
      MoxMessage row(ctx.insertNewObject(MoxMessage::kEntityName));
      row.setChatIDValue(static_cast<int64_t>(m.chat.chatID()));
      row.setChatTypeValue(static_cast<int32_t>(m.chat.chatType()));
      row.setMessageIDValue(static_cast<int64_t>(m.serverID));
      row.setSeqIDValue(static_cast<int64_t>(m.seq));
      row.setFromUserIDValue(static_cast<int64_t>(m.from));
      row.setCreateTimeValue(m.time);
      row.setMessageTypeValue(1);
      row.setStatusValue(m.status);
      row.setFlagValue(m.flag);
      row.setMessageValue(kwArchiveElements(m.elements));
      vm = std::make_shared<KWMessageVM>(row);
    });
    return vm;
  }
  std::shared_ptr<KWChatVM> chatVM(KWChatObjectID id, int32_t flag = 0) {
    std::shared_ptr<KWChatVM> vm;
    onPrivate([&](platform::store::ObjectContext& ctx) {
      MoxChat row(ctx.insertNewObject(MoxChat::kEntityName));
      row.setChatIDValue(static_cast<int64_t>(id.chatID()));
      row.setChatTypeValue(static_cast<int32_t>(id.chatType()));
      row.setFlagValue(flag);
      vm = std::make_shared<KWChatVM>(row);
    });
    return vm;
  }
  std::shared_ptr<KWChatVM> buddyChat(uint64_t partner = kBob, int32_t flag = 0) {
    return chatVM(KWChatObjectID(partner, 1), flag);
  }

  // Lays the table out (cells made, heights asked).
  void layOut() {
    table_->setNeedsLayout();
    table_->layoutIfNeeded();
  }

  // A screen's test: the list's own bare table leaves the window (it would
  // lie over the screen and take its taps) and `root` becomes the root of
  // the window's navigation, driven by `driver_`.
  void showInNavigation(std::shared_ptr<platform::ui::ViewController> root) {
    table_->removeFromSuperview();
    nav_ = std::make_shared<platform::ui::NavigationController>(std::move(root));
    window_->setRootViewController(nav_);
    driver_ = std::make_unique<platform::ui::InputDriver>(window_);
  }

  std::shared_ptr<platform::ui::Window> window_;
  std::shared_ptr<platform::ui::TableView> table_;
  std::shared_ptr<platform::ui::NavigationController> nav_;
  std::unique_ptr<platform::ui::InputDriver> driver_;
  std::shared_ptr<KWScriptedListSource> source_;
  std::map<uint64_t, std::shared_ptr<KWUserVM>> users_;
  // What the users made by addUser read (none: they answer empty).
  std::shared_ptr<const KWViewModelServices> viewModelServices_;
  // The store's message updates as the status views follow them.
  rx::Subject<std::vector<KWMessageObjectID>> messageUpdates_;
  // The list's ports (a test may add one, the games, before it makes a
  // list) and the context the lists and screens of a test read them from.
  std::shared_ptr<KWTestMessageList> list_;
  std::shared_ptr<KWPorts> listPorts_ = std::make_shared<KWPorts>();
  KWScreenContext listContext_{{}, listPorts_};

 private:
  std::optional<UITestEnvironment> ui_;
};

}  // namespace tolvan::testing
