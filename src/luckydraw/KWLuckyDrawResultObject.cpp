/*
 * Builds a spin's result from the server's item or from an archive, and archives it with its build
 * time. Both constructors end with a history in place, and the remaining cooldown is worked out on
 * request from the two server dates and that build time.
 */
#include "luckydraw/KWLuckyDrawResultObject.h"

#include "luckydraw/KWLuckyDrawConfigObject.h"
#include "luckydraw/KWWebLuckyDrawResponseItems.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {

KWLuckyDrawResultObject::KWLuckyDrawResultObject(const KWWebDoLuckyDrawResultResponseItem* item)
    : createdAt_(platform::clock().now()) {
  if (item) {
    coolDown = item->coolDown;
    serverTime = item->serverTime;
  }
  // The history object is made even when the item or its history is missing; it then receives
  // null.
  history = std::make_shared<KWLuckyDrawHistoryObject>(item && item->history ? &*item->history : nullptr);
}

KWLuckyDrawResultObject::KWLuckyDrawResultObject(platform::KeyedUnarchiver& coder)
    : coolDown(coder.decodeDate("coolDown")),
      serverTime(coder.decodeDate("serverTime")),
      history(coder.decodeObjectOfClass<KWLuckyDrawHistoryObject>("history",
                                                                  KWLuckyDrawHistoryObject::kClassName)),
      createdAt_(coder.decodeDate("createdAt").value_or(platform::WallTime{})) {
  // An archive without a readable history gets an empty one, so the pointer is set here too.
  if (!history) history = std::make_shared<KWLuckyDrawHistoryObject>();
}

void KWLuckyDrawResultObject::encodeWithCoder(platform::KeyedArchiver& coder) const {
  // Absent dates are not written, so they come back as absent rather than as a zero time.
  if (coolDown) coder.encodeDate(*coolDown, "coolDown");
  if (serverTime) coder.encodeDate(*serverTime, "serverTime");
  coder.encodeObject(history.get(), "history");
  coder.encodeDate(createdAt_, "createdAt");
}

double KWLuckyDrawResultObject::coolDownRemaining() const {
  return kwLuckyDrawCoolDownRemaining(coolDown, serverTime, createdAt_);
}

void KWLuckyDrawResultObject::registerClass() {
  // The nested history class is registered as well, so callers need only register the result.
  KWLuckyDrawHistoryObject::registerClass();
  static const bool registered = platform::registerArchivable<KWLuckyDrawResultObject>(kClassName);
  (void)registered;
}

}  // namespace tolvan
