/*
 * Checks that the script's message is a string, then shortens and redacts it before the log hook
 * sees it.
 */
#include "scriptui/modules/KWRCTLogManager.h"

#include "platform/foundation/Redaction.h"

namespace tolvan {

std::string KWRCTLogManager::logLine(const std::string& message) {
  std::string line = message;
  if (line.size() > kMaxRemoteLogBytes) {
    // With a three-byte character at bytes 4094 to 4096, cut moves from 4096 back to 4094,
    // dropping the character whole.
    size_t cut = kMaxRemoteLogBytes;
    // Not inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    line.resize(cut);
  }
  return platform::redact(line);
}

void KWRCTLogManager::invoke(const std::string&, const nlohmann::json& args,
                             const platform::script::ScriptReply& reply) {
  const auto& message = arg(args, 0);
  if (!message.is_string()) return reply.reject("error_params");
  if (log_) log_(logLine(message.get<std::string>()));
  reply.resolve();
}

}  // namespace tolvan
