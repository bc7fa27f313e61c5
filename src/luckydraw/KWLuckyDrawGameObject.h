#pragma once
// One game of a region's lucky draw with its prize categories in wheel
// order. `canDraw` is set by the manager's game check (NO when built).
// Archived under "KWLuckyDrawGameObject".

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "luckydraw/KWLuckyDrawCategoryObject.h"
#include "platform/foundation/Archivable.h"

namespace tolvan {

struct KWWebLuckyDrawGameConfigResponseItem;

class KWLuckyDrawGameObject : public platform::Archivable {
 public:
  static constexpr const char* kClassName = "KWLuckyDrawGameObject";
  // What indexOfCategoryWithID answers for an id no category has.
  static constexpr uint64_t kNotFound = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());

  KWLuckyDrawGameObject() = default;
  // Null: empty fields.
  explicit KWLuckyDrawGameObject(const KWWebLuckyDrawGameConfigResponseItem* item);
  explicit KWLuckyDrawGameObject(platform::KeyedUnarchiver& coder);
  static void registerClass();

  // The index of the first category with that id; kNotFound when none has it.
  uint64_t indexOfCategoryWithID(int64_t catID) const;

  std::string code;
  int64_t gameID = 0;
  std::string name;
  std::string note;
  std::string versionStr;
  bool isMobileGame = false;
  bool hideInIndex = false;
  bool canDraw = false;
  bool hasMultiServer = false;
  std::vector<std::shared_ptr<KWLuckyDrawCategoryObject>> categories;

  std::string archiveClassName() const override { return kClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
};

}  // namespace tolvan
