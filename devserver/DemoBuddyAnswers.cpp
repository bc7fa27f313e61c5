/*
 * Answers the demo account's messages to a buddy with scripted replies, through a send listener
 * set on the relay. The listener takes the buddy's next turn under a mutex, picks a reply from
 * that buddy's table and queues two delayed tasks: one switches typing on, the other switches it
 * off and posts the text and the photograph. The tasks hold plain pointers to the relay and the
 * file server, so both must outlive the listener and whatever tasks are still queued.
 */
#include "devserver/DemoBuddyAnswers.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "devserver/ChatRelay.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoPhotos.h"
#include "platform/foundation/RunLoop.h"

namespace devserver {

namespace {

constexpr std::uint32_t kDemoBuddyAnswersSessionBuddy = 1;

const std::map<std::uint64_t, std::vector<DemoReply>>& replyTables() {
  static const std::map<std::uint64_t, std::vector<DemoReply>> tables{
      // Aino (demo2): chatty, asks back, shares what she sees.
      {10002,
       {{"Hey! Nice to hear from you", nullptr},
        {"How was your day?", nullptr},
        {"Look what I found on my walk", "LadyBird"},
        {"Ha, that made me laugh", nullptr},
        {"Are you coming to the raid tonight?", nullptr}}},
      // Chidi: on the phone, short answers.
      {10004,
       {{"Yo! What's up?", nullptr},
        {"On the bus, typing with one thumb", nullptr},
        {"Did you see the match yesterday?", nullptr},
        {"View from my window", "Storm"},
        {"Talk later, battery's low", nullptr}}},
      // Dagny: warm, a photograph early on.
      {10005,
       {{"Hello there!", nullptr},
        {"I'm baking, hands full of flour", nullptr},
        {"The garden this morning", "YellowFlower"},
        {"What are you up to this weekend?", nullptr},
        {"Sounds lovely", nullptr}}},
  };
  return tables;
}

}  // namespace

// Both the tables and the empty fallback are function statics, so the returned reference stays
// good after the call.
const std::vector<DemoReply>& demoRepliesOf(std::uint64_t uid) {
  static const std::vector<DemoReply> none;
  const auto& tables = replyTables();
  auto found = tables.find(uid);
  return found == tables.end() ? none : found->second;
}

void addDemoBuddyAnswers(ChatRelay& relay, FileServer* files,
                         std::function<void(std::chrono::milliseconds, std::function<void()>)> later) {
  if (!later) {
    later = [](std::chrono::milliseconds delay, std::function<void()> task) {
      platform::RunLoop::main().schedule(delay, std::move(task));
    };
  }
  relay.setUnreachableUsers({kDemoOfflineBuddyUID});
  // How many messages each buddy has answered; the listener runs on the
  // server's I/O thread.
  struct Turns {
    std::mutex mutex;
    std::map<std::uint64_t, std::size_t> next;
  };
  // Shared, because the counters must outlive this call: the listener's copy of the pointer keeps
  // them alive.
  auto turns = std::make_shared<Turns>();
  ChatRelay* target = &relay;
  relay.setSendListener(
      [target, files, later, turns](const ChatRelay::Message& message, std::uint64_t toUID) {
        const auto& replies = demoRepliesOf(toUID);
        // Leaves before a turn is taken, so messages between other users don't move a buddy's
        // table on. The empty check also keeps the modulo below from dividing by zero.
        if (message.fromUID != kDemoUID || replies.empty()) return;
        std::size_t turn = 0;
        {
          std::lock_guard lock(turns->mutex);
          // A buddy's first message creates the entry at 0. With five replies the sixth message
          // gets turn 5, and 5 % 5 = 0 starts the table again.
          turn = turns->next[toUID]++;
        }
        const DemoReply reply = replies[turn % replies.size()];
        // Both delays count from the message, so typing shows from 500 ms until the answer at 1500
        // ms.
        later(kDemoTypingDelay,
              [target, toUID] { target->postTyping(toUID, kDemoBuddyAnswersSessionBuddy, kDemoUID, true); });
        later(kDemoAnswerDelay, [target, files, toUID, reply] {
          target->postTyping(toUID, kDemoBuddyAnswersSessionBuddy, kDemoUID, false);
          if (reply.text) target->post(toUID, kDemoBuddyAnswersSessionBuddy, kDemoUID, 1, reply.text);
          if (reply.photo && files) {
            const auto& photo = DemoPhotos::shared().named(reply.photo).picture;
            const std::string name = DemoPhotos::put(*files, photo);
            target->postPicture(toUID, kDemoBuddyAnswersSessionBuddy, kDemoUID, name, name.substr(0, 32),
                                photo.width, photo.height);
          }
        });
      });
}

}  // namespace devserver
