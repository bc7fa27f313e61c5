#pragma once
// The demo account's buddies as people who answer. Each answering buddy has
// a small table of replies of its own (a greeting, a question back, now and
// then a photograph): the n-th message the demo account sends them is
// answered with their n-th reply, round the table. They start typing a
// moment after the message comes (a typing notify), and the answer comes
// after kDemoAnswerDelay, when the typing stops. Bastian (10003) is offline,
// so a message to him fails and can be resent. The delays run on the
// platform clock through the main run loop, so tests move them with their
// manual clock.

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace devserver {

class ChatRelay;
class FileServer;

inline constexpr std::uint64_t kDemoOfflineBuddyUID = 10003;
inline constexpr std::chrono::milliseconds kDemoTypingDelay{500};
inline constexpr std::chrono::milliseconds kDemoAnswerDelay{1500};

// One reply: a text, then, when `photo` names one of DemoPhotos, that
// photograph as a picture message (either may stand alone).
struct DemoReply {
  const char* text;
  const char* photo;
};

// The replies of a buddy, in the order they are given; empty for a user who
// does not answer.
const std::vector<DemoReply>& demoRepliesOf(std::uint64_t uid);

// `files` holds the photographs the replies send (none are sent without it);
// `later` runs its task after a delay (default: a main run loop timer).
void addDemoBuddyAnswers(ChatRelay& relay, FileServer* files = nullptr,
                         std::function<void(std::chrono::milliseconds, std::function<void()>)> later = {});

}  // namespace devserver
