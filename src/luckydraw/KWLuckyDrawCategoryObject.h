#pragma once
// One prize category of a game: one slice of the wheel. Archived under
// "KWLuckyDrawCategoryObject" (its property names are keys of stored data).

#include <cstdint>
#include <string>

#include "platform/foundation/Archivable.h"

namespace tolvan {

struct KWWebLuckyDrawGameCategoryConfigResponseItem;

class KWLuckyDrawCategoryObject : public platform::Archivable {
 public:
  static constexpr const char* kClassName = "KWLuckyDrawCategoryObject";

  KWLuckyDrawCategoryObject() = default;
  // Null: empty fields.
  explicit KWLuckyDrawCategoryObject(const KWWebLuckyDrawGameCategoryConfigResponseItem* item);
  explicit KWLuckyDrawCategoryObject(platform::KeyedUnarchiver& coder);
  static void registerClass();

  int64_t catID = 0;
  std::string name;
  std::string intro;
  std::string iconURL;
  std::string bgColor;  // the colour text as received

  std::string archiveClassName() const override { return kClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
};

}  // namespace tolvan
