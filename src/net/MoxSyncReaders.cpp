#include "net/MoxSyncReaders.h"

#include <array>
#include <optional>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/DebugChecks.h"

#include "net/MoxLogDescription.h"
#include "protocol/MoxDataClientPacketHeader.h"
#include "protocol/MoxDataRequestSyncRequest.h"
#include "protocol/MoxWrapperRegistry.h"

namespace tolvan {

namespace {

constexpr std::array<MoxSyncReaderEntry, 18> kTable = {{
    {293, false, "MoxDataUserStatusUpdateRequest", "", "KWUserManager"},
    {295, false, "", "MoxDataUserInfoUpdateReply", "KWUserManager"},
    {299, false, "MoxDataUserSettingSetRequest", "MoxDataUserSettingSetReply", "KWUserSettingManager"},
    {302, false, "MoxDataUserAccountUpdateRequest", "", "KWUserManager"},
    {306, false, "MoxDataTagAddRequest", "MoxDataTagAddReply", "KWTagManager"},
    {307, false, "MoxDataTagRenameRequest", "", "KWTagManager"},
    {308, false, "MoxDataTagRemoveRequest", "", "KWTagManager"},
    {310, false, "MoxDataTagBuddyUpdateRequest", "", "KWTagManager"},
    {323, false, "MoxDataBuddyRenameRequest", "", "KWBuddyManager"},
    {324, false, "MoxDataBuddyDeleteRequest", "", "KWBuddyManager"},
    {355, false, "MoxDataMessageSendRequest", "MoxDataMessageSendReply", "KWChatManager"},
    {357, false, "MoxDataMessageReadRequest", "", "KWChatManager"},
    {360, false, "", "MoxDataMessageSessionFlagUpdateReply", "KWChatManager"},
    {368, true, "MoxDataDiscussionCreateRequest", "MoxDataDiscussionCreateReply", "KWDiscussionManager"},
    {370, true, "", "MoxDataDiscussionInfoModifyReply", "KWDiscussionManager"},
    {372, true, "MoxDataDiscussionInviteRequest", "", "KWDiscussionManager"},
    {373, true, "MoxDataDiscussionLeaveRequest", "", "KWDiscussionManager"},
    {374, true, "MoxDataDiscussionKickRequest", "", "KWDiscussionManager"},
}};

constexpr const char* kMoxSyncReadersClass = "MoxSyncReaders";

// False when the class is named and the bytes do not parse with it.
bool parseInto(std::string_view className, const std::optional<platform::Bytes>& bytes,
               std::shared_ptr<MoxProtobufObject>& out) {
  if (className.empty()) return true;
  out = makeMoxWrapper(className);
  if (!out) return false;
  return !bytes || out->parseFromData(*bytes);
}

}  // namespace

std::span<const MoxSyncReaderEntry> moxSyncReaderTable() {
  return kTable;
}

const MoxSyncReaderEntry* moxSyncReaderEntry(std::uint32_t command) {
  for (const auto& entry : kTable) {
    if (entry.command == command) return &entry;
  }
  return nullptr;
}

platform::Disposable MoxSyncReaders::add(std::uint32_t command, Reader reader) {
  const bool known = moxSyncReaderEntry(command) != nullptr;
  const bool taken = readers_.count(command) > 0;
  TOLVAN_DEBUG_CHECK(known, "a sync reader registered for a command outside the sync table");
  TOLVAN_DEBUG_CHECK(!taken, "two sync readers registered for one command");
  if (!known || taken || !reader) {
    moxLog(kMoxSyncReadersClass, this, "add:", KWLogLevelError, "Sync reader of command %@ refused (%@)",
           command,
           !known  ? "not a sync command"
           : taken ? "already read"
                   : "no reader");
    return platform::Disposable();
  }
  const std::uint64_t token = nextToken_++;
  readers_[command] = Registered{token, std::make_shared<Reader>(std::move(reader))};
  std::weak_ptr<bool> alive = alive_;
  return platform::Disposable::action([this, alive, command, token] {
    if (alive.expired()) return;  // the readers went first
    auto it = readers_.find(command);
    if (it != readers_.end() && it->second.token == token) readers_.erase(it);
  });
}

std::shared_ptr<MoxProtobufObject> MoxSyncReaders::bodyPrototype(std::uint32_t command, bool request) {
  const auto* entry = moxSyncReaderEntry(command);
  if (!entry) return nullptr;
  const std::string_view className = request ? entry->requestClass : entry->replyClass;
  return className.empty() ? nullptr : makeMoxWrapper(className);
}

bool MoxSyncReaders::dispatch(const std::shared_ptr<MoxDataRequestSyncRequest>& envelope) const {
  if (!envelope) return false;
  // The discussion reader looks for its commands in the reply's header, the
  // others in the request's; commands are unique, so one entry at most fits.
  const MoxSyncReaderEntry* entry = nullptr;
  auto pick = [&entry](const std::shared_ptr<MoxDataClientPacketHeader>& header, bool byReply) {
    if (entry || !header || !header->command()) return;
    const auto* candidate = moxSyncReaderEntry(*header->command());
    if (candidate && candidate->byReplyHeader == byReply) entry = candidate;
  };
  pick(envelope->requestHeader(), false);
  pick(envelope->replyHeader(), true);
  if (!entry) {
    const auto& named = envelope->requestHeader() ? envelope->requestHeader() : envelope->replyHeader();
    moxLog(kMoxSyncReadersClass, this, "dispatch:", KWLogLevelInfo, "Sync of command %@ has no reader",
           named ? named->command().value_or(0) : 0);
    return false;
  }
  auto it = readers_.find(entry->command);
  if (it == readers_.end()) {
    moxLog(kMoxSyncReadersClass, this, "dispatch:", KWLogLevelInfo, "Sync of command %@ has no reader",
           entry->command);
    return false;
  }
  Sync sync;
  sync.command = entry->command;
  sync.envelope = envelope;
  if (!parseInto(entry->requestClass, envelope->requestBody(), sync.request) ||
      !parseInto(entry->replyClass, envelope->replyBody(), sync.reply)) {
    moxLog(kMoxSyncReadersClass, this, "dispatch:", KWLogLevelError, "Sync body of command %@ does not parse",
           entry->command);
    return false;
  }
  auto reader = it->second.reader;  // the reader may unregister itself
  (*reader)(sync);
  return true;
}

}  // namespace tolvan
