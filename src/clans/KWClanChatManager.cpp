/*
 * Keeps the session's clan chats in step with three sources: server notifies, the user's chat
 * archive and one first-batch file per chat. A message notify becomes a view model and goes out on
 * didReceiveNewClanMessage_, where didReceive files it in the batch before the notify handler
 * moves the chat's latest message on. A chat list notify moves only the latest message, and
 * didReceive later notices the gap that leaves in the batch. While a chat is open, activeChatID_
 * keeps these reactions away from its batch, because its screen holds the list and hands it over
 * through saveFirstBatch. start must run before others subscribe, and streamDidLoadAllManagers
 * reads the archive before it asks the server for the list.
 */
#include "clans/KWClanChatManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "chat/KWChatIdentifiers.h"
#include "chat/KWChatManager.h"
#include "chat/KWClanChatVM.h"
#include "chat/KWMessageVM.h"
#include "clans/KWClanManager.h"
#include "clans/KWClanMessageArchive.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "net/MoxNetworkPacket.h"
#include "net/MoxPacketRouter.h"
#include "net/MoxRequest.h"
#include "net/MoxTCPClient.h"
#include "platform/foundation/WeakSelf.h"
#include "protocol/MoxDataClanChatListNotifyRequest.h"
#include "protocol/MoxDataClanMessageNotifyRequest.h"
#include "protocol/MoxDataIMMessageInfo.h"
#include "store/KWUserManager.h"
#include "util/KWFileManager.h"

