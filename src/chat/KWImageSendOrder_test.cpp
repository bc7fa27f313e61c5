#include "chat/KWImageSendOrder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "rx/Subject.h"
#include "rx/Unit.h"

namespace tolvan {
namespace {

const KWChatObjectID kOrderChat(42, 1);
const KWChatObjectID kOrderOtherChat(43, 1);

// One picture's two stages, each a step the test ends by hand; `log` names
// each step as it starts.
struct OrderedPicture {
  OrderedPicture(KWImageSendOrder& order, const KWChatObjectID& chat, std::string name,
                 std::vector<std::string>& log)
      : turn(order.take(chat)) {
    for (int s = 0; s < KWImageSendOrder::kStages; ++s) {
      const std::string label = name + (s == KWImageSendOrder::Placeholder ? ".placeholder" : ".send");
      auto step = rx::Signal<rx::Unit>::defer([&log, label, subject = steps[s]] {
        log.push_back(label);
        return subject.signal();
      });
      runs[s] = KWImageSendOrder::inTurn(turn, static_cast<KWImageSendOrder::Stage>(s), step)
                    .subscribe([](const rx::Unit&) {}, [](const platform::Error&) {});
    }
  }
  void finish(int stage) const {
    steps[stage].sendNext(rx::unit);
    steps[stage].sendCompleted();
  }
  KWImageSendOrder::Turn turn;
  rx::Subject<rx::Unit> steps[KWImageSendOrder::kStages];
  rx::Subscription runs[KWImageSendOrder::kStages];
};

TEST(KWImageSendOrderTest, EachStageRunsInHandOverOrderWhileTheStagesOverlap) {
  KWImageSendOrder order;
  std::vector<std::string> log;
  OrderedPicture first(order, kOrderChat, "1", log), second(order, kOrderChat, "2", log);
  OrderedPicture elsewhere(order, kOrderOtherChat, "x", log);
  // The first picture's steps start at once, the other chat's too.
  EXPECT_EQ(log, (std::vector<std::string>{"1.placeholder", "1.send", "x.placeholder", "x.send"}));
  log.clear();
  first.finish(KWImageSendOrder::Placeholder);
  // The second's placeholder may go while the first is still being sent.
  EXPECT_EQ(log, (std::vector<std::string>{"2.placeholder"}));
  second.finish(KWImageSendOrder::Placeholder);
  EXPECT_EQ(log.size(), 1u);
  first.finish(KWImageSendOrder::Send);
  EXPECT_EQ(log, (std::vector<std::string>{"2.placeholder", "2.send"}));
}

TEST(KWImageSendOrderTest, AFailedLeftOrDroppedPictureHoldsNoneBack) {
  KWImageSendOrder order;
  std::vector<std::string> log;
  OrderedPicture failing(order, kOrderChat, "1", log), leaving(order, kOrderChat, "2", log),
      dropped(order, kOrderChat, "3", log), last(order, kOrderChat, "4", log);
  log.clear();
  // A failed step passes its stage.
  failing.steps[KWImageSendOrder::Placeholder].sendError(
      platform::Error::described("test.order", 1, "The step failed."));
  EXPECT_EQ(log, (std::vector<std::string>{"2.placeholder"}));
  // A picture that ends passes every stage, also those whose steps still run.
  KWImageSendOrder::leave(failing.turn);
  EXPECT_EQ(log, (std::vector<std::string>{"2.placeholder", "2.send"}));
  // A waiting step whose run is dropped never starts, and passes its stage.
  dropped.runs[KWImageSendOrder::Placeholder].dispose();
  KWImageSendOrder::leave(leaving.turn);
  EXPECT_EQ(log, (std::vector<std::string>{"2.placeholder", "2.send", "3.send", "4.placeholder"}));
  dropped.finish(KWImageSendOrder::Send);
  EXPECT_EQ(log.back(), "4.send");
}

}  // namespace
}  // namespace tolvan
