#pragma once
// The preview of a web page as the link-extraction service describes it
// (title, text, address, picture, kind), each member optional. It travels as
// the service's JSON keys and is archived under its own keys.

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Archivable.h"

namespace platform {
class KeyedUnarchiver;
}

namespace tolvan {

class RZWebInfoExtractionItem : public platform::Archivable {
 public:
  RZWebInfoExtractionItem() = default;
  // Members from the reply keys ("title", "desc", "url", "pic", "type"); a
  // missing key, or one that is not text, leaves its member absent.
  explicit RZWebInfoExtractionItem(const nlohmann::json& dictionary);
  explicit RZWebInfoExtractionItem(platform::KeyedUnarchiver& coder);
  // Text that is not a JSON object gives an item with every member absent.
  static std::shared_ptr<RZWebInfoExtractionItem> initWithJSONString(std::string_view text);
  static void registerClass();

  std::optional<std::string> title;
  std::optional<std::string> content;
  std::optional<std::string> urlString;
  std::optional<std::string> imageUrlString;
  std::optional<std::string> type;

  // The present members under the reply keys.
  nlohmann::json dictionary() const;
  std::string JSONString() const;
  // The host of `urlString` once characters a URL cannot hold are escaped; empty when none.
  std::string domain() const;
  std::string description() const;

  std::string archiveClassName() const override { return "RZWebInfoExtractionItem"; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
};

}  // namespace tolvan
