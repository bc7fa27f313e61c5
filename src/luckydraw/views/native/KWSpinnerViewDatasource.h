#pragma once
// What the native wheel asks of the screen that shows it (the entries'
// count, colours and icons) and what it reports back (taps and the end of a
// spin), and the count-down's one report. Held weakly by the wheel.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/Color.h"

namespace tolvan {

class KWSpinnerView;

class KWSpinnerViewDatasource {
 public:
  virtual ~KWSpinnerViewDatasource() = default;
  virtual uint64_t spinnerTotalEntriesCount() = 0;
  virtual platform::ui::Color spinnerEntryBackgroundColorAtIndex(uint64_t index) = 0;
  // nullopt: the default icon.
  virtual std::optional<std::string> spinnerEntryImageURLAtIndex(uint64_t index) = 0;
  // The spin or the refresh button was tapped while the wheel stood still;
  // the wheel's state tells them apart (0 spin, 5 refresh).
  virtual void spinnerDidTapSpinButton(KWSpinnerView& spinner) = 0;
  // A spin ended, at rest or by stopImmediately.
  virtual void spinnerDidStopSpinning(KWSpinnerView& spinner) = 0;
  // A slice was tapped while the wheel stood still.
  virtual void spinnerDidTapAtIndex(KWSpinnerView& spinner, uint64_t index) = 0;
  // After every change of the wheel's state.
  virtual void didChangeState() {}
};

class KWSpinnerCountDownDelegate {
 public:
  virtual ~KWSpinnerCountDownDelegate() = default;
  virtual void didStopCountDown() = 0;
};

}  // namespace tolvan
