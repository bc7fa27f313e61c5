/*
 * Shows a share dialog by asking a replaceable answer function for an outcome and passing that to
 * the delegate. The answer lives in one mutex-guarded slot for the whole process, and show() takes
 * its own copy, so a later setAnswer does not affect a dialog already shown. Control passes
 * through the main loop twice: once to run the answer, once to tell the delegate.
 */
#include "platform/facebook/FBShareDialog.h"

#include <cstdio>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "platform/foundation/Redaction.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UUID.h"

namespace platform::facebook {
namespace {

std::mutex& answerMutex() {
  static std::mutex m;
  return m;
}
FBShareDialog::Answer& storedAnswer() {
  static FBShareDialog::Answer answer;
  return answer;
}

// Used for the log line: a link's URL goes through redact first, and photos are given only as a
// count, such as "3 photos".
std::string describeContent(const FBShareContent& content) {
  if (const auto* link = std::get_if<FBShareLinkContent>(&content)) return "link " + redact(link->contentURL);
  if (std::holds_alternative<FBSharePhoto>(content)) return "one photo";
  return std::to_string(std::get<FBSharePhotoContent>(content).photos.size()) + " photos";
}

}  // namespace

void FBShareDialog::setAnswer(Answer answer) {
  std::lock_guard lock(answerMutex());
  storedAnswer() = std::move(answer);
}

FBShareDialog::Answer FBShareDialog::postAnswer() {
  return [](const FBShareContent& content, std::function<void(FBShareOutcome)> done) {
    std::fprintf(stderr, "facebook: shared %s\n", describeContent(content).c_str());
    FBShareOutcome outcome;
    // The nested braces make a JSON object with the single key postId, holding a fresh UUID for
    // each post.
    outcome.results = std::make_shared<const nlohmann::json>(nlohmann::json{{"postId", newUUIDString()}});
    done(std::move(outcome));
  };
}

FBShareDialog::Answer FBShareDialog::cancelAnswer() {
  return [](const FBShareContent&, std::function<void(FBShareOutcome)> done) {
    FBShareOutcome outcome;
    outcome.kind = FBShareOutcome::Kind::Cancelled;
    done(std::move(outcome));
  };
}

FBShareDialog::Answer FBShareDialog::failAnswer(Error error) {
  return [error](const FBShareContent&, std::function<void(FBShareOutcome)> done) {
    FBShareOutcome outcome;
    outcome.kind = FBShareOutcome::Kind::Failed;
    outcome.error = error;
    done(std::move(outcome));
  };
}

void FBShareDialog::show(ui::ViewController* /*from*/, FBShareContent content,
                         std::weak_ptr<FBSharingDelegate> delegate, FBShareDialogMode /*mode*/) {
  Answer answer;
  {
    std::lock_guard lock(answerMutex());
    // An empty slot means the default post; both reads of the slot happen under the one lock.
    answer = storedAnswer() ? storedAnswer() : postAnswer();
  }
  // Shared by all copies of done, so a repeated call from any of them is ignored.
  auto answered = std::make_shared<bool>(false);
  auto done = [delegate, answered](FBShareOutcome outcome) {
    if (*answered) return;
    *answered = true;
    dispatchMain([delegate, outcome = std::move(outcome)] {
      // Locked only at delivery: if the delegate has gone by then, the outcome is dropped
      // silently.
      auto d = delegate.lock();
      if (!d) return;
      switch (outcome.kind) {
        case FBShareOutcome::Kind::Completed:
          // A custom answer may complete without results; the delegate then gets an empty object
          // instead of a null dereference.
          d->sharerDidComplete(outcome.results ? *outcome.results : nlohmann::json::object());
          break;
        case FBShareOutcome::Kind::Failed:
          d->sharerDidFail(outcome.error);
          break;
        case FBShareOutcome::Kind::Cancelled:
          d->sharerDidCancel();
          break;
      }
    });
  };
  // The dialog's answer never arrives inside show().
  dispatchMain([answer = std::move(answer), content = std::move(content), done]() mutable {
    answer(content, std::move(done));
  });
}

}  // namespace platform::facebook
