#pragma once
// The editor screen's side of a logic: the screen is one class for every
// editing task and reaches its logic through this face, made from any
// ForumV2EditorLogic by forumV2EditorScreenLogic.
//
// A send builds its payload once: the payload that was checked is the one
// sent, so a new picture is stored once, under one key.

#include <memory>
#include <optional>
#include <string>

#include "forumv2/editor/ForumV2EditorLogic.h"
#include "rx/SignalProducer.h"
#include "rx/Unit.h"

namespace tolvan {

class ForumV2EditorScreenLogic {
 public:
  virtual ~ForumV2EditorScreenLogic() = default;
  virtual EditorMode mode() const = 0;
  virtual std::string title() const = 0;
  virtual void editorDidLoad(const std::shared_ptr<ForumV2EditorHost>& editor) = 0;
  virtual void editorWillLeave(ForumV2EditorHost& editor) = 0;

  struct Prepared {
    // Set: the payload breaks a rule, nothing is sent.
    std::optional<ForumV2PayloadError> invalid;
    // Else the unstarted request; its outcome reaches the logic's `didSend`.
    rx::SignalProducer<rx::Unit> request;
  };
  // Builds and checks the payload. Nothing when it could not be built (the
  // logic's `didSend` has ended with that failure).
  virtual std::optional<Prepared> prepareSend(ForumV2EditorHost& editor) = 0;
};

template <class Logic>
class ForumV2EditorScreenLogicOf final : public ForumV2EditorScreenLogic {
 public:
  explicit ForumV2EditorScreenLogicOf(std::shared_ptr<Logic> logic) : logic_(std::move(logic)) {}
  EditorMode mode() const override { return logic_->mode(); }
  std::string title() const override { return logic_->title(); }
  void editorDidLoad(const std::shared_ptr<ForumV2EditorHost>& editor) override {
    logic_->editorDidLoad(editor);
  }
  void editorWillLeave(ForumV2EditorHost& editor) override { logic_->editorWillLeave(editor); }
  std::optional<Prepared> prepareSend(ForumV2EditorHost& editor) override {
    auto made = logic_->makePayload(editor);
    if (!made.ok()) {
      logic_->payloadFailed(made.error());
      return std::nullopt;
    }
    Prepared prepared;
    prepared.invalid = logic_->validatePayload(made.value());
    if (!prepared.invalid)
      prepared.request =
          logic_->sendPayload(made.value()).map([](const typename Logic::Sent&) { return rx::Unit{}; });
    return prepared;
  }
  const std::shared_ptr<Logic>& logic() const { return logic_; }

 private:
  std::shared_ptr<Logic> logic_;
};

template <class Logic>
std::shared_ptr<ForumV2EditorScreenLogic> forumV2EditorScreenLogic(std::shared_ptr<Logic> logic) {
  return std::make_shared<ForumV2EditorScreenLogicOf<Logic>>(std::move(logic));
}

}  // namespace tolvan
