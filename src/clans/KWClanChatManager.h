#pragma once
// The session's manager of clan chats. Clan messages travel over the
// messenger (notify 504, the latest of each chat by 4347 after 4346, sends
// by 505) but stay out of the messenger store: per chat the manager keeps a
// view model (latest message, read mark, hidden flag) in the user's chat
// archive and the newest 20 messages in a first-batch file, and fetches
// older ones from the clan message history server with the IM token (511).
// Unread clan chats of listed clans count for the chat red dot. Main loop
// only; its five subjects send there, the manager's own reactions first.
//
// Its files: KWClanChatManager.cpp (life cycle, notifies, chats, read marks,
// first batches), KWClanChatManagerSending.cpp, KWClanChatHistory.cpp.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "chat/KWClanChatForwarding.h"
#include "chat/KWClanRecords.h"
#include "clans/KWClanMessageReader.h"
#include "hub/KWManager.h"
#include "media/model/KWMediaShare.h"
#include "platform/ui/Forward.h"
#include "protocol/body/KWMessageElement.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace tolvan {

class KWClanChatVM;
class KWMessageVM;
struct KWGameShareItem;
class MoxDataClanChatListNotifyRequest;
class MoxDataClanMessageNotifyRequest;
class MoxDataIMMessageInfo;
class MoxTCPPacket;

// What kind of image message a picture on its way belongs to: a plain image
// (0) or the picture of an app message (1).
struct KWClanChatImageTypeMessage {
  uint8_t messageType = 0;
  std::string cacheURL;  // the image cache's key of the picture
  KWAppInfo appMessage;  // kind 1 only
};

class KWClanChatManager : public KWManager, public KWClanChatForwarding {
 public:
  using ChatPtr = std::shared_ptr<KWClanChatVM>;
  using MessagePtr = std::shared_ptr<KWMessageVM>;
  using MessageList = std::vector<MessagePtr>;
  static constexpr size_t kFirstBatchSize = 20;
  static constexpr auto kIMTokenLifetime = std::chrono::seconds(1200);

  // What the layers above give it: the message reader's services (runs,
  // emoticon kinds, URLs, the prefetcher).
  struct Hooks {
    KWClanMessageReader::Services reader;
  };

  explicit KWClanChatManager(KWClientStream& stream);
  ~KWClanChatManager() override;
  // Hears its notifies and its own signals (see KWManager::make).
  void start() override;
  void setHooks(Hooks hooks);
  const KWClanMessageReader& reader() const { return *reader_; }

  void streamDidLoadAllManagers() override;
  static std::string clanSessionStoragePath();
  static std::string clanMessageStoragePath();

  // --- chats ----------------------------------------------------------------
  void saveClanChat();
  void setClanChatList(const std::vector<ChatPtr>& chats);
  void updateClanChat(const ChatPtr& chat);
  // Drops the chats of clans no longer listed (their first batches stay).
  void pruneClanChats();
  // Chats of listed clans that are not hidden; no defined order.
  std::vector<ChatPtr> clanChatArr() const override;
  ChatPtr clanChatVMForChatID(const KWChatObjectID& chat) const;
  ChatPtr getOrCreateClanChatVMForChatID(const KWChatObjectID& chat) override;
  const std::unordered_map<KWChatObjectID, ChatPtr>& clanChatDict() const { return clanChatDict_; }
  const std::optional<KWChatObjectID>& activeChatID() const { return activeChatID_; }
  void fetchClanChatList();
  rx::Signal<rx::Unit> requestFetchClanChatList();

  // --- KWClanChatForwarding -------------------------------------------------
  void sendTextMessage(const std::string& text, const KWChatObjectID& chat) override;
  void sendMessageElement(const KWMessageElement& element, const KWChatObjectID& chat) override;
  void resendMessage(const MessagePtr& message) override;
  void removeMessage(const MessagePtr& message) override;
  void chatBecomesActive(const KWChatObjectID& chat) override;
  void chatBecomesInactive() override;
  void updateAllToLatest() override;
  void updateToLatestForChat(const KWChatObjectID& chat) override;
  void updateToLatestReadToMessage(const KWMessageObjectID& id) override;
  void removeChatFromChatList(const KWChatObjectID& chat) override;
  void unhideChatIfNeeded(const KWChatObjectID& chat) override;
  // Chats of listed clans, not open, not hidden, whose latest message is
  // newer than the read mark.
  size_t unreadChatCount() const override;

  // --- first batches --------------------------------------------------------
  std::filesystem::path cachePathForChatID(const KWChatObjectID& chat) const;
  MessageList fetchFirstBatchFromMemory(const KWChatObjectID& chat) const;
  void saveFirstBatch(const MessageList& messages, const KWChatObjectID& chat);

  // --- sending (KWClanChatManagerSending.cpp) -------------------------------
  uint16_t currentSeqID() const { return currentSeqID_; }
  void setCurrentSeqID(uint16_t value) { currentSeqID_ = value; }
  // Counter (advanced) in bits 16-31, a random byte in bits 0-7.
  uint32_t generateSeqID();
  KWClanMessageBuilder createSendMessageBuilderForChat(const KWChatObjectID& chat);
  // Sends command 505; a failure (or a message that has no send form)
  // marks the message failed.
  rx::Signal<std::shared_ptr<MoxTCPPacket>> requestSendMessage(const MessagePtr& message);
  // A pending picture's upload first, else the send itself.
  void uploadThenSend(const MessagePtr& message);

