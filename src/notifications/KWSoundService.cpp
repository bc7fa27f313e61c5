/*
 * Hands out one instance per process, whose vibrate() drops a call that comes less than a second
 * after the last accepted one; reset() forgets that time and the count but keeps the player.
 */
#include "notifications/KWSoundService.h"

#include <chrono>

#include "util/KWLog.h"

namespace tolvan {

KWSoundService& KWSoundService::sharedInstance() {
  static KWSoundService instance;
  return instance;
}

void KWSoundService::vibrate() {
  const auto now = platform::clock().monotonicNow();
  if (lastVibration_ && now - *lastVibration_ < std::chrono::seconds(1)) {
    KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWSoundService"), "vibrate", KWLogLevelInfo,
                         "Skipping vibration");
    return;
  }
  // Skipped calls leave this time alone: of calls at 0, 0.9 and 1.8 s, the first and third go
  // through.
  lastVibration_ = now;
  ++count_;
  if (player_) player_(kSystemSoundIDVibrate);
}

void KWSoundService::reset() {
  lastVibration_.reset();
  count_ = 0;
}

}  // namespace tolvan
