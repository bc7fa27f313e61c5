#pragma once
// The stored form of a manager cache entry: the value and when it was
// fetched. Archived by keyed archiving under the class name "KWCachedObject"
// with the keys "value" and "lastUpdated".

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/foundation/Archivable.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Clock.h"

namespace tolvan {

class KWCachedObject : public platform::Archivable {
 public:
  KWCachedObject(std::shared_ptr<platform::Archivable> value, platform::WallTime lastUpdated);
  static std::shared_ptr<KWCachedObject> cachedFromValue(std::shared_ptr<platform::Archivable> value,
                                                         platform::WallTime lastUpdated);

  const std::shared_ptr<platform::Archivable>& value() const { return value_; }
  platform::WallTime lastUpdated() const { return lastUpdated_; }

  std::string archiveClassName() const override { return "KWCachedObject"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;

  // The archive of this object; nullopt when the value cannot be archived.
  std::optional<platform::Bytes> archivedData() const;
  // Reads an archive back, accepting values of `valueClasses` only; null for
  // anything that is not a cached object with a value.
  static std::shared_ptr<KWCachedObject> unarchive(std::span<const uint8_t> data,
                                                   const std::vector<std::string>& valueClasses);

 private:
  std::shared_ptr<platform::Archivable> value_;
  platform::WallTime lastUpdated_;
};

}  // namespace tolvan
