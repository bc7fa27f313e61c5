/*
 * Keeps a region's draw histories with the time the list was made, and picks out the entries that
 * count as wins. A list built from a server item is stamped with the device's clock, while one
 * read from an archive keeps its stored stamp, so `updateTime_` tells the age of the data and not
 * of the object. Entries stay in the order they were received.
 */
#include "luckydraw/KWLuckyDrawHistoryListObject.h"

#include "luckydraw/KWWebLuckyDrawResponseItems.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

namespace tolvan {

KWLuckyDrawHistoryListObject::KWLuckyDrawHistoryListObject(std::string region,
                                                           const KWWebLuckyDrawHistoriesResponseItem* item,
                                                           size_t /*maxCount*/)
    : regionCode_(std::move(region)), updateTime_(platform::clock().now()) {
  // The stamp is set before this test, so a null item gives an empty list that still carries the
  // current time.
  if (!item) return;
  for (const auto& history : item->histories)
    histories_.push_back(std::make_shared<KWLuckyDrawHistoryObject>(&history));
}

// Without a stored `updateTime` the stamp is a default `WallTime`, not the present, so such a list
// does not pass for a fresh one.
KWLuckyDrawHistoryListObject::KWLuckyDrawHistoryListObject(platform::KeyedUnarchiver& coder)
    : regionCode_(coder.decodeString("regionCode").value_or("")),
      histories_(coder.decodeArrayOfObjectsOfClass<KWLuckyDrawHistoryObject>(
          "histories", KWLuckyDrawHistoryObject::kClassName)),
      updateTime_(coder.decodeDate("updateTime").value_or(platform::WallTime{})) {}

void KWLuckyDrawHistoryListObject::encodeWithCoder(platform::KeyedArchiver& coder) const {
  coder.encodeString(regionCode_, "regionCode");
  platform::ArchiveValue::Array items;
  for (const auto& history : histories_) items.emplace_back(history);
  coder.encodeValue(platform::ArchiveValue(std::move(items)), "histories");
  coder.encodeDate(updateTime_, "updateTime");
}

void KWLuckyDrawHistoryListObject::registerClass() {
  // Entries are archived as objects of their own class, which is registered along with the list.
  KWLuckyDrawHistoryObject::registerClass();
  static const bool registered = platform::registerArchivable<KWLuckyDrawHistoryListObject>(kClassName);
  (void)registered;
}

// Only an entry whose prize is marked `isNullPrize` is left out; one with no prize object at all
// is kept. From a real prize, a null prize and an entry without a prize, the first and third are
// returned. They are shared with the list, not copied.
std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> KWLuckyDrawHistoryListObject::wonPrizes() const {
  std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> out;
  for (const auto& history : histories_)
    if (history && !(history->prize && history->prize->isNullPrize)) out.push_back(history);
  return out;
}

}  // namespace tolvan
