#pragma once
// The video-sharing token as the manager object cache keeps it (encrypted,
// in the user's cache folder).

#include <string>

#include "platform/foundation/Archivable.h"

namespace platform {
class KeyedUnarchiver;
}

namespace tolvan {

class KWVideoSharingToken : public platform::Archivable {
 public:
  explicit KWVideoSharingToken(std::string token) : token_(std::move(token)) {}
  explicit KWVideoSharingToken(platform::KeyedUnarchiver& coder);

  const std::string& token() const { return token_; }
  std::string archiveClassName() const override { return "KWVideoSharingToken"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  static void registerClass();

 private:
  std::string token_;
};

}  // namespace tolvan
