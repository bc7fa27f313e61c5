#pragma once
// The result of one spin: the draw, the new cooldown expiry, the server's
// clock when it answered and the device's clock when the object was built.
// Archived under "KWLuckyDrawResultObject".

#include <memory>
#include <optional>
#include <string>

#include "luckydraw/KWLuckyDrawHistoryObject.h"
#include "platform/foundation/Archivable.h"
#include "platform/foundation/Clock.h"

namespace tolvan {

struct KWWebDoLuckyDrawResultResponseItem;

class KWLuckyDrawResultObject : public platform::Archivable {
 public:
  static constexpr const char* kClassName = "KWLuckyDrawResultObject";

  // Null item: an empty draw, no dates; stamped now.
  explicit KWLuckyDrawResultObject(const KWWebDoLuckyDrawResultResponseItem* item);
  explicit KWLuckyDrawResultObject(platform::KeyedUnarchiver& coder);
  static void registerClass();

  std::optional<platform::WallTime> coolDown;
  std::optional<platform::WallTime> serverTime;
  std::shared_ptr<KWLuckyDrawHistoryObject> history;
  platform::WallTime createdAt() const { return createdAt_; }
  double coolDownRemaining() const;

  std::string archiveClassName() const override { return kClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;

 private:
  platform::WallTime createdAt_;
};

}  // namespace tolvan
