#include "store/KWStoreWrite.h"

#include "platform/foundation/Error.h"
#include "platform/foundation/RunLoop.h"
#include "store/KWStoreWriteGroup.h"
#include "store/MoxCoreDataStack.h"

namespace tolvan {
namespace {

// The subscriber's one answer. Every path that drops the work (a scheduler
// that no longer runs it for another user, a store whose queue goes away)
// destroys the last copy of this without an answer, which then answers with
// the cancellation error, so no caller is left waiting.
class Answer {
 public:
  explicit Answer(rx::Subscriber<rx::Unit> s) : s_(std::move(s)) {}
  ~Answer() {
    if (answered_) return;
    platform::dispatchMain([s = s_] { s.sendError(platform::Error::cancelled()); });
  }
  Answer(const Answer&) = delete;
  Answer& operator=(const Answer&) = delete;

  // On the main loop.
  void succeed() {
    answered_ = true;
    s_.sendNext(rx::Unit());
    s_.sendCompleted();
  }
  void fail(const platform::Error& error) {
    answered_ = true;
    s_.sendError(error);
  }

 private:
  rx::Subscriber<rx::Unit> s_;
  bool answered_ = false;
};

}  // namespace

rx::Signal<rx::Unit> kwStoreWriteUnit(std::weak_ptr<MoxCoreDataStack> weakStack,
                                      std::function<void(MoxCoreDataStack&)> write) {
  return rx::Signal<rx::Unit>::create([weakStack, write](const rx::Subscriber<rx::Unit>& s) {
    auto answer = std::make_shared<Answer>(s);
    auto stack = weakStack.lock();
    if (!stack) return rx::Disposable();  // the answer goes with `answer`: cancelled
    // Writes asked for while others wait for the writer share its next save.
    return KWStoreWriteGroup::add(stack, write, [answer](const std::optional<platform::Error>& failure) {
      if (failure)
        answer->fail(*failure);
      else
        answer->succeed();
    });
  });
}

}  // namespace tolvan
