#pragma once
// One draw: its texts, the category the wheel stopped on and the prize
// (always present; empty when the answer had none). Archived under
// "KWLuckyDrawHistoryObject".

#include <cstdint>
#include <memory>
#include <string>

#include "luckydraw/KWLuckyDrawPrizeObject.h"
#include "platform/foundation/Archivable.h"

namespace tolvan {

struct KWWebLuckyDrawHistoryResponseItem;

class KWLuckyDrawHistoryObject : public platform::Archivable {
 public:
  static constexpr const char* kClassName = "KWLuckyDrawHistoryObject";

  KWLuckyDrawHistoryObject() : prize(std::make_shared<KWLuckyDrawPrizeObject>()) {}
  // Null: empty fields.
  explicit KWLuckyDrawHistoryObject(const KWWebLuckyDrawHistoryResponseItem* item);
  explicit KWLuckyDrawHistoryObject(platform::KeyedUnarchiver& coder);
  static void registerClass();

  std::string title;
  std::string note;
  int64_t catID = 0;
  std::shared_ptr<KWLuckyDrawPrizeObject> prize;

  std::string archiveClassName() const override { return kClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
};

}  // namespace tolvan
