#pragma once
// The signed-in user's own Facebook profile (the Graph service's "me"). It
// adds nothing to KWFBInfoUser; the login manager's cache tells the two
// apart, so that a profile fetched as another user's never answers "me".

#include <memory>

#include "account/facebook/KWFBInfoUser.h"

namespace tolvan {

class KWFBInfoMe : public KWFBInfoUser {
 public:
  static constexpr const char* kArchiveClass = "KWFBInfoMe";

  KWFBInfoMe() = default;
  explicit KWFBInfoMe(Fields fields) : KWFBInfoUser(std::move(fields)) {}
  explicit KWFBInfoMe(platform::KeyedUnarchiver& coder) : KWFBInfoUser(coder) {}

  static platform::Result<std::shared_ptr<KWFBInfoMe>> infoFromDictionary(const nlohmann::json& json);

  std::string archiveClassName() const override { return kArchiveClass; }
};

}  // namespace tolvan
