/*
 * Keeps the one-answer rule of a reply: copies share one state, the first resolve or reject
 * reaches the sink, and the state's end rejects if neither came.
 */
#include "platform/script/ScriptNativeModule.h"

namespace platform::script {

struct ScriptReply::State {
  Sink sink;
  bool answered = false;
  ~State() {
    // Every call of the script is answered once, even by a module that lost its reply.
    if (!answered && sink) sink(nlohmann::json{{"code", "error_bridge"}, {"message", ""}}, nullptr);
  }
};

ScriptReply::ScriptReply(Sink sink) : state_(std::make_shared<State>()) {
  state_->sink = std::move(sink);
}

ScriptReply::~ScriptReply() = default;

void ScriptReply::resolve(const nlohmann::json& result) const {
  if (!state_ || state_->answered) return;
  // Set before the sink runs, so a sink that answers the same reply again is turned away.
  state_->answered = true;
  if (state_->sink) state_->sink(nullptr, result);
}

void ScriptReply::reject(const std::string& code, const std::string& message) const {
  if (!state_ || state_->answered) return;
  state_->answered = true;
  if (state_->sink) state_->sink(nlohmann::json{{"code", code}, {"message", message}}, nullptr);
}

bool ScriptReply::answered() const {
  return state_ && state_->answered;
}

}  // namespace platform::script
