// Weak binding: a bound method runs while its object lives and does nothing
// (answering its result's empty value) once the object is gone, also when it
// is declared in a base class.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/WeakSelf.h"

namespace platform {
namespace {

class WeakCounterBase : public std::enable_shared_from_this<WeakCounterBase> {
 public:
  virtual ~WeakCounterBase() = default;
  void add(int n) { total += n; }
  int total = 0;
};

class WeakCounter : public WeakCounterBase {
 public:
  std::string name(const std::string& prefix) const { return prefix + "counter"; }
  std::function<void(int)> adder() { return platform::bindWeak(this, &WeakCounter::add); }
};

TEST(WeakSelf, BoundMethodsStopWithTheirObject) {
  auto counter = std::make_shared<WeakCounter>();
  auto add = counter->adder();
  auto name = platform::bindWeak(counter.get(), &WeakCounter::name);
  add(2);
  add(3);
  EXPECT_EQ(counter->total, 5);
  EXPECT_EQ(name("a "), "a counter");
  EXPECT_EQ(platform::weakSelf(counter.get()).lock(), counter);

  counter.reset();
  add(4);  // nothing to call
  EXPECT_EQ(name("a "), "");
}

TEST(WeakSelf, EmptyBeforeTheObjectIsOwned) {
  WeakCounter unowned;
  EXPECT_TRUE(platform::weakSelf(&unowned).expired());
  platform::bindWeak(&unowned, &WeakCounter::add)(1);
  EXPECT_EQ(unowned.total, 0);
}

}  // namespace
}  // namespace platform
