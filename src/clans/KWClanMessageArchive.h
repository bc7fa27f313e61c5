#pragma once
// Clan messages and message ids in the archive form the clan chat manager
// writes (its chat archive and the first-batch files): JSON, the elements in
// the message element archive's bytes.

#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "store/KWMessageObjectID.h"

namespace tolvan {

class KWClanChatVM;
class KWMessageVM;

nlohmann::json kwArchivedClanMessage(const KWMessageVM& message);
// Null when the value is not a message's archive form.
std::shared_ptr<KWMessageVM> kwUnarchivedClanMessage(const nlohmann::json& value);

nlohmann::json kwArchivedMessageID(const KWMessageObjectID& id);
std::optional<KWMessageObjectID> kwUnarchivedMessageID(const nlohmann::json& value);

// A clan chat with its read mark, newest message and its time.
nlohmann::json kwArchivedClanChat(const KWClanChatVM& chat);
// Null when the value is not a clan chat's archive form.
std::shared_ptr<KWClanChatVM> kwUnarchivedClanChat(const nlohmann::json& value);

}  // namespace tolvan
