#pragma once
// The files of the game stores: a keyed archive whose root object (of the
// store's class name) holds the store as one JSON document, the records
// under their JSON keys with the manager's own stamps. A file that does not
// read back as its class is no store (the manager starts an empty one).
// Also the bounded read of a resource file the games subsystem ships.

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Bytes.h"

namespace tolvan {

struct KWGameStoreArchive {
  static std::optional<platform::Bytes> archive(const std::string& className, const nlohmann::json& document);
  static std::optional<nlohmann::json> unarchive(const std::string& className, const platform::Bytes& data);
  // A shipped JSON file (at most 4 MiB), parsed; none when missing or no JSON.
  static std::optional<nlohmann::json> readResourceJSON(const std::string& name);
};

}  // namespace tolvan
