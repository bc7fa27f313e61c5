#pragma once
// What differs between the editing tasks of the one Forum V2 editor screen:
// a logic object per task gives the bar's title, the layout (`EditorMode`),
// what is loaded when the editor opens, how its content becomes a payload,
// how that payload is checked and sent, what happens to unsent content when
// the user goes back, and the result towards whoever opened the editor
// (`didSend`). The screen drives it through `ForumV2EditorHost`, the
// operations a logic needs of the screen.
//
// `didSend` ends with the first of: the completion after a successful send
// (its value first), a payload the screen could not build, or the
// user-cancelled error when the editor is left with its back button. A failed send is shown
// in the editor and leaves `didSend` open, so a retry that succeeds still
// reaches the opener.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "forumv2/ForumV2Payloads.h"
#include "forumv2/editor/ForumV2PayloadError.h"
#include "platform/foundation/Error.h"
#include "rx/HotSignal.h"
#include "rx/Result.h"
#include "rx/SignalProducer.h"

namespace tolvan {

enum class EditorMode : int { thread = 0, post = 1, postWithRefer = 2 };

class ForumV2EditorHost {
 public:
  virtual ~ForumV2EditorHost() = default;
  virtual void loadCategories(uint64_t forumID) = 0;
  // The bar's import-draft icon; shown only by an editor in thread mode.
  virtual void setImportDraftButton(bool visible, std::function<void()> onTap) = 0;
  virtual void hideVoteView() = 0;
  virtual bool allowsVoteAttachment() const = 0;
  // Fails with ForumV2Error.incompleteThread when the title field has no text.
  virtual rx::Result<ForumV2ThreadPayload, platform::Error> makeThreadPayloadFromEditor() = 0;
  virtual void applyThreadPayloadToEditor(const ForumV2ThreadPayload& payload) = 0;
  virtual rx::Result<ForumV2PostPayload, platform::Error> makePostPayloadFromEditor(
      uint64_t parentPostID, std::optional<ForumV2ReferredPost> referredPost) = 0;
  virtual void applyPostPayloadToEditor(const ForumV2PostPayload& payload) = 0;
  // Shows how a draft save that outlives the editor ended (nothing: saved),
  // over the editor's navigation controller.
  virtual std::function<void(const std::optional<platform::Error>&)> draftSaveReporter() = 0;
};

template <class SentT, class PayloadT>
class ForumV2EditorLogic {
 public:
  using Sent = SentT;
  using Payload = PayloadT;

  // A logic released before `didSend` ended completes it empty.
  virtual ~ForumV2EditorLogic() { didSend_.input.sendCompleted(); }

  EditorMode mode() const { return mode_; }
  const std::string& title() const { return title_; }
  rx::HotSignal<Sent> didSend() const { return didSend_.output; }

  // Unstarted; the screen starts it. Its value and completion reach `didSend`.
  virtual rx::SignalProducer<Sent> sendPayload(Payload payload) = 0;
  virtual rx::Result<Payload, platform::Error> makePayload(ForumV2EditorHost& editor) = 0;
  virtual std::optional<ForumV2PayloadError> validatePayload(const Payload& payload) const = 0;
  // Once, at the end of the screen's view loading; the logic holds it weakly.
  virtual void editorDidLoad(const std::shared_ptr<ForumV2EditorHost>& editor) {}
  // The back button. Whoever opened the editor hears that it was left: a
  // page waiting on its bridge request gets the cancel as its one answer.
  virtual void editorWillLeave(ForumV2EditorHost&) { cancelled(); }
  // The screen could not build the payload: `didSend` ends with that failure.
  void payloadFailed(const platform::Error& error) { didSend_.input.sendFailed(error); }

 protected:
  ForumV2EditorLogic(EditorMode mode, std::string title) : mode_(mode), title_(std::move(title)) {}

  rx::SignalProducer<Sent> forwardingToDidSend(rx::SignalProducer<Sent> send) {
    auto input = didSend_.input;
    return send.on({.value = [input](const Sent& v) { input.sendValue(v); },
                    .completed = [input] { input.sendCompleted(); }});
  }
  void cancelled();

  EditorMode mode_;
  std::string title_;
  typename rx::HotSignal<Sent>::Pipe didSend_ = rx::HotSignal<Sent>::pipe();
};

// The user-cancelled error that ends a thread editor left by its back button.
platform::Error forumV2EditorCancelledError();

template <class SentT, class PayloadT>
void ForumV2EditorLogic<SentT, PayloadT>::cancelled() {
  didSend_.input.sendFailed(forumV2EditorCancelledError());
}

}  // namespace tolvan
