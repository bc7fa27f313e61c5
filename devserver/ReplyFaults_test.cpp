#include "devserver/ReplyFaults.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace devserver {
namespace {

std::vector<ReplyFaults::Action> actions(ReplyFaults& faults, std::uint64_t uid, int n) {
  std::vector<ReplyFaults::Action> out;
  for (int i = 0; i < n; ++i) out.push_back(faults.decide(355, uid).action);
  return out;
}

TEST(ReplyFaultsTest, DecisionsFollowTheSeedAndEachUsersOwnRequests) {
  const ReplyFaults::Plan plan{.dropRate = 0.2, .errorRate = 0.2, .delayRate = 0.3};
  ReplyFaults a, b, c;
  for (auto* f : {&a, &b, &c}) f->setPlan(355, plan);
  c.setSeed(99);
  // Another user's requests in between change nothing for this one.
  const auto first = actions(a, 1, 400);
  actions(b, 2, 37);
  EXPECT_EQ(actions(b, 1, 400), first);
  EXPECT_NE(actions(c, 1, 400), first);
  // Each fault comes about as often as asked (400 draws).
  auto count = [&](ReplyFaults::Action x) { return std::count(first.begin(), first.end(), x); };
  EXPECT_NEAR(count(ReplyFaults::Action::Drop), 80, 30);
  EXPECT_NEAR(count(ReplyFaults::Action::Error), 80, 30);
  EXPECT_NEAR(count(ReplyFaults::Action::Delay), 120, 35);
  // Commands without a plan are never touched.
  EXPECT_EQ(a.decide(357, 1).action, ReplyFaults::Action::Send);
  a.setPlan(355, std::nullopt);
  EXPECT_EQ(actions(a, 1, 50), std::vector<ReplyFaults::Action>(50, ReplyFaults::Action::Send));
  // A plan with a count ends after that many faults.
  a.setPlan(355, ReplyFaults::Plan{.dropRate = 1, .times = 2});
  EXPECT_EQ(actions(a, 1, 4),
            (std::vector<ReplyFaults::Action>{ReplyFaults::Action::Drop, ReplyFaults::Action::Drop,
                                              ReplyFaults::Action::Send, ReplyFaults::Action::Send}));
}

TEST(ReplyFaultsTest, HeldRepliesLeaveWhenDueOrWhenFlushed) {
  ReplyFaults faults;
  std::vector<int> sent;
  auto hold = [&](std::optional<std::uint32_t> ticks, int id) {
    faults.hold(ticks, [&sent, id] { sent.push_back(id); });
  };
  auto run = [&](std::vector<ReplyFaults::Send> sends) {
    for (auto& s : sends) s();
  };
  hold(3, 1);
  hold(1, 2);
  hold(std::nullopt, 3);  // until flushed
  hold(1, 4);
  run(faults.advance(1));
  EXPECT_EQ(sent, (std::vector<int>{2, 4}));
  run(faults.advance(5));
  EXPECT_EQ(sent, (std::vector<int>{2, 4, 1}));
  EXPECT_EQ(faults.held(), 1u);
  run(faults.flush(false));
  EXPECT_EQ(sent, (std::vector<int>{2, 4, 1, 3}));

  // A shuffled flush sends each once, in an order the seed fixes.
  auto shuffledOrder = [&](std::uint64_t seed) {
    ReplyFaults f;
    f.setSeed(seed);
    std::vector<int> out;
    for (int i = 0; i < 10; ++i) f.hold(std::nullopt, [&out, i] { out.push_back(i); });
    for (auto& s : f.flush(true)) s();
    return out;
  };
  auto once = shuffledOrder(5);
  EXPECT_EQ(once, shuffledOrder(5));
  EXPECT_FALSE(std::is_sorted(once.begin(), once.end()));
  std::sort(once.begin(), once.end());
  EXPECT_EQ(once, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

}  // namespace
}  // namespace devserver
