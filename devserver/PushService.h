#pragma once
// The push service's stand-in on this machine: a remote notification's
// payload is delivered to the app through its handoff socket (the app's
// "Private/handoff.sock" under its data folder) as the line "push <JSON>",
// which the app takes as the user opening that notification. Tests and
// `make run` use it to push messages to the app.

#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

// A new-message push: the alert text, the default sound and the chat's path
// under "data" ("s/<user>", "d/<discussion>", "c/<clan>", "system_chat").
nlohmann::json messagePushPayload(const std::string& alert, const std::string& path);
// Whether an app listened on `socket` and took the payload.
bool sendPushToApp(const std::filesystem::path& socket, const nlohmann::json& payload);

}  // namespace devserver
