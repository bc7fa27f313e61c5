/*
 * Turns one clan chat into a JSON object and back, so the chat's read mark, newest message and
 * time can outlive the session. Both directions hand message ids and messages to the archive
 * functions of KWClanMessageArchive. Optional parts are left out of the JSON when unset, and on
 * reading only the chat's id and type are required.
 */
#include "clans/KWClanChatVM.h"

#include <nlohmann/json.hpp>

#include "chat/KWClanRecords.h"
#include "clans/KWClanMessageArchive.h"
#include "util/JSONNumbers.h"

namespace tolvan {

nlohmann::json KWClanChatVM::archived() const {
  nlohmann::json out{{"chat", {chatID().chatID(), chatID().chatType()}}, {"deleted", deleted_}};
  if (lastReadMsgID_) out["lastRead"] = kwArchivedMessageID(*lastReadMsgID_);
  if (latestMsg_) out["latest"] = kwArchivedClanMessage(*latestMsg_);
  if (latestMessageTime())
    out["latestTime"] =
        std::chrono::duration_cast<std::chrono::milliseconds>(latestMessageTime()->time_since_epoch())
            .count();
  return out;
}

std::shared_ptr<KWClanChatVM> KWClanChatVM::unarchived(const nlohmann::json& v) {
  if (!v.is_object()) return nullptr;
  const auto chat = v.find("chat");
  // The type is converted here once as a test, because the constructor call below dereferences the
  // same conversion.
  if (chat == v.end() || !chat->is_array() || chat->size() != 2 || !(*chat)[0].is_number_unsigned() ||
      !(*chat)[1].is_number_unsigned() || !jsonInteger<uint32_t>((*chat)[1]))
    return nullptr;
  auto vm = std::make_shared<KWClanChatVM>(
      KWChatObjectID((*chat)[0].get<uint64_t>(), *jsonInteger<uint32_t>((*chat)[1])));
  const auto deleted = v.find("deleted");
  vm->deleted_ = deleted != v.end() && deleted->is_boolean() && deleted->get<bool>();
  if (v.contains("lastRead")) vm->lastReadMsgID_ = kwUnarchivedMessageID(v["lastRead"]);
  if (v.contains("latest")) vm->latestMsg_ = kwUnarchivedClanMessage(v["latest"]);
  const auto time = v.find("latestTime");
  // Milliseconds past what a wall time's nanoseconds hold are a damaged time.
  constexpr int64_t kMaxMilliseconds = 9'000'000'000'000;
  // The bound keeps the nanosecond count inside 64 bits: 9,000,000,000,000 ms is 9.0e18 ns, just
  // under the limit of about 9.22e18. A damaged time is dropped and the chat still loads.
  if (auto ms = time != v.end() && time->is_number_integer() ? jsonInt64(*time) : std::nullopt;
      ms && *ms<kMaxMilliseconds&& * ms> - kMaxMilliseconds)
    vm->updateWithClanChatBuilder(KWClanChatBuilder{platform::WallTime(std::chrono::milliseconds(*ms))});
  return vm;
}

}  // namespace tolvan
