/*
 * Builds a region's lucky draw from a server answer or from an archive, and answers how long the
 * user must still wait. Both dates from the server and the device's creation time stay stored as
 * they came, so the wait is worked out anew at each call. The game check writes `canDraw` into the
 * shared game objects, and `encodeWithCoder` saves that state with them. `registerClass` covers
 * the classes nested below as well.
 */
#include "luckydraw/KWLuckyDrawConfigObject.h"

#include <limits>

#include "luckydraw/KWWebLuckyDrawResponseItems.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {

double kwLuckyDrawCoolDownRemaining(const std::optional<platform::WallTime>& coolDown,
                                    const std::optional<platform::WallTime>& serverTime,
                                    platform::WallTime createdAt) {
  using Seconds = std::chrono::duration<double>;
  // With `coolDown` 12:10:00 and `serverTime` 12:00:00 the announced wait is 600 seconds. If the
  // device's clock has moved 45 seconds since `createdAt`, the result is 555.
  const double announced = coolDown && serverTime ? Seconds(*coolDown - *serverTime).count() : 0;
  const double passed = Seconds(platform::clock().now() - createdAt).count();
  // Not clamped: the result turns negative once the wait is over, and with either date missing it
  // is simply minus the time passed. Callers should test for a value above zero, not for exactly
  // zero.
  return announced - passed;
}

KWLuckyDrawConfigObject::KWLuckyDrawConfigObject(std::string regionCode,
                                                 const KWWebLuckyDrawConfigResponseItem* item)
    : regionCode_(std::move(regionCode)), createdAt_(platform::clock().now()) {
  // The region and the creation stamp are already set by the initialisers, so a null item still
  // gives a usable, empty configuration.
  if (!item) return;
  for (const auto& game : item->gameSetting)
    allGames_.push_back(std::make_shared<KWLuckyDrawGameObject>(&game));
  coolDown_ = item->coolDown;
  serverTime_ = item->serverTime;
}

KWLuckyDrawConfigObject::KWLuckyDrawConfigObject(platform::KeyedUnarchiver& coder)
    : regionCode_(coder.decodeString("regionCode").value_or("")),
      allGames_(coder.decodeArrayOfObjectsOfClass<KWLuckyDrawGameObject>("allGames",
                                                                         KWLuckyDrawGameObject::kClassName)),
      coolDown_(coder.decodeDate("coolDown")),
      serverTime_(coder.decodeDate("serverTime")),
      createdAt_(coder.decodeDate("createdAt").value_or(platform::WallTime{})) {}

void KWLuckyDrawConfigObject::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeString(regionCode_, "regionCode");
  platform::ArchiveValue::Array games;
  for (const auto& game : allGames_) games.emplace_back(game);
  coder.encodeValue(platform::ArchiveValue(std::move(games)), "allGames");
  // An absent date writes no key at all, which keeps "no date" distinct from a real one when the
  // archive is read.
  if (coolDown_) coder.encodeDate(*coolDown_, "coolDown");
  if (serverTime_) coder.encodeDate(*serverTime_, "serverTime");
  coder.encodeDate(createdAt_, "createdAt");
}

std::vector<KWLuckyDrawConfigObject::GamePtr> KWLuckyDrawConfigObject::availableGames() const {
  std::vector<GamePtr> out;
  // The result shares its game objects with `allGames_`, so a later change of `canDraw` shows in
  // lists handed out before.
  for (const auto& game : allGames_)
    if (game && !game->hideInIndex) out.push_back(game);
  return out;
}

void KWLuckyDrawConfigObject::updateWithRecentGameList(const std::vector<int64_t>& gameIDs) {
  for (const auto& game : allGames_) {
    if (!game) continue;
    // Cleared before the search, so a game that dropped out of the list loses its permission; an
    // empty list turns every game off.
    game->canDraw = false;
    for (int64_t id : gameIDs) {
      // The range test comes before the comparison: 2147483647 can match a game, while 2147483648
      // matches none, even one whose `gameID` is that same number.
      const bool fits =
          id >= std::numeric_limits<int32_t>::min() && id <= std::numeric_limits<int32_t>::max();
      if (fits && id == game->gameID) game->canDraw = true;
    }
  }
}

// Hidden games are included, since this walks `allGames_` and not `availableGames`.
void KWLuckyDrawConfigObject::allowAllGames() {
  for (const auto& game : allGames_)
    if (game) game->canDraw = true;
}

double KWLuckyDrawConfigObject::coolDownRemaining() const {
  return kwLuckyDrawCoolDownRemaining(coolDown_, serverTime_, createdAt_);
}

void KWLuckyDrawConfigObject::registerClass() {
  // The game class registers its category class in turn, so this one call covers the whole
  // archived tree.
  KWLuckyDrawGameObject::registerClass();
  static const bool registered = platform::registerArchivable<KWLuckyDrawConfigObject>(kClassName);
  (void)registered;
}

}  // namespace tolvan
