#include "clans/KWClanChatVM.h"

#include <nlohmann/json.hpp>

#include "chat/KWClanRecords.h"
#include "clans/KWClanMessageArchive.h"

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
  if (chat == v.end() || !chat->is_array() || chat->size() != 2 || !(*chat)[0].is_number_unsigned() ||
      !(*chat)[1].is_number_unsigned())
    return nullptr;
  auto vm =
      std::make_shared<KWClanChatVM>(KWChatObjectID((*chat)[0].get<uint64_t>(), (*chat)[1].get<uint32_t>()));
  const auto deleted = v.find("deleted");
  vm->deleted_ = deleted != v.end() && deleted->is_boolean() && deleted->get<bool>();
  if (v.contains("lastRead")) vm->lastReadMsgID_ = kwUnarchivedMessageID(v["lastRead"]);
  if (v.contains("latest")) vm->latestMsg_ = kwUnarchivedClanMessage(v["latest"]);
  const auto time = v.find("latestTime");
  if (time != v.end() && time->is_number_integer())
    vm->updateWithClanChatBuilder(
        KWClanChatBuilder{platform::WallTime(std::chrono::milliseconds(time->get<int64_t>()))});
  return vm;
}

}  // namespace tolvan
