// The store crash test's child: writes message batches after the newest
// stored one into the store in the folder it is given, until it is killed,
// acknowledging each save that returned on descriptor 3. A program of its own,
// so that each of the test's many starts is quick.

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/store/FetchRequest.h"
#include "platform/store/ObjectContext.h"
#include "store/MoxStoreCrashBatches.h"

int main(int argc, char** argv) {
  using namespace tolvan;
  using namespace tolvan::testing;
  using platform::store::FetchRequest;
  if (argc != 2) return 2;
  auto opened =
      MoxCoreDataStack::open(kCrashUser, false, argv[1], std::make_shared<std::atomic<uint64_t>>(kCrashUser));
  if (!opened.ok()) return 3;
  auto stack = *opened;
  auto& ctx = *stack->privateContext();
  int64_t batch = 0;
  ctx.performAndWait([&] {
    auto newest = ctx.fetch(FetchRequest(MoxMessage::kEntityName).sortedBy("messageID", false).limit(1));
    if (newest.ok() && !newest->empty()) batch = MoxMessage((*newest)[0]).messageIDValue() / 1000;
  });
  for (;;) {
    ++batch;
    bool saved = false;
    ctx.performAndWait([&] {
      writeBatch(*stack, batch);
      saved = stack->savePrivateContext().ok();
    });
    if (!saved) std::_Exit(4);
    std::string line = std::to_string(batch) + "\n";
    if (::write(kAckFd, line.data(), line.size()) < 0) std::_Exit(5);
  }
}
