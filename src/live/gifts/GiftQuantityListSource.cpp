#include "live/gifts/GiftQuantityListSource.h"

#include <chrono>

#include <nlohmann/json.hpp>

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
  const auto now = platform::clock().monotonicNow();
  if (cached_ && now - cachedAt_ < std::chrono::duration<double>(kCacheSeconds))
    return rx::Signal<GiftSendQuantityList>::just(*cached_);
  if (!fetch_) return rx::Signal<GiftSendQuantityList>::error(KWErrorUtility::nilResultError());
  std::weak_ptr<GiftQuantityListSource> weak = weak_from_this();
  return fetch_().flattenMap([weak](const nlohmann::json& document) {
    auto list = GiftSendQuantityList::fromJSON(document);
    if (!list) return rx::Signal<GiftSendQuantityList>::error(KWErrorUtility::wrongResultError());
    if (auto self = weak.lock()) {
      self->cached_ = *list;
      self->cachedAt_ = platform::clock().monotonicNow();
    }
    return rx::Signal<GiftSendQuantityList>::just(*list);
  });
}

}  // namespace tolvan