namespace tolvan {

namespace {

constexpr uint32_t kCmdClanMessageNotify = 504;
constexpr uint32_t kCmdClanChatListGet = 4346;
constexpr uint32_t kCmdClanChatListNotify = 4347;

platform::Bytes bytesOfJSON(const nlohmann::json& doc) {
  const std::string text = doc.dump();
  return platform::Bytes(text.begin(), text.end());
}

// Missing and empty data give null, and broken JSON gives a discarded value instead of an
// exception. is_array() is false for all three, so that one check is enough for the callers.
nlohmann::json jsonOfBytes(const std::optional<platform::Bytes>& data) {
  if (!data || data->empty()) return nullptr;
  return nlohmann::json::parse(data->begin(), data->end(), nullptr, false);
}

// A missing message counts as id 0, so a chat without a latest message can't be newer than its
// read mark.
uint64_t messageIDOf(const KWClanChatManager::MessagePtr& m) {
  return m ? m->messageID().messageID() : 0;
}

}  // namespace

KWClanChatManager::KWClanChatManager(KWClientStream& stream)
    : KWManager(stream, "KWClanChatManager"), reader_(std::make_unique<KWClanMessageReader>()) {}

void KWClanChatManager::start() {
  // Made before any other subscriber's (the maker starts the manager before
  // anyone can reach it), these end with the session.
  registerForNotify();
  auto weak = platform::weakSelf(this);
  // Bubbles made on this device are announced on the same subject as received messages, so
  // didReceive files both kinds.
  didReceiveNewClanMessage_.signal().subscribe(sessionLifetime(),
                                               platform::bindWeak(this, &KWClanChatManager::didReceive));
  // A withdrawn bubble (a send the server's copy replaced, a resend, a
  // removal) leaves the chat's first batch too.
  didDeleteMessages_.signal().subscribe(sessionLifetime(), [weak](const std::vector<KWMessageObjectID>& ids) {
    auto self = weak.lock();
    if (!self || ids.empty()) return;
    // The first id names the chat for the whole list, so a sender must not mix chats in one
    // deletion.
    const KWChatObjectID chat = ids.front().chatID();
    if (self->activeChatID_ == chat) return;
    auto batch = self->fetchFirstBatchFromMemory(chat);
    const size_t before = batch.size();
    std::erase_if(batch, [&](const MessagePtr& m) {
      return std::find(ids.begin(), ids.end(), m->messageID()) != ids.end();
    });
    // An unchanged size means that no id matched, which spares a file write and a needless
    // didUpdateLatestMessage_.
    if (batch.size() != before) self->saveFirstBatch(batch, chat);
  });
  // The open chat is left out of unreadChatCount, so its new messages can't change the red dot and
  // need no recount.
  didUpdateLatestMessage_.signal().subscribe(sessionLifetime(), [weak](const KWChatObjectID& chat) {
    auto self = weak.lock();
    if (!self || self->activeChatID_ == chat) return;
    if (auto chats = self->stream().manager<KWChatManager>()) chats->updateGlobalChatRedDot();
  });
}

KWClanChatManager::~KWClanChatManager() {
  // The first batches this object wrote belong to its session only.
  if (auto files = stream().managerFile())
    for (const auto& path : inMemoryChatPath_) files->deleteFullPath(path);
  didReceiveNewClanMessage_.sendCompleted();
  didDeleteMessages_.sendCompleted();
  didUpdateMessageStatus_.sendCompleted();
  didUpdateLatestMessage_.sendCompleted();
  didUpdateChatList_.sendCompleted();
}

// Replaces the reader whole. A reference taken earlier from reader() dangles after this call, so
// fetch it anew.
void KWClanChatManager::setHooks(Hooks hooks) {
  reader_ = std::make_unique<KWClanMessageReader>(std::move(hooks.reader));
}

// The test server has its own name, so that its chats and the live ones don't overwrite each
// other.
std::string KWClanChatManager::clanSessionStoragePath() {
  return imServerUseTest() ? "com.quorvalen.tolvan.clansession.v1.dev"
                           : "com.quorvalen.tolvan.clansession.v1";
}

std::string KWClanChatManager::clanMessageStoragePath() {
  return imServerUseTest() ? "com.quorvalen.tolvan.clanmessage.v1.dev"
                           : "com.quorvalen.tolvan.clanmessage.v1";
}

void KWClanChatManager::streamDidLoadAllManagers() {
  if (auto files = stream().managerFile()) {
    // The archive is loaded before the login state is looked at, so that the server's list meets
    // the chats already known, with their read marks. Records that can't be unarchived are
    // skipped.
    const auto doc = jsonOfBytes(files->loadFromUserDisk(clanSessionStoragePath()));
    if (doc.is_array())
      for (const auto& v : doc)
        if (auto chat = kwUnarchivedClanChat(v)) clanChatDict_[chat->chatID()] = chat;
  }
  auto weak = platform::weakSelf(this);
  if (auto login = stream().manager<KWLoginManager>()) {
    auto onState = [weak](int64_t state) {
      auto self = weak.lock();
      if (self && state == KWClientLoginStateLoggedIn) self->fetchClanChatList();
    };
    // Called once by hand for a login that was complete before this subscription. Later logins
    // come through stateChanges, and each one fetches the list again.
    onState(login->state());
    login->stateChanges().subscribe(sessionLifetime(), onState);
  }
  if (auto clans = stream().manager<KWClanManager>()) {
    clans->didUpdateClanList().subscribe(sessionLifetime(), [weak](const rx::Unit&) {
      auto self = weak.lock();
      if (!self) return;
      // Prunes before the signal, so that listeners who then read the dictionary no longer find
      // chats of clans that were left.
      self->pruneClanChats();
      self->didUpdateChatList_.sendNext(rx::Unit());
    });
  }
}

// --- chats -------------------------------------------------------------------

void KWClanChatManager::saveClanChat() {
  // Writes the whole dictionary each time, so any change to a view model that should outlast the
  // session needs a call to this afterwards.
  auto files = stream().managerFile();
  if (!files) return;
  // Starts as an array and not as null: with no chats the file must hold [], which replaces the
  // old records and still passes the is_array() check on loading.
  nlohmann::json doc = nlohmann::json::array();
  for (const auto& [id, chat] : clanChatDict_) doc.push_back(kwArchivedClanChat(*chat));
  files->writeToUserDisk(clanSessionStoragePath(), bytesOfJSON(doc));
}

// Replaces the dictionary, it doesn't merge. Null entries are skipped, and of two chats with the
// same id the later one stays.
void KWClanChatManager::setClanChatList(const std::vector<ChatPtr>& chats) {
  clanChatDict_.clear();
  for (const auto& c : chats)
    if (c) clanChatDict_[c->chatID()] = c;
  saveClanChat();
}

// Often called with the object that is already in the dictionary; the assignment then changes
// nothing and the call serves to save it.
void KWClanChatManager::updateClanChat(const ChatPtr& chat) {
  if (!chat) return;
  clanChatDict_[chat->chatID()] = chat;
  saveClanChat();
}

// A clan chat's id is its clan's id, which is what the lookup relies on. Without a clan manager
// every chat counts as unlisted and is dropped.
void KWClanChatManager::pruneClanChats() {
  auto clans = stream().manager<KWClanManager>();
  for (auto it = clanChatDict_.begin(); it != clanChatDict_.end();) {
    if (!clans || !clans->clanForClanID(it->first.chatID()))
      it = clanChatDict_.erase(it);
    else
      ++it;
  }
  saveClanChat();
}

bool KWClanChatManager::isListed(const KWChatObjectID& chat) const {
  auto clans = stream().manager<KWClanManager>();
  return clans && clans->clanForClanID(chat.chatID()) != nullptr;
}

// Filters at each call: hidden and unlisted chats remain in the dictionary and come back once the
// flag is cleared or the clan is listed again.
std::vector<KWClanChatManager::ChatPtr> KWClanChatManager::clanChatArr() const {
  std::vector<ChatPtr> out;
  for (const auto& [id, chat] : clanChatDict_)
    if (!chat->deleted() && isListed(id)) out.push_back(chat);
  return out;
}

KWClanChatManager::ChatPtr KWClanChatManager::clanChatVMForChatID(const KWChatObjectID& chat) const {
  auto it = clanChatDict_.find(chat);
  return it == clanChatDict_.end() ? nullptr : it->second;
}

// Never returns null, but a miss adds a chat and writes the archive. Use clanChatVMForChatID where
// a mere lookup must not create one.
KWClanChatManager::ChatPtr KWClanChatManager::getOrCreateClanChatVMForChatID(const KWChatObjectID& chat) {
  if (auto found = clanChatVMForChatID(chat)) return found;
  auto vm = std::make_shared<KWClanChatVM>(chat);
  updateClanChat(vm);
  return vm;
}

// Only sets a flag. The view model keeps its latest message and read mark, and the next message
// that didReceive files shows the chat again.
void KWClanChatManager::removeChatFromChatList(const KWChatObjectID& chat) {
  auto vm = clanChatVMForChatID(chat);
  if (!vm) return;
  vm->setDeleted(true);
  didUpdateChatList_.sendNext(rx::Unit());
}

void KWClanChatManager::unhideChatIfNeeded(const KWChatObjectID& chat) {
  auto vm = clanChatVMForChatID(chat);
  if (!vm) return;
  vm->setDeleted(false);
  didUpdateChatList_.sendNext(rx::Unit());
}

// The reply's content is dropped. The chats themselves arrive as a separate notify, handled by
// didReceiveClanChatListNotify.
rx::Signal<rx::Unit> KWClanChatManager::requestFetchClanChatList() {
  return MoxRequest::send(
             MoxRequest::of(*this),
             [](MoxTCPClient& c) { return c.sendEmptyBodyPacketWithCommand(kCmdClanChatListGet); })
      .mapToUnit();
}

// A failure is ignored, and the chats loaded from the archive stay as they are.
void KWClanChatManager::fetchClanChatList() {
  auto weak = platform::weakSelf(this);
  requestFetchClanChatList().take(1).subscribe(
      sessionLifetime(),
      [weak](const rx::Unit&) {
        if (auto self = weak.lock()) self->didUpdateChatList_.sendNext(rx::Unit());
      },
      [](const platform::Error&) {});
}

// --- notifies -----------------------------------------------------------------

void KWClanChatManager::registerForNotify() {
  auto router = stream().moxPacketRouter();
  if (!router) return;
  // The readers end with the session, and do nothing once the manager is gone.
  auto weak = platform::weakSelf(this);
  router->onNotify<MoxDataClanMessageNotifyRequest>(
      kCmdClanMessageNotify, sessionLifetime(),
      [weak](const std::shared_ptr<MoxDataClanMessageNotifyRequest>& notify) {
        if (auto me = weak.lock()) me->didReceiveClanMessageNotify(*notify);
      });
  router->onNotify<MoxDataClanChatListNotifyRequest>(
      kCmdClanChatListNotify, sessionLifetime(),
      [weak](const std::shared_ptr<MoxDataClanChatListNotifyRequest>& notify) {
        if (auto me = weak.lock()) me->didReceiveClanChatListNotify(*notify);
      });
}

// Callers check for a session id first, since a missing one would become chat 0. Other missing
// numbers become 0 as well, the create time is read as seconds since the epoch, and the reader
// fills in what text and attachment hold.
KWClanChatManager::MessagePtr KWClanChatManager::messageOfInfo(const MoxDataIMMessageInfo& info) const {
  KWClanMessageBuilder b;
  const KWChatObjectID chat(info.sessionId().value_or(0), KWChatTypeClan);
  b.messageID = KWMessageObjectID(chat, info.messageId().value_or(0),
                                  static_cast<uint32_t>(info.sequenceId().value_or(0)));
  b.fromUserID = info.fromUid().value_or(0);
  b.createTime = platform::WallTime(std::chrono::seconds(info.createTime().value_or(0)));
  reader_->updateWithMessageData(b, info.text(), info.attachment());
  return std::make_shared<KWMessageVM>(b);
}

// Asks for the sender's basic info on each message. The user's own id and the 0 of a missing
// sender are skipped, and a failure doesn't hold up the message.
void KWClanChatManager::refreshSender(uint64_t userID) {
  if (userID == stream().currentUserID() || userID == 0) return;
  auto users = stream().manager<KWUserManager>();
  if (!users) return;
  users->updateInfoForUserIDs(KWUserManager::InfoKind::Basic, {userID})
      .subscribe(
          sessionLifetime(), [](const rx::Unit&) {}, [](const platform::Error&) {});
}

void KWClanChatManager::didReceiveClanMessageNotify(const MoxDataClanMessageNotifyRequest& notify) {
  if (!notify.imMessage() || !notify.imMessage()->sessionId()) return;
  const auto& info = *notify.imMessage();
  auto message = messageOfInfo(info);
  refreshSender(message->fromUserID());
  // Only the user's own message can be the server's copy of a bubble this
  // device shows: another member's sequence id may well equal one of ours.
  if (message->fromUserID() == stream().currentUserID()) {
    const auto& id = message->messageID();
    // A bubble still waiting for its server copy has message id 0. A copy with message id 900 and
    // sequence id 7 therefore withdraws the bubble (0, 7), and this must happen before the copy is
    // announced or both would show.
    didDeleteMessages_.sendNext({KWMessageObjectID(id.chatID(), 0, id.seqID())});
  }
  // Must come before setLatestMsg below. didReceive compares the batch's end with the chat's
  // previous latest message; if that were already this message, the two would differ and the batch
  // would be thrown away at each notify.
  didReceiveNewClanMessage_.sendNext(message);
  // For an open chat didReceive has returned early, so the latest message is set here for both
  // cases, along with the chat's time.
  auto chat = getOrCreateClanChatVMForChatID(message->messageID().chatID());
  chat->setLatestMsg(message);
  chat->updateWithClanChatBuilder(KWClanChatBuilder{message->createTime()});
  updateClanChat(chat);
}

void KWClanChatManager::didReceiveClanChatListNotify(const MoxDataClanChatListNotifyRequest& notify) {
  if (notify.imMessages().empty()) return;
  bool changed = false;
  for (const auto& info : notify.imMessages()) {
    if (!info || !info->sessionId()) continue;
    const KWChatObjectID chatID(*info->sessionId(), KWChatTypeClan);
    auto chat = getOrCreateClanChatVMForChatID(chatID);
    const KWMessageObjectID id(chatID, info->messageId().value_or(0),
                               static_cast<uint32_t>(info->sequenceId().value_or(0)));
    // The latest message is already known, as after a repeated login, so the sender's info isn't
    // asked for again and the archive isn't written.
    if (chat->latestMsg() && chat->latestMsg()->messageID() == id) continue;
    auto message = messageOfInfo(*info);
    refreshSender(message->fromUserID());
    // Sets the latest message without touching the first batch, as messages between the two may be
    // absent here. didReceive detects the mismatch when the next message comes.
    chat->setLatestMsg(message);
    chat->updateWithClanChatBuilder(KWClanChatBuilder{message->createTime()});
    updateClanChat(chat);
    changed = true;
  }
  didUpdateChatList_.sendNext(rx::Unit());
  // What arrived while the user was away counts for the chats red dot now.
  if (changed)
    if (auto chats = stream().manager<KWChatManager>()) chats->updateGlobalChatRedDot();
}

void KWClanChatManager::didReceive(const MessagePtr& m) {
  if (!m) return;
  const KWChatObjectID chatID = m->messageID().chatID();
  if (activeChatID_ == chatID) return;
  auto chat = getOrCreateClanChatVMForChatID(chatID);
  auto batch = fetchFirstBatchFromMemory(chatID);
  // The batch is only continued if it ends at the chat's latest message. If it ends at 100 and a
  // list notify has since set 130, the arrival of 131 clears it, and it restarts with 131 alone
  // instead of showing 100 and 131 as neighbours.
  if (!batch.empty() &&
      (!chat->latestMsg() || !(batch.back()->messageID() == chat->latestMsg()->messageID())))
    batch.clear();
  chat->setLatestMsg(m);
  chat->setDeleted(false);
  saveClanChat();
  while (batch.size() >= kFirstBatchSize) batch.erase(batch.begin());
  // The loop above has left at most 19 messages, so the batch holds 20 at most and the newest is
  // last.
  batch.push_back(m);
  saveFirstBatch(batch, chatID);
}

// --- read marks -----------------------------------------------------------------

void KWClanChatManager::chatBecomesActive(const KWChatObjectID& chat) {
  // Set before the recount, so that the chat being opened no longer counts as unread.
  activeChatID_ = chat;
  if (auto chats = stream().manager<KWChatManager>()) chats->updateGlobalChatRedDot();
}

void KWClanChatManager::chatBecomesInactive() {
  // From here on didReceive files this chat's messages in its first batch again.
  activeChatID_.reset();
}

void KWClanChatManager::updateAllToLatest() {
  for (auto& [id, chat] : clanChatDict_)
    if (chat->latestMsg()) chat->setLastReadMsgID(chat->latestMsg()->messageID());
  saveClanChat();
  didUpdateChatList_.sendNext(rx::Unit());
}

void KWClanChatManager::updateToLatestForChat(const KWChatObjectID& chatID) {
  if (auto chat = clanChatVMForChatID(chatID); chat && chat->latestMsg())
    chat->setLastReadMsgID(chat->latestMsg()->messageID());
  saveClanChat();
  didUpdateChatList_.sendNext(rx::Unit());
}

void KWClanChatManager::updateToLatestReadToMessage(const KWMessageObjectID& id) {
  auto chat = clanChatVMForChatID(id.chatID());
  // An id at or below the mark ends here, with no save and no signal. Otherwise the mark goes to
  // the chat's latest message: with mark 100, id 120 and latest 130 it becomes 130.
  if (chat && chat->lastReadMsgID() && chat->lastReadMsgID()->messageID() >= id.messageID()) return;
  if (chat && chat->latestMsg()) chat->setLastReadMsgID(chat->latestMsg()->messageID());
  saveClanChat();
  didUpdateChatList_.sendNext(rx::Unit());
}

size_t KWClanChatManager::unreadChatCount() const {
  size_t count = 0;
  for (const auto& [id, chat] : clanChatDict_) {
    if (activeChatID_ == id || chat->deleted() || !isListed(id)) continue;
    // Counts chats, not messages. A chat never read has mark 0, so any latest message with a real
    // id makes it unread, while one whose id is still 0 does not.
    const uint64_t read = chat->lastReadMsgID() ? chat->lastReadMsgID()->messageID() : 0;
    if (read < messageIDOf(chat->latestMsg())) ++count;
  }
  return count;
}

// --- first batches ------------------------------------------------------------

std::filesystem::path KWClanChatManager::cachePathForChatID(const KWChatObjectID& chat) const {
  // An empty path stands for no file manager, and the callers check for it before they read or
  // write.
  auto files = stream().managerFile();
  if (!files) return {};
  return files->rootUserCachePath() / (clanMessageStoragePath() + std::to_string(chat.chatID()));
}

// Reads the file at each call, oldest message first, and returns new objects each time. A missing
// or broken file gives an empty list, and a record that can't be read is left out.
KWClanChatManager::MessageList KWClanChatManager::fetchFirstBatchFromMemory(
    const KWChatObjectID& chat) const {
  MessageList out;
  auto files = stream().managerFile();
  const auto path = cachePathForChatID(chat);
  if (!files || path.empty()) return out;
  const auto doc = jsonOfBytes(files->loadFromFullPath(path));
  if (!doc.is_array()) return out;
  for (const auto& v : doc)
    if (auto m = kwUnarchivedClanMessage(v)) out.push_back(m);
  return out;
}

void KWClanChatManager::saveFirstBatch(const MessageList& messages, const KWChatObjectID& chat) {
  auto files = stream().managerFile();
  const auto path = cachePathForChatID(chat);
  if (!files || path.empty()) return;
  nlohmann::json doc = nlohmann::json::array();
  // Keeps the end of the list, where the newest are: of 23 messages the first 3 are skipped.
  const size_t from = messages.size() > kFirstBatchSize ? messages.size() - kFirstBatchSize : 0;
  for (size_t i = from; i < messages.size(); ++i)
    if (messages[i]) doc.push_back(kwArchivedClanMessage(*messages[i]));
  files->writeToFullPath(path, bytesOfJSON(doc));
  // Remembered for the destructor, which deletes these files. Being a set, it holds a path once
  // however often the chat is saved.
  inMemoryChatPath_.insert(path);
  // With nothing left the file now holds [], while the chat keeps its latest message and no signal
  // goes out.
  if (doc.empty()) return;
  // The batch's newest is the chat's latest message: an open chat's screen
  // hands its list over when it leaves, and the chat list shows that.
  const auto& last = messages.back();
  // Compares pointers, not ids, so a batch read back from the file sets its last message anew.
  // After a withdrawn bubble this moves the latest message back to the one before it, which lets
  // didReceive continue the batch.
  if (auto vm = getOrCreateClanChatVMForChatID(chat); last && vm->latestMsg() != last) {
    vm->setLatestMsg(last);
    vm->updateWithClanChatBuilder(KWClanChatBuilder{last->createTime()});
    updateClanChat(vm);
  }
  didUpdateLatestMessage_.sendNext(chat);
}

}  // namespace tolvan
