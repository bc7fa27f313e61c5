#include "platform/foundation/HeapTrimmer.h"
#include "platform/foundation/MakeStarted.h"

#include <chrono>

#include "platform/testing/PlatformTest.h"

using namespace std::chrono_literals;

namespace platform {
namespace {

class HeapTrimmerTest : public testing::PlatformTest {
 protected:
  // One task, and the loop about to wait after it.
  void work() {
    dispatchMain([] {});
    loop().runOnce(0ms);
    loop().runOnce(0ms);
  }
  void rest(Duration d) {
    advance(d);
    loop().runOnce(0ms);
    loop().runOnce(0ms);
  }
};

TEST_F(HeapTrimmerTest, TrimsOnceAfterEachQuietPeriodFollowingWorkAndSleepsAtRest) {
  int trimmed = 0;
  auto trimmer = makeStarted<HeapTrimmer>(loop(), [&] { ++trimmed; });
  work();
  rest(HeapTrimmer::kQuiet - 500ms);
  EXPECT_EQ(trimmed, 0);
  // More work starts the quiet period again.
  work();
  rest(HeapTrimmer::kQuiet - 500ms);
  EXPECT_EQ(trimmed, 0);
  rest(500ms);
  EXPECT_EQ(trimmed, 1);
  // At rest the trim's own turn arms nothing: no further trims, no timer.
  const auto turns = loop().turnsRun();
  for (int i = 0; i < 5; ++i) rest(HeapTrimmer::kQuiet * 3);
  EXPECT_EQ(trimmed, 1);
  EXPECT_EQ(loop().turnsRun(), turns);
  // The next burst of work is trimmed after in turn, but not before a
  // minute has passed since the last trim, however quiet the loop is.
  work();
  rest(HeapTrimmer::kQuiet);
  EXPECT_EQ(trimmed, 1);
  rest(HeapTrimmer::kLeastBetweenTrims);
  EXPECT_EQ(trimmed, 2);
  EXPECT_EQ(trimmer->trims(), 2u);
  // Work now and then (an idle app's timers): one trim a minute at most.
  for (int i = 0; i < 24; ++i) {
    work();
    rest(5s);
  }
  EXPECT_EQ(trimmed, 4);
}

// A closed player asks for the next rest's trim: it comes after the quiet
// period even within the minute, once; the minute applies again after it.
TEST_F(HeapTrimmerTest, ARestTrimAskedForComesAfterTheQuietWithinTheMinuteOnce) {
  int trimmed = 0;
  auto trimmer = makeStarted<HeapTrimmer>(loop(), [&] { ++trimmed; });
  work();
  rest(HeapTrimmer::kQuiet);
  ASSERT_EQ(trimmed, 1);
  HeapTrimmer::trimAtNextRest();
  work();
  rest(HeapTrimmer::kQuiet - 500ms);
  EXPECT_EQ(trimmed, 1);
  rest(500ms);
  EXPECT_EQ(trimmed, 2);
  work();
  rest(HeapTrimmer::kQuiet * 3);
  EXPECT_EQ(trimmed, 2);
  rest(HeapTrimmer::kLeastBetweenTrims);
  EXPECT_EQ(trimmed, 3);
}

TEST_F(HeapTrimmerTest, EndingBeforeTheQuietEndsLeavesNoTimerBehind) {
  int trimmed = 0;
  {
    auto trimmer = makeStarted<HeapTrimmer>(loop(), [&] { ++trimmed; });
    work();
  }
  const auto turns = loop().turnsRun();
  rest(HeapTrimmer::kQuiet * 2);
  EXPECT_EQ(trimmed, 0);
  EXPECT_EQ(loop().turnsRun(), turns);
}

}  // namespace
}  // namespace platform
