/*
 * Converts message ids, clan messages and clan chats to JSON and back, each larger form containing
 * the smaller ones: a chat holds its newest message, and a message holds its id. The readers check
 * a value's type before taking it, since the JSON may be damaged. A bad identity rejects the whole
 * object, while a bad optional field is passed over and the rest is kept.
 */
#include "clans/KWClanMessageArchive.h"

#include <nlohmann/json.hpp>

#include "chat/KWClanChatVM.h"
#include "chat/KWClanRecords.h"
#include "chat/KWMessageElementArchive.h"
#include "chat/KWMessageVM.h"
#include "platform/foundation/Encoding.h"
#include "util/JSONNumbers.h"

namespace tolvan {

// The position carries the meaning, so the order must match the reader's: message 40 with sequence
// id 0 in chat 9 of type 2 becomes [9, 2, 40, 0].
nlohmann::json kwArchivedMessageID(const KWMessageObjectID& id) {
  return {id.chatID().chatID(), id.chatID().chatType(), id.messageID(), id.seqID()};
}

std::optional<KWMessageObjectID> kwUnarchivedMessageID(const nlohmann::json& v) {
  if (!v.is_array() || v.size() != 4) return std::nullopt;
  // A single negative, fractional or non-numeric entry rejects the id, because a partly read id
  // would point at another message.
  for (const auto& n : v)
    if (!n.is_number_unsigned()) return std::nullopt;
  const auto chatType = jsonInteger<uint32_t>(v[1]);
  if (!chatType) return std::nullopt;
  return KWMessageObjectID(KWChatObjectID(v[0].get<uint64_t>(), *chatType), v[2].get<uint64_t>(),
                           v[3].get<uint64_t>());
}

nlohmann::json kwArchivedClanMessage(const KWMessageVM& m) {
  // The elements are raw bytes, and dump() throws on strings that are not valid UTF-8, so they are
  // stored as base64 text.
  nlohmann::json out{{"id", kwArchivedMessageID(m.messageID())},
                     {"type", m.messageType()},
                     {"status", m.status()},
                     {"from", m.fromUserID()},
                     {"elements", platform::base64Encode(kwArchiveElements(m.elements()))}};
  // No "time" key is written for a message without a create time. Fractions of a millisecond are
  // lost in the archive.
  if (m.createTime())
    out["time"] =
        std::chrono::duration_cast<std::chrono::milliseconds>(m.createTime()->time_since_epoch()).count();
  return out;
}

std::shared_ptr<KWMessageVM> kwUnarchivedClanMessage(const nlohmann::json& v) {
  if (!v.is_object()) return nullptr;
  // An absent "id" is replaced by a JSON null, which the id reader refuses just like a malformed
  // one.
  auto id = kwUnarchivedMessageID(v.value("id", nlohmann::json()));
  if (!id) return nullptr;
  KWClanMessageBuilder b;
  b.messageID = *id;
  const auto type = v.find("type");
  // From here on a missing or unusable field leaves the builder's default in place, so the message
  // still loads.
  if (type != v.end() && type->is_number_unsigned())
    b.messageType = jsonInteger<uint32_t>(*type).value_or(b.messageType);
  const auto status = v.find("status");
  if (status != v.end() && status->is_number_integer())
    b.status = jsonInteger<int32_t>(*status).value_or(b.status);
  const auto from = v.find("from");
  if (from != v.end() && from->is_number_unsigned()) b.fromUserID = from->get<uint64_t>();
  const auto time = v.find("time");
  // Milliseconds past what a wall time's nanoseconds hold are a damaged time.
  constexpr int64_t kMaxMilliseconds = 9'000'000'000'000;
  if (auto ms = time != v.end() && time->is_number_integer() ? jsonInt64(*time) : std::nullopt;
      ms && *ms<kMaxMilliseconds&& * ms> - kMaxMilliseconds)
    b.createTime = platform::WallTime(std::chrono::milliseconds(*ms));
  const auto elements = v.find("elements");
  if (elements != v.end() && elements->is_string()) {
    // Text that is not valid base64 leaves the element list as the builder made it.
    if (auto bytes = platform::base64Decode(elements->get<std::string>()))
      b.elements = kwUnarchiveElements(*bytes);
  }
  return std::make_shared<KWMessageVM>(b);
}

// Uses the same keys and shapes as KWClanChatVM::archived, so either reader can load what either
// writer made. A change to one has to be made in the other as well.
nlohmann::json kwArchivedClanChat(const KWClanChatVM& chat) {
  nlohmann::json out{{"chat", {chat.chatID().chatID(), chat.chatID().chatType()}},
                     {"deleted", chat.deleted()}};
  if (chat.lastReadMsgID()) out["lastRead"] = kwArchivedMessageID(*chat.lastReadMsgID());
  if (chat.latestMsg()) out["latest"] = kwArchivedClanMessage(*chat.latestMsg());
  if (chat.latestMessageTime())
    out["latestTime"] =
        std::chrono::duration_cast<std::chrono::milliseconds>(chat.latestMessageTime()->time_since_epoch())
            .count();
  return out;
}

std::shared_ptr<KWClanChatVM> kwUnarchivedClanChat(const nlohmann::json& v) {
  if (!v.is_object()) return nullptr;
  const auto chat = v.find("chat");
  if (chat == v.end() || !chat->is_array() || chat->size() != 2 || !(*chat)[0].is_number_unsigned() ||
      !(*chat)[1].is_number_unsigned() || !jsonInteger<uint32_t>((*chat)[1]))
    return nullptr;
  auto vm = std::make_shared<KWClanChatVM>(
      KWChatObjectID((*chat)[0].get<uint64_t>(), *jsonInteger<uint32_t>((*chat)[1])));
  const auto deleted = v.find("deleted");
  vm->setDeleted(deleted != v.end() && deleted->is_boolean() && deleted->get<bool>());
  // An unreadable read mark or newest message is set as empty and does not reject the chat.
  if (v.contains("lastRead")) vm->setLastReadMsgID(kwUnarchivedMessageID(v["lastRead"]));
  if (v.contains("latest")) vm->setLatestMsg(kwUnarchivedClanMessage(v["latest"]));
  const auto time = v.find("latestTime");
  // Milliseconds past what a wall time's nanoseconds hold are a damaged time.
  constexpr int64_t kMaxMilliseconds = 9'000'000'000'000;
  if (auto ms = time != v.end() && time->is_number_integer() ? jsonInt64(*time) : std::nullopt;
      ms && *ms<kMaxMilliseconds&& * ms> - kMaxMilliseconds)
    vm->updateWithClanChatBuilder(KWClanChatBuilder{platform::WallTime(std::chrono::milliseconds(*ms))});
  return vm;
}

}  // namespace tolvan
