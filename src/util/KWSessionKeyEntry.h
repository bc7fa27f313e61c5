#pragma once
// One per-app session key as the per-user session-key cache stores it
// ("SessionKeys_v2", encrypted). The messenger login manager writes these
// entries and the broadcast login reads and renews the live app's, so both
// share this one archived class.

#include <memory>
#include <string>

#include "platform/foundation/Archivable.h"

namespace platform {
class KeyedUnarchiver;
}

namespace tolvan {

class KWSessionKeyEntry : public platform::Archivable {
 public:
  explicit KWSessionKeyEntry(std::string key) : key_(std::move(key)) {}
  explicit KWSessionKeyEntry(platform::KeyedUnarchiver& coder);

  const std::string& key() const { return key_; }

  std::string archiveClassName() const override { return "KWSessionKeyEntry"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  // Registers the class with the unarchiver (idempotent).
  static void registerArchiveClass();

 private:
  std::string key_;
};

}  // namespace tolvan
