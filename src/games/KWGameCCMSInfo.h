#pragma once
// A region's content info: the games that have a native portal page, where
// each game's portal configuration lives per theme and client type, and the
// pictures the portal and the tournament pages show. Mapped both ways with
// the JSON keys as field names (the script receives the same JSON back). A
// game's keys this model does not read (the tournaments' banner) are kept as
// they came and handed back unchanged.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/foundation/Archivable.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/URL.h"
#include "webapi/KWJSONModel.h"

namespace tolvan {

struct KWGameCCMSPortal {
  std::string theme;                      // "light" or "dark"
  std::optional<std::string> clientType;  // "iOS", "All" or absent: ours
  std::optional<platform::URL> configURL;
  KW_JSON_MODEL(KWGameCCMSPortal)
  bool operator==(const KWGameCCMSPortal&) const = default;
  bool isForThisClient() const;
};

struct KWGameCCMSGame {
  uint32_t gameID = 0;
  std::optional<platform::URL> detailConfigURL;
  std::optional<platform::URL> detailConfigURLV2;  // preferred over the first
  std::optional<platform::URL> netErrorImage;
  std::optional<platform::URL> loginImage;
  std::optional<platform::URL> upgradeImage;
  std::optional<platform::URL> emptyImage;
  std::vector<KWGameCCMSPortal> portals;  // preferred over both URLs
  // The game's other keys, each value as its JSON text.
  std::map<std::string, std::string> otherFields;
  KW_JSON_MODEL(KWGameCCMSGame)
  bool operator==(const KWGameCCMSGame&) const = default;
};

struct KWGameCCMSInfo {
  std::vector<KWGameCCMSGame> games;
  KW_JSON_MODEL(KWGameCCMSInfo)
  bool operator==(const KWGameCCMSInfo&) const = default;

  static platform::Result<KWGameCCMSInfo> fromJSON(const nlohmann::json& document);
  nlohmann::json toJSON() const;
  const KWGameCCMSGame* gameForID(uint32_t gameID) const;
};

// The info as the manager cache keeps it (its JSON under "info").
class KWGameCCMSInfoArchive : public platform::Archivable {
 public:
  static constexpr const char* kClassName = "KWGameCCMSInfo";
  explicit KWGameCCMSInfoArchive(KWGameCCMSInfo info) : info_(std::move(info)) {}
  std::string archiveClassName() const override { return kClassName; }
  void encodeWithCoder(platform::KeyedArchiver& coder) const override;
  const KWGameCCMSInfo& info() const { return info_; }
  // Registers the decoder (once; any thread).
  static void registerClass();

 private:
  KWGameCCMSInfo info_;
};

}  // namespace tolvan
