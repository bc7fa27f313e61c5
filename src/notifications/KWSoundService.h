#pragma once
// The vibration for new messages: at most once a second, on the main loop
// (time from the injectable clock). This machine has no vibration motor, so
// playing it is a no-op that counts (tests observe the count); an installed
// player is called in its place. One instance per process.

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/foundation/Clock.h"

namespace tolvan {

class KWSoundService {
 public:
  static constexpr uint32_t kSystemSoundIDVibrate = 4095;
  static KWSoundService& sharedInstance();

  // Vibrates unless it vibrated less than 1 s ago ("Skipping vibration").
  void vibrate();
  uint64_t vibrationCount() const { return count_; }
  void setPlayer(std::function<void(uint32_t soundID)> player) { player_ = std::move(player); }
  // Tests: forgets the last vibration and the count.
  void reset();

 private:
  std::optional<platform::MonoTime> lastVibration_;
  uint64_t count_ = 0;
  std::function<void(uint32_t)> player_;
};

}  // namespace tolvan
