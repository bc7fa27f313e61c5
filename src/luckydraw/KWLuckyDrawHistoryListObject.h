#pragma once
// The user's draws in one region, in the server's order, all of them, and
// the device's clock when the list was built. Archived under
// "KWLuckyDrawHistoryListObject".

#include <memory>
#include <string>
#include <vector>

#include "luckydraw/KWLuckyDrawHistoryObject.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Clock.h"

namespace tolvan {

struct KWWebLuckyDrawHistoriesResponseItem;

class KWLuckyDrawHistoryListObject : public platform::Archivable {
 public:
  static constexpr const char* kClassName = "KWLuckyDrawHistoryListObject";

  // `maxCount` is what the screens show at first; the list keeps every entry.
  KWLuckyDrawHistoryListObject(std::string region, const KWWebLuckyDrawHistoriesResponseItem* item,
                               size_t maxCount);
  explicit KWLuckyDrawHistoryListObject(platform::KeyedUnarchiver& coder);
  static void registerClass();

  const std::string& regionCode() const { return regionCode_; }
  const std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>>& histories() const { return histories_; }
  // The draws that won something, in the same order: what "My prizes" lists
  // (an empty prize, "Try Again", is no prize).
  std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> wonPrizes() const;
  platform::WallTime updateTime() const { return updateTime_; }

  std::string archiveClassName() const override { return kClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;

 private:
  std::string regionCode_;
  std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> histories_;
  platform::WallTime updateTime_;
};

}  // namespace tolvan
