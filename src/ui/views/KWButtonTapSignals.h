#pragma once
// The signals of an alert's or an action sheet's buttons: each sends once
// when its button is tapped and completes; the ones never tapped complete
// when their screen (the owner of this) goes away, so no subscriber waits.

#include <functional>
#include <vector>

#include "rx/Signal.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace tolvan {

class KWButtonTapSignals {
 public:
  KWButtonTapSignals() = default;
  KWButtonTapSignals(const KWButtonTapSignals&) = delete;
  KWButtonTapSignals& operator=(const KWButtonTapSignals&) = delete;
  ~KWButtonTapSignals();

  // Calls `add` with the tap handler of one new button; its signal.
  rx::Signal<rx::Unit> signalButton(const std::function<void(std::function<void()>)>& add);

 private:
  std::vector<rx::Subject<rx::Unit>> subjects_;
};

}  // namespace tolvan
