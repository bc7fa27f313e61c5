#pragma once
// The script UI host's view-cycle hook, as the game portal page runs it:
// when a tab of the page becomes the selected one (and once at the first
// layout of a tab's view while it is selected), every view below the tab's
// view that adopts KWRCTViewCycleProtocol hears rctViewWillAppear, depth
// first. KWRCTViewCycle is a plain view adopting it; screens whose root view
// it is watch `viewWillAppearSignal`.

#include <string>

#include "platform/ui/View.h"
#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace tolvan {

class KWRCTViewCycleProtocol {
 public:
  virtual ~KWRCTViewCycleProtocol() = default;
  virtual void rctViewWillAppear() = 0;
};

class KWRCTViewCycle : public platform::ui::View, public KWRCTViewCycleProtocol {
 public:
  KWRCTViewCycle() = default;
  ~KWRCTViewCycle() override { willAppear_.sendCompleted(); }
  std::string className() const override { return "KWRCTViewCycle"; }
  // Does nothing by itself: it reports each call.
  void rctViewWillAppear() override { willAppear_.sendNext(rx::Unit()); }
  rx::Signal<rx::Unit> viewWillAppearSignal() const { return willAppear_.signal(); }

 private:
  rx::Subject<rx::Unit> willAppear_;
};

// Calls rctViewWillAppear on `root` and every view below it that adopts the
// protocol, depth first.
inline void kwRCTViewWillAppear(platform::ui::View& root) {
  if (auto* cycle = dynamic_cast<KWRCTViewCycleProtocol*>(&root)) cycle->rctViewWillAppear();
  // A copy: a hook may change the tree.
  const auto children = root.subviews();
  for (const auto& child : children)
    if (child) kwRCTViewWillAppear(*child);
}

}  // namespace tolvan
