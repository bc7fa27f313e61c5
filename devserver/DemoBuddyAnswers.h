#pragma once
// The demo account's buddies as people who answer: a message sent to one of
// them comes back from them as the same content after a short delay, and
// one of them (Bastian, 10003) is offline, so a message to him fails and
// can be resent. The delay runs on the platform clock through the main run
// loop, so tests move it with their manual clock.

#include <chrono>
#include <cstdint>
#include <functional>

namespace devserver {

class ChatRelay;

inline constexpr std::uint64_t kDemoOfflineBuddyUID = 10003;
inline constexpr std::chrono::milliseconds kDemoAnswerDelay{1500};

// `later` runs its task after the delay (default: a main run loop timer).
void addDemoBuddyAnswers(ChatRelay& relay,
                         std::function<void(std::chrono::milliseconds, std::function<void()>)> later = {});

}  // namespace devserver
