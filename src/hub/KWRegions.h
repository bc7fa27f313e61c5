#pragma once
// The two remembered regions: the one the messenger server reported and the
// one the user chose. A value: changing one half makes a new pair that keeps
// the other. Its keyed archive ("KWRegions", both halves by name) is the
// regions file of the app group.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tolvan {

struct KWRegions {
  static constexpr const char* kClassName = "KWRegions";

  std::optional<std::string> serverRegion;
  std::optional<std::string> userRegion;

  KWRegions withServerRegion(std::optional<std::string> region) const {
    return {std::move(region), userRegion};
  }
  KWRegions withUserRegion(std::optional<std::string> region) const {
    return {serverRegion, std::move(region)};
  }
  bool operator==(const KWRegions&) const = default;

  // The keyed archive; empty when it cannot be written.
  std::vector<std::uint8_t> archivedData() const;
  // The pair of an archive; nullopt for anything that is not one. A half
  // that is not one of the seven region codes reads as absent: a damaged or
  // foreign file can never put an unknown region into a host name.
  static std::optional<KWRegions> fromArchivedData(std::span<const std::uint8_t> data);
};

}  // namespace tolvan
