#pragma once
// Seeded faults for the messenger's replies, per command: a reply can be lost
// after its command took effect, answered with an error instead (the command
// then has no effect), or held back for a number of ticks of the messenger's
// own clock, so replies overtake each other. Which request gets which fault
// is a function of the seed, the command, the user and how many requests of
// that command the user sent before: the same test makes the same faults
// whatever the other connections do. Thread-safe.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace devserver {

class ReplyFaults {
 public:
  struct Plan {
    double dropRate = 0;            // handled, reply lost
    double errorRate = 0;           // not handled, answered with errorResult
    std::uint32_t errorResult = 5;  // ERROR_SERVER
    double delayRate = 0;           // handled, reply held 1..maxDelay ticks
    std::uint32_t maxDelay = 4;
    int times = -1;  // faults it makes before it ends; -1: until cleared
  };
  enum class Action { Send, Drop, Error, Delay };
  struct Decision {
    Action action = Action::Send;
    std::uint32_t delay = 0;   // ticks, for Delay
    std::uint32_t result = 0;  // for Error
  };
  using Send = std::function<void()>;

  void setSeed(std::uint64_t seed);
  void setPlan(std::uint32_t command, std::optional<Plan> plan);
  // The fault of the next request of `command` from `uid`.
  Decision decide(std::uint32_t command, std::uint64_t uid);

  // Keeps a reply back: for `ticks` ticks, or until flushed when nullopt.
  void hold(std::optional<std::uint32_t> ticks, Send send);
  // Moves the clock on; the replies now due, earliest due first and in
  // arrival order among equals.
  std::vector<Send> advance(std::uint32_t ticks);
  // Every held reply: in arrival order, or shuffled by the seed.
  std::vector<Send> flush(bool shuffled);
  std::size_t held() const;
  std::uint64_t now() const;

 private:
  struct Held {
    std::optional<std::uint64_t> due;
    std::uint64_t arrival = 0;
    Send send;
  };
  mutable std::mutex mutex_;
  std::uint64_t seed_ = 0;
  std::uint64_t now_ = 0;
  std::uint64_t arrivals_ = 0;
  std::uint64_t flushes_ = 0;
  std::map<std::uint32_t, Plan> plans_;
  std::map<std::pair<std::uint32_t, std::uint64_t>, std::uint64_t> counts_;
  std::vector<Held> held_;
};

}  // namespace devserver
