#include "devserver/DemoBuddyAnswers.h"

#include <set>
#include <utility>

#include "devserver/ChatRelay.h"
#include "platform/foundation/RunLoop.h"

namespace devserver {

namespace {

constexpr std::uint64_t kDemoUID = 10001;
constexpr std::uint32_t kSessionBuddy = 1;
// Those who answer: demo2 and the buddies neither offline nor blocked.
const std::set<std::uint64_t> kAnswering{10002, 10004, 10005};

}  // namespace

void addDemoBuddyAnswers(ChatRelay& relay,
                         std::function<void(std::chrono::milliseconds, std::function<void()>)> later) {
  if (!later) {
    later = [](std::chrono::milliseconds delay, std::function<void()> task) {
      platform::RunLoop::main().schedule(delay, std::move(task));
    };
  }
  relay.setUnreachableUsers({kDemoOfflineBuddyUID});
  ChatRelay* target = &relay;
  relay.setSendListener([target, later](const ChatRelay::Message& message, std::uint64_t toUID) {
    if (message.fromUID != kDemoUID || !kAnswering.count(toUID) || !message.message) return;
    later(kDemoAnswerDelay, [target, message, toUID] {
      target->post(toUID, kSessionBuddy, message.fromUID, message.messageType, *message.message,
                   message.data);
    });
  });
}

}  // namespace devserver
