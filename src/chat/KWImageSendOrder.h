#pragma once
// The hand-over order of the pictures sent to one chat. Preparing and
// uploading a picture takes longer the bigger it is, and pictures run those
// steps side by side; their store steps (the placeholder, then the message
// that replaces it and is sent) must still happen in the order the person
// handed them over, or a later, smaller picture is stored and reaches the
// server first. Each picture takes a turn when it is handed over; a stage of
// a turn runs once every earlier turn of its chat has passed that stage, so
// the slow work stays parallel and only the short store steps line up. A
// turn passes a stage when the stage's step sends its first value, fails,
// completes or is dropped, and leaves the line when it ends (`leave`): a
// failed or abandoned picture never holds back the ones after it. Main loop
// only.

#include <functional>
#include <memory>

#include "rx/Signal.h"
#include "store/KWChatObjectID.h"

namespace tolvan {

struct KWImageSendTurn;

class KWImageSendOrder {
 public:
  enum Stage : int { Placeholder = 0, Send = 1 };
  static constexpr int kStages = 2;
  using Turn = std::shared_ptr<KWImageSendTurn>;

  KWImageSendOrder();

  // The next place in the chat's line.
  Turn take(const KWChatObjectID& chat);

  // `step`, started once every earlier turn of the chat has passed `stage`;
  // a null turn starts it at once.
  template <class T>
  static rx::Signal<T> inTurn(const Turn& turn, Stage stage, rx::Signal<T> step) {
    if (!turn) return step;
    return rx::Signal<T>::create([turn, stage, step](const rx::Subscriber<T>& s) {
      auto dropped = std::make_shared<bool>(false);
      whenReady(turn, stage, [turn, stage, step, s, dropped] {
        if (*dropped) return;
        step.doNext([turn, stage](const T&) { pass(turn, stage); }).subscribe(s);
      });
      return rx::Disposable::action([turn, stage, dropped] {
        *dropped = true;
        pass(turn, stage);
      });
    });
  }

  // The picture is done (sent, failed or dropped): its turn passes every stage.
  static void leave(const Turn& turn);

 private:
  friend struct KWImageSendTurn;
  struct Lines;
  static void whenReady(const Turn& turn, Stage stage, std::function<void()> run);
  static void pass(const Turn& turn, Stage stage);
  static void runReady(Lines& lines, const KWChatObjectID& chat);

  std::shared_ptr<Lines> lines_;
};

}  // namespace tolvan
