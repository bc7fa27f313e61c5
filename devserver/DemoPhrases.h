#pragma once
// The phrases the devserver's phrase files carry for a language: real
// translations of the app's most visible texts (tabs, buttons, the Me tab,
// settings, chats), so that a language switch in `make run` changes what the
// screens say. The app's shipped phrases stay beneath a downloaded file, so
// a key left out here keeps its shipped text. Empty for languages without
// translations here.

#include <string>

#include <nlohmann/json.hpp>

namespace devserver {

nlohmann::json demoPhraseTranslation(const std::string& code);

}  // namespace devserver
