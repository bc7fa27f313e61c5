#pragma once
// Clan messages and message ids in the archive form the clan chat manager
// writes (its chat archive and the first-batch files): JSON, the elements in
// the message element archive's bytes.

#include <memory>
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "store/KWMessageObjectID.h"

namespace tolvan {

class KWMessageVM;

nlohmann::json kwArchivedClanMessage(const KWMessageVM& message);
// Null when the value is not a message's archive form.
std::shared_ptr<KWMessageVM> kwUnarchivedClanMessage(const nlohmann::json& value);

nlohmann::json kwArchivedMessageID(const KWMessageObjectID& id);
std::optional<KWMessageObjectID> kwUnarchivedMessageID(const nlohmann::json& value);

}  // namespace tolvan