  // --- pictures and game shares (KWClanChatManagerImages.cpp) ----------------
  // The image cache, uploads and the download cache (the assembly's).
  void setMediaShare(std::shared_ptr<KWMediaShare> media) { media_ = std::move(media); }
  // Cached, announced with the local picture, uploaded, then sent; a failed
  // upload keeps the picture for a resend and marks the message failed.
  void sendImage(std::shared_ptr<platform::ui::Image> image, const KWChatObjectID& chat) override;
  rx::Signal<rx::Unit> createCacheImageMessage(const KWImageCacheResult& cached, const KWChatObjectID& chat,
                                               KWClanChatImageTypeMessage image);
  rx::Signal<rx::Unit> uploadCacheImageResult(std::optional<KWImageCacheResult> cached,
                                              const MessagePtr& message, KWClanChatImageTypeMessage image);
  // A game share as an app message (with its picture uploaded first); a
  // link share goes with the preview the item has, or the link alone.
  rx::Signal<rx::Unit> shareGameItem(const KWGameShareItem& item, const KWChatObjectID& chat) override;

  // --- history (KWClanChatHistory.cpp) --------------------------------------
  // Up to 20 messages before the start (a message id, 0 for none, and its
  // date) and after the end (0 and no date: none), oldest first (the
  // server's newest-first reply walked backwards); fails at once without a
  // start date or chat.
  rx::Signal<MessageList> fetchWithStartID(uint64_t startID, std::optional<platform::WallTime> startDate,
                                           std::optional<platform::WallTime> endDate, uint64_t endID,
                                           std::optional<KWChatObjectID> chat);
  rx::Signal<std::string> geIMToken();
  rx::Signal<std::string> requestIMToken();
  // The history server of the environment in use (a setting of the host table).
  std::string historyServerURLForCurrentEnv() const;
  MessagePtr digestMessageJSON(const nlohmann::json& record, uint32_t day, const KWChatObjectID& chat) const;
  // One history record, read and Base64-decoded (on any thread).
  struct HistoryRecord {
    uint64_t recordNumber = 0;
    uint32_t createTime = 0;
    uint64_t fromUserID = 0;
    std::optional<platform::Bytes> text, attachment;
  };
  // The newest kHistoryRecordCap records of a reply, newest first (tables and
  // their records walked from the last); absent when the reply is not an
  // object with "Tables". A record without a whole "I" or "T" is skipped.
  static constexpr size_t kHistoryRecordCap = 20;
  static std::optional<std::vector<HistoryRecord>> readHistoryReply(const nlohmann::json& reply);
  static std::optional<HistoryRecord> readHistoryRecord(const nlohmann::json& record);
  MessagePtr messageOfHistoryRecord(const HistoryRecord& record, const KWChatObjectID& chat) const;
  static uint32_t messageIDTimestampFromDate(platform::WallTime date);
  static uint64_t toMessageID(uint64_t messageID, platform::WallTime date);
  // The history request's query ("Did", "Table", "EndTable", "Uid", "BeginId",
  // "Token", "EndId", "MinLen", "MaxLen").
  static nlohmann::json historyParams(const KWChatObjectID& chat, uint64_t startMsgID,
                                      platform::WallTime startDate, uint64_t endMsgID,
                                      std::optional<platform::WallTime> endDate, uint64_t userID,
                                      const std::optional<std::string>& imToken);
  const std::optional<std::string>& imToken() const { return imToken_; }
  void setImToken(std::optional<std::string> token) { imToken_ = std::move(token); }

  // --- subjects --------------------------------------------------------------
  rx::Signal<MessagePtr> didReceiveNewClanMessage() const override {
    return didReceiveNewClanMessage_.signal();
  }
  rx::Signal<std::vector<KWMessageObjectID>> didDeleteMessages() const { return didDeleteMessages_.signal(); }
  rx::Signal<KWClanMessageSendStatusBuilder> didUpdateMessageStatus() const {
    return didUpdateMessageStatus_.signal();
  }
  rx::Signal<KWChatObjectID> didUpdateLatestMessage() const override {
    return didUpdateLatestMessage_.signal();
  }
  rx::Signal<rx::Unit> didUpdateChatList() const override { return didUpdateChatList_.signal(); }

 private:
  void registerForNotify();
  void didReceiveClanMessageNotify(const MoxDataClanMessageNotifyRequest& notify);
  void didReceiveClanChatListNotify(const MoxDataClanChatListNotifyRequest& notify);
  MessagePtr messageOfInfo(const MoxDataIMMessageInfo& info) const;
  void refreshSender(uint64_t userID);
  void didReceive(const MessagePtr& message);
  void markFailed(const KWMessageObjectID& id);
  void sendNew(KWClanMessageBuilder builder);
  // The picture a failed message still has to upload, if any.
  std::optional<KWClanChatImageTypeMessage> pendingUpload(const KWMessageVM& message) const;
  bool isListed(const KWChatObjectID& chat) const;

  std::unordered_map<KWChatObjectID, ChatPtr> clanChatDict_;
  std::set<std::filesystem::path> inMemoryChatPath_;
  uint16_t currentSeqID_ = 0;
  std::optional<std::string> imToken_;
  std::optional<KWChatObjectID> activeChatID_;
  std::unique_ptr<KWClanMessageReader> reader_;
  std::shared_ptr<KWMediaShare> media_;
  rx::Subject<MessagePtr> didReceiveNewClanMessage_;
  rx::Subject<std::vector<KWMessageObjectID>> didDeleteMessages_;
  rx::Subject<KWClanMessageSendStatusBuilder> didUpdateMessageStatus_;
  rx::Subject<KWChatObjectID> didUpdateLatestMessage_;
  rx::Subject<rx::Unit> didUpdateChatList_;
};

}  // namespace tolvan
