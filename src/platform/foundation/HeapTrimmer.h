#pragma once
// Hands the allocator's free pages back to the system once the main loop
// comes to rest after work. Start-up (the store opened, the first screens
// built and drawn, their replies parsed) frees most of what it allocated,
// but the heap keeps those pages resident at its high-water mark until
// something asks for them again: an app left open at rest held tens of
// megabytes it no longer used.
//
// A before-wait observer of the loop: each burst of others' work (re)starts
// a quiet period on the platform clock; when it ends with nothing run in
// between, the heap is trimmed once. Its own turn starts nothing, so an idle
// loop stays asleep, and trims come at most once a minute: an app at rest
// still wakes for its timers now and then, and a trim after each of those
// cost more processor time than the rest of its idling. Loop thread only.

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

class HeapTrimmer : public std::enable_shared_from_this<HeapTrimmer> {
 public:
  using Trim = std::function<void()>;
  static constexpr Duration kQuiet = std::chrono::seconds(2);
  static constexpr Duration kLeastBetweenTrims = std::chrono::seconds(60);

  // `trim` gives the pages back (by default the allocator's own trim, and
  // the relocation tables' pages the loader read at start, RelocationPages.h).
  explicit HeapTrimmer(RunLoop& loop, Trim trim = {});
  ~HeapTrimmer();
  // Watches the loop's turns, bound to a weak self (made with platform::makeStarted).
  void start();
  HeapTrimmer(const HeapTrimmer&) = delete;
  HeapTrimmer& operator=(const HeapTrimmer&) = delete;

  uint64_t trims() const { return trims_; }

  // Asks every trimmer for one trim at the loop's next rest (its quiet
  // period after the work now under way), even within a minute of its last:
  // a closed player or screen has just freed what it held (decoded frames,
  // its views, its replies), and the heap otherwise keeps those pages
  // resident until the minute is out. One request, one trim: the minute's
  // limit applies again after it. Any thread.
  static void trimAtNextRest();

  // Sets the allocator up for a process that runs for hours; call it before
  // the first thread starts. At most two arenas: the pictures a decoding
  // queue or a player's worker freed are used again by the other threads,
  // not kept resident in an arena of that thread's own (half an hour of use
  // left tens of megabytes free but resident in worker arenas). And a fixed
  // size from which a block is mapped on its own: a decoded picture or frame
  // goes back to the system the moment it is freed, where the allocator
  // otherwise raises that size to the largest block freed so far (up to
  // 32 MB) and later pictures leave holes in the heap instead.
  static constexpr int kArenas = 2;
  static constexpr size_t kOwnMappingBytes = size_t{128} << 10;
  static void configureAllocator();

 private:
  void beforeWait();
  void quietEnded();

  RunLoop& loop_;
  Trim trim_;
  uint64_t observer_ = 0;
  TimerId timer_ = 0;
  uint64_t ownTurn_ = 0;  // turnsRun() after the last trim
  MonoTime lastTrim_{};
  uint64_t trims_ = 0;
};

}  // namespace platform
