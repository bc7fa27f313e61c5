#pragma once
// The profile of one Facebook user as the Graph service names it: the
// display name ("name") and the user id ("id"), and when the login
// manager's cache last stored it (never read from or written to JSON). Its
// picture lives at the Graph service's "/<id>/picture".

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "account/facebook/KWFBInfo.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/URL.h"
#include "webapi/KWJSONModel.h"

namespace platform {
class KeyedUnarchiver;
}

namespace tolvan {

class KWFBInfoUser : public KWFBInfo {
 public:
  // The JSON side of the model.
  struct Fields {
    std::optional<std::string> name;
    std::optional<std::string> fbID;
    KW_JSON_MODEL(Fields)
  };

  static constexpr const char* kArchiveClass = "KWFBInfoUser";

  KWFBInfoUser() = default;
  explicit KWFBInfoUser(Fields fields) : fields_(std::move(fields)) {}
  explicit KWFBInfoUser(platform::KeyedUnarchiver& coder);

  // The mapping of a Graph answer; the mapping error when it cannot be read.
  static platform::Result<std::shared_ptr<KWFBInfoUser>> infoFromDictionary(const nlohmann::json& json);
  // "https://<graph host>/<id>/picture?width=100&height=100"; nullopt for an
  // empty id or without a Graph host.
  static std::optional<platform::URL> imageURLFromFBID(const std::string& fbID);
  // Makes the two profile classes known to the unarchiver.
  static void registerArchiveClasses();

  const std::optional<std::string>& name() const { return fields_.name; }
  void setName(std::optional<std::string> name) { fields_.name = std::move(name); }
  const std::optional<std::string>& fbID() const { return fields_.fbID; }
  void setFbID(std::optional<std::string> id) { fields_.fbID = std::move(id); }
  const std::optional<platform::WallTime>& lastUpdated() const { return lastUpdated_; }
  void setLastUpdated(std::optional<platform::WallTime> t) { lastUpdated_ = t; }
  std::optional<platform::URL> imageURL() const {
    return fields_.fbID ? imageURLFromFBID(*fields_.fbID) : std::nullopt;
  }

  std::string archiveClassName() const override { return kArchiveClass; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;

 protected:
  const Fields& fields() const { return fields_; }

 private:
  Fields fields_;
  std::optional<platform::WallTime> lastUpdated_;
};

}  // namespace tolvan
