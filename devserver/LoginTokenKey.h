#pragma once
// The key the messenger derives its login tokens from. Tokens are an HMAC of
// the user id and the token id (which carries the expiry), so a token issued
// before a restart still logs in after it when the key is the same: the key
// lives in the devserver's state folder, readable by its owner alone.

#include <filesystem>
#include <string>

#include "platform/foundation/Bytes.h"

namespace devserver {

// The key file's name inside the state folder.
inline constexpr const char* kLoginTokenKeyFile = "login-token.key";

// Reads the key from `stateDir`, or makes a random one and stores it there
// (mode 0600, written to a temporary file and renamed). A key file of the
// wrong size is replaced. Throws std::runtime_error when the folder or the
// file cannot be made or read.
platform::Bytes loadOrCreateLoginTokenKey(const std::filesystem::path& stateDir);

}  // namespace devserver
