#pragma once
// The table datasource of one chat's messages: the messages on screen in
// order, filed into time sections (a section holds the messages of up to 60
// seconds after its start minute) under day headers, one row per message
// element; older pages of 20 read from the store and then the server; kept
// current from the chat engine's new, updated and deleted messages (a gap
// in the server's ids is the engine's to fill: what it fetches arrives as
// new messages) and from changes of the users the rows
// show; and the list's scrolling rules. Main loop only.
//
// A screen makes it with create(), keeps it while it shows the chat (a new
// chat gets a new datasource), and forwards the table's scroll events (the
// datasource is the table's delegate, so that happens by itself).

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "chat/KWChatIdentifiers.h"
#include "chat/screens/KWMessageDatasourceElementBase.h"
#include "chat/screens/KWMessageProtocol.h"
#include "chat/screens/KWMessageSection.h"
#include "platform/foundation/Lifetime.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "store/KWMessageObjectID.h"
#include "ui/elements/RZElementsDatasource.h"
#include "webapi/KWRequestRetryConfig.h"
#include "webapi/KWRequestRetryHelper.h"

namespace tolvan {

class KWChatVM;
class KWMessageListSource;
class KWMessageVM;
class KWOverrideNextResponderProtocol;
class KWUserVM;
class KWMessageBaseDatasource;

class KWMessageBaseDatasourceDelegate {
 public:
  virtual ~KWMessageBaseDatasourceDelegate() = default;
  virtual void showMessagePreviewForMessageElement(const KWMessageElementVM&) {}
  virtual void messageBaseDatasourceHideMessagePreview(KWMessageBaseDatasource&) {}
  virtual void messageBaseDatasourceShowHud(KWMessageBaseDatasource&) {}
  virtual void messageBaseDatasourceShowSuccessHud(KWMessageBaseDatasource&) {}
  virtual void messageBaseDatasourceShowFailureHud(KWMessageBaseDatasource&) {}
  virtual void messageBaseDatasourceHideHud(KWMessageBaseDatasource&) {}
};

class KWMessageBaseDatasource : public RZElementsDatasource,
                                public KWMessageDatasourceElementBaseDelegate,
                                public KWRequestRetryConfigTCPLoginDelegate,
                                public KWRequestRetryHelperDelegate {
 public:
  using MessageVMPtr = std::shared_ptr<KWMessageVM>;
  using MessageVMList = std::vector<MessageVMPtr>;
  using SectionPtr = std::shared_ptr<KWMessageSection>;
  static constexpr int64_t kNotFound = -1;
  static constexpr uint64_t kPageSize = 20;
  static constexpr const char* kLoadingSectionKey = "kKWMessageLoadingSectionKey";

  static std::shared_ptr<KWMessageBaseDatasource> create(
      const std::shared_ptr<platform::ui::TableView>& tableView, std::shared_ptr<KWChatVM> chat,
      std::shared_ptr<KWMessageListSource> source, KWScreenContext context,
      std::weak_ptr<KWOverrideNextResponderProtocol> responder = {});
  // `context`: that of the list's screen (its hub's ports), which every row
  // it makes reads.
  explicit KWMessageBaseDatasource(KWScreenContext context);
  ~KWMessageBaseDatasource() override;

  const KWScreenContext& listContext() const { return listContext_; }

  const std::shared_ptr<KWChatVM>& chat() const { return chat_; }
  const MessageVMList& messages() const { return messages_; }
  const MessageVMPtr& latestVerifiedMessageInDatasource() const { return latestVerified_; }
  void setMessageBaseDelegate(std::weak_ptr<KWMessageBaseDatasourceDelegate> d) {
    baseDelegate_ = std::move(d);
  }
  uint32_t scrollState() const { return scrollState_; }
  bool hasMoreMessages() const { return hasMoreMessages_; }
  const platform::Lifetime& lifetime() const { return lifetime_; }

  // The server requests retry after the next messenger login of the same user.
  uint64_t currentUserIDForRequestRetryConfigTCPLogin() override;
  std::optional<rx::Signal<rx::Unit>> onTCPLoginForRequestRetryHelper() override;

  // --- List changes (indexes into messages(); kNotFound for none) ---
  bool appendNewMessages(const MessageVMList& messages);
  void prependEarlierMessages(const MessageVMList& messages);
  void rearrangeMessages(const MessageVMList& messages);
  int64_t insertMessageAround(const MessageVMPtr& message, int64_t hint);
  int64_t insertMessageIntoSection(const MessageVMPtr& message, const SectionPtr& section);
  SectionPtr createMessageSectionForMessage(const MessageVMPtr& message);
  int64_t removeMessage(const KWMessageObjectID& id);
  // A pending message is known by its sequence id, which is only unique per
  // sender: both must match, so another sender's message stays.
  int64_t removeMessageWithSeq(uint64_t seqID, uint64_t fromUserID);
  void removeMessageAtIndex(int64_t index);
  std::vector<SectionPtr> splitMessagesIntoSections(const MessageVMList& messages);
  const std::vector<SectionPtr>& sectionList();
  void clearSectionList() { sectionList_.reset(); }
  SectionPtr loadingSection();

  // --- Loading ---
  void fetchFirstMessageBatch();
  // The user reached the top of the list (a deceleration that ends there, a
  // tap on the status bar): the next older page.
  virtual void fetchMoreMessagesIfNeeded();
  std::optional<rx::Signal<uint64_t>> fetchMoreMessagesFromDBAndServerIfNeeded();
  void fetchAgainAfterServerPage();

  // --- Display ---
  void buildElements() override;
  void refreshWithScrollBottomAnimated(bool animated);
  void refreshWithLoadingOffset();
  void refreshAndScrollWithOffsetTopElem(const std::shared_ptr<RZElement>& topElement);
  bool shouldScrollToBottom() const;
  void scrollToBottom(bool animated);
  std::optional<platform::ui::IndexPath> indexPathOfMessage(const std::shared_ptr<RZElement>& element) const;
  double contentOffsetDiffForIndexPathAtTop(const platform::ui::IndexPath& ip);
  SectionPtr firstVisibleMainMsgSection() const;
  // Whether the section's header floats over rows: the list is scrolled past
  // the header's own place.
  bool headerFloats(const SectionPtr& section) const;
  const SectionPtr& hiddenHeaderSection() const { return hiddenHeaderSection_; }
  void showFirstSectionHeader();
  void hideFirstSectionHeader();

  void scrollViewWillBeginDragging(platform::ui::ScrollView&) override;
  void scrollViewDidEndDragging(platform::ui::ScrollView&, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(platform::ui::ScrollView&) override;
  void scrollViewDidEndScrollingAnimation(platform::ui::ScrollView&) override;
  void scrollViewDidScrollToTop(platform::ui::ScrollView&) override;

  // --- Rows ---
  virtual std::shared_ptr<KWMessageDatasourceElementBase> datasourceElementForMessageElement(
      const KWMessageElementVM& element);
  void messageDatasourceElementBaseRequiresReloadTableView(KWMessageDatasourceElementBase&) override;
  void fetchAndAddUsersToUpdateWatchList(const std::vector<uint64_t>& userIDs);
  void addUsersToUpdateWatchList(const std::vector<std::shared_ptr<KWUserVM>>& users);
  // Users a row names but the store does not know yet: their arrival
  // rebuilds the rows, as a change of a shown user does.
  void watchUsersNotYetKnown(const std::vector<uint64_t>& userIDs);
  // A user a row was made without. The main context reads the file as the
  // writer commits it and hears of the commit a moment later, so a record
  // can land after the row looked with its news still to come: the user is
  // watched first and the store asked again after. True when the store has
  // the record now (make the row again); else its news rebuilds the rows.
  bool watchUserTheRowMissed(uint64_t userID);
  bool isWatchingUser(uint64_t userID) const { return watchedUsers_.count(userID) != 0; }
  // The rows made for a message (empty when it has none).
  std::vector<std::shared_ptr<KWMessageDatasourceElementBase>> rowsOfMessage(
      const MessageVMPtr& message) const;
  SectionPtr sectionOfMessage(const MessageVMPtr& message) const;

  // --- For the screen ---
  // The screen is about to stop showing the list (it disappears or takes
  // another chat).
  virtual void listWillDisappear() {}
  // The chat's pictures for the full-screen viewer when the list itself
  // holds them (chats kept outside the store); none: the engine's.
  virtual std::optional<std::vector<std::shared_ptr<KWMessageElementVM>>> imageMessageVMArr() const {
    return std::nullopt;
  }

  // --- Engine signals (public for the screen's tests) ---
  void didReceiveNewMessages(const MessageVMList& messages);
  void didDeleteMessages(const std::vector<KWMessageObjectID>& ids);
  void didUpdateMessages(const KWMessageUpdateInfo& info);
  void didUpdateUsers(const std::vector<uint64_t>& userIDs);

 protected:
  void setUpDatasource(const std::shared_ptr<platform::ui::TableView>& tableView,
                       std::shared_ptr<KWChatVM> chat, std::shared_ptr<KWMessageListSource> source,
                       std::weak_ptr<KWOverrideNextResponderProtocol> responder);
  // The table, the chat and the rows' responder alone: for lists that load
  // their messages from elsewhere than the store.
  void setUpList(const std::shared_ptr<platform::ui::TableView>& tableView, std::shared_ptr<KWChatVM> chat,
                 std::weak_ptr<KWOverrideNextResponderProtocol> responder);
  void setHasMoreMessages(bool more) { hasMoreMessages_ = more; }
  // Shows what an arrival placed: `byOther` (not the user's own) scrolls
  // only a list at its bottom and otherwise asks for the preview of
  // `previewed` (the last message when none); the user's own always brings
  // the list to the bottom.
  void followArrival(bool byOther, const MessageVMPtr& previewed = nullptr);
  bool isInMessages(const MessageVMPtr& message) const;
  // The root's sections before the subclass adds its own.
  std::vector<std::shared_ptr<RZSectionElement>> baseSections();
  const std::shared_ptr<KWMessageListSource>& source() const { return source_; }
  std::map<std::string, SectionPtr>& sectionDict() { return sectionDict_; }
  std::shared_ptr<KWMessageBaseDatasourceDelegate> messageBaseDelegate() const {
    return baseDelegate_.lock();
  }

 private:
  KWScreenContext listContext_;
  struct Entry {
    SectionPtr section;
    std::vector<std::shared_ptr<KWMessageDatasourceElementBase>> rows;
  };
  struct WatchedUser {
    std::optional<std::vector<uint8_t>> avatarID;
    std::string displayName;
  };

  int64_t indexOfMessage(const KWMessageVM* message) const;
  int64_t indexOfFirstRowMessage(const SectionPtr& section) const;
  std::vector<std::shared_ptr<KWMessageDatasourceElementBase>> makeRows(const MessageVMPtr& message);
  void noteLatestVerified(const MessageVMPtr& message);
  void subscribeToSource();
  // Runs the request the producer makes through a retry helper with the
  // TCP-login configuration; the helper ends with this datasource.
  void runWithRetry(std::function<std::optional<rx::Signal<std::any>>()> producer,
                    std::function<void(const std::any&)> onValue);

  std::shared_ptr<KWChatVM> chat_;
  std::shared_ptr<KWMessageListSource> source_;
  MessageVMList messages_;
  std::optional<std::vector<SectionPtr>> sectionList_;
  std::map<std::string, SectionPtr> sectionDict_;
  std::unordered_map<const KWMessageVM*, Entry> entries_;
  MessageVMPtr latestVerified_;
  SectionPtr hiddenHeaderSection_;
  std::unordered_map<uint64_t, WatchedUser> watchedUsers_;
  std::weak_ptr<KWMessageBaseDatasourceDelegate> baseDelegate_;
  std::weak_ptr<KWOverrideNextResponderProtocol> responder_;
  uint32_t scrollState_ = 0;
  bool hasMoreMessages_ = false;
  platform::ScheduledTask scrollToTopFetch_;
  rx::Subject<rx::Unit> released_;
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
