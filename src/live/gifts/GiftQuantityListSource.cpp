/*
 * Keeps one process-wide slot for the quantity source, which is null until setShared fills it, and
 * reports a source without a fetch as a failed load.
 */
#include "live/gifts/GiftQuantityListSource.h"

#include "util/KWErrorUtility.h"

namespace tolvan {

namespace {
std::shared_ptr<GiftQuantityListSource>& sharedSlot() {
  static std::shared_ptr<GiftQuantityListSource> slot;
  return slot;
}
}  // namespace

void GiftQuantityListSource::setShared(std::shared_ptr<GiftQuantityListSource> source) {
  sharedSlot() = std::move(source);
}

std::shared_ptr<GiftQuantityListSource> GiftQuantityListSource::shared() {
  return sharedSlot();
}

rx::Signal<GiftSendQuantityList> GiftQuantityListSource::cachedGiftSendQuantityList() {
  // Calling an empty std::function would throw, so this case becomes an error signal instead.
  if (!fetch_) return rx::Signal<GiftSendQuantityList>::error(KWErrorUtility::nilResultError());
  return fetch_();
}

}  // namespace tolvan
