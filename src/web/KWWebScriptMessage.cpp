#include "web/KWWebScriptMessage.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"

namespace tolvan {

std::optional<KWWebScriptMessage> KWWebScriptMessage::parse(std::string_view bodyJSON) {
  if (bodyJSON.size() > kMaxBodyBytes) return std::nullopt;
  auto body = platform::parseBoundedJSON(bodyJSON);
  if (!body || !body->is_object()) return std::nullopt;
  KWWebScriptMessage message;
  if (auto id = body->find("messageId"); id != body->end()) {
    if (id->is_string()) {
      message.messageId = id->get<std::string>();
    } else if (id->is_number_unsigned()) {
      message.messageId = std::to_string(id->get<uint64_t>());
    } else if (id->is_number_integer()) {
      message.messageId = std::to_string(id->get<int64_t>());
    }
  }
  if (auto data = body->find("data"); data != body->end()) {
    if (data->is_string()) {
      message.data = data->get<std::string>();
      message.dataIsText = true;
    } else {
      message.data = data->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
  } else {
    message.data = "null";
  }
  return message;
}

}  // namespace tolvan
