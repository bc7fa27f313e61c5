#pragma once
// Switchable faults, so client tests reach their error paths: a route (by
// method and path pattern, "*" for any method) can be told to answer late,
// drop the connection, answer with a given status, or send a malformed body.
//
// A late answer waits on the platform clock: with a test's manual clock
// installed it goes out once the test advances the clock past its delay (a
// main-loop timer), so no test waits in real time; otherwise (the devserver
// executable, a test without a manual clock) it waits in real time.

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct Fault {
  std::chrono::milliseconds delay{0};  // answer after this much time on the platform clock
  bool drop = false;                   // close the connection without an answer
  std::optional<int> status;           // answer with this status instead
  bool malformedBody = false;          // a truncated JSON body in place of the real one
  bool malformedHttp = false;          // bytes that are not an HTTP response at all
  int times = -1;                      // how many requests it applies to; -1: until cleared
  std::string queryContains;           // only requests whose raw query holds this text ("" any)

  static Fault delayed(std::chrono::milliseconds d) {
    Fault f;
    f.delay = d;
    return f;
  }
  static Fault dropped() {
    Fault f;
    f.drop = true;
    return f;
  }
  static Fault withStatus(int s) {
    Fault f;
    f.status = s;
    return f;
  }
  static Fault malformed() {
    Fault f;
    f.malformedBody = true;
    return f;
  }
};

class Faults {
 public:
  void set(std::string method, std::string pathPattern, Fault fault);
  void clear(const std::string& method, const std::string& pathPattern);
  void clearAll();
  // The fault for a request, counting it against `times`: the first one set
  // whose method, path pattern and query text match. Setting one again for
  // the same method, pattern and query text replaces it.
  std::optional<Fault> take(const std::string& method, const std::string& path,
                            const std::string& query = {});

  // Late answers waiting for their time right now. A test waits until its
  // request is held before it advances the manual clock past the delay.
  int heldAnswers() const { return held_.load(); }
  // The HTTP sessions count the answers they hold.
  void answerHeld() { ++held_; }
  void answerReleased() { --held_; }

 private:
  struct Entry {
    std::string method;
    std::string pattern;
    Fault fault;
  };
  std::mutex mutex_;
  std::vector<Entry> entries_;
  std::atomic<int> held_{0};
};

}  // namespace devserver
