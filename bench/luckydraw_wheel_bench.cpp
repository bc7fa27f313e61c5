// The native prize wheel's display-link step with 12 slices, beside the
// floor it cannot go under: setting the board's rotation alone each frame.
// One pass is a whole spin (speeding up, top speed, the stop window, the
// corrected slow-down onto the won slice); the floor sets the board's
// transform as many times as that spin had frames. Counter "ratio" =
// wheel step / bare rotation.

#include <benchmark/benchmark.h>

#include "PairedTiming.h"

#include <filesystem>
#include <memory>
#include <numbers>

#include "BenchSize.h"
#include "luckydraw/views/native/KWSpinnerBoardView.h"
#include "luckydraw/views/native/KWSpinnerView.h"
#include "luckydraw/views/native/KWSpinnerViewDatasource.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeManager.h"

namespace {

using namespace tolvan;

class TwelveSlices : public KWSpinnerViewDatasource {
 public:
  uint64_t spinnerTotalEntriesCount() override { return 12; }
  platform::ui::Color spinnerEntryBackgroundColorAtIndex(uint64_t i) override {
    return platform::ui::Color::fromRGBHex(i % 2 ? 0xffd23f : 0xeb3737);
  }
  std::optional<std::string> spinnerEntryImageURLAtIndex(uint64_t) override { return std::nullopt; }
  void spinnerDidTapSpinButton(KWSpinnerView&) override {}
  void spinnerDidStopSpinning(KWSpinnerView&) override {}
  void spinnerDidTapAtIndex(KWSpinnerView&, uint64_t) override {}
};

void BM_WheelFrameStep12Slices(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "tolvan_luckydraw_wheel_bench";
  KWThemeManager::setSharedInstance(std::make_shared<KWThemeManager>(dir / "theme"));
  {
    auto source = std::make_shared<TwelveSlices>();
    auto parent = std::make_shared<platform::ui::View>(platform::ui::Rect{0, 0, 375, 667});
    auto wheel = KWSpinnerView::create();
    wheel->seedRandom(12);
    wheel->setDelegate(source);
    parent->addSubview(wheel);
    wheel->setFrame({37.5, 100, 300, 300});
    wheel->layoutIfNeeded();
    auto bare = std::make_shared<platform::ui::View>(platform::ui::Rect{0, 0, 300, 300});
    const double dt = 1.0 / 60;
    uint64_t target = 0;
    int64_t frames = 0;
    int64_t totalFrames = 0;
    double angle = 0;
    auto t = bench::runPaired(
        state,
        [&] {
          frames = 0;
          wheel->startSpinning();
          while (wheel->currentSpeed() < wheel->maxSpeed() || frames < 60) {
            wheel->didTriggerAnimationTimer(dt);
            ++frames;
          }
          wheel->stopAtIndex(target++ % 12);
          while (wheel->isTurning()) {
            wheel->didTriggerAnimationTimer(dt);
            ++frames;
          }
          totalFrames += frames;
        },
        [&] {
          for (int64_t i = 0; i < frames; ++i) {
            angle += 0.4;
            if (angle > 2 * std::numbers::pi) angle -= 2 * std::numbers::pi;
            bare->setTransform(platform::ui::AffineTransform::rotation(angle));
          }
        },
        "wheel_ms", "rotation_ms");
    (void)t;
    state.counters["frames/spin"] = double(totalFrames) / double(std::max<int64_t>(1, state.iterations()));
    (void)platform::RunLoop::main().runUntilIdle();
  }
  KWThemeManager::sharedInstance()->flush();
  KWThemeManager::setSharedInstance(nullptr);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WheelFrameStep12Slices)->Unit(benchmark::kMillisecond)->Iterations(bench::iterations(200));

}  // namespace
