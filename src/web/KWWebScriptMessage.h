#pragma once
// The bodies pages post on the channels "bridge" and "call": an object with
// "messageId" (a string; a number is taken as its decimal text) and "data"
// (the request's text, or any value, which is then its JSON text). Anything
// else, or a body larger than the bridge takes, is no message.

#include <optional>
#include <string>
#include <string_view>

namespace tolvan {

struct KWWebScriptMessage {
  static constexpr size_t kMaxBodyBytes = 8u << 20;

  std::optional<std::string> messageId;
  std::string data;  // the text a "bridge" request carries, or the JSON of a "call" reply
  bool dataIsText = false;

  static std::optional<KWWebScriptMessage> parse(std::string_view bodyJSON);
};

}  // namespace tolvan
