#pragma once
// What the packet utilities need of the store's user entity. The messenger
// store implements it; the utilities only set fields and never save.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvan {

class MoxStoreUser {
 public:
  virtual ~MoxStoreUser() = default;

  virtual std::int64_t userIDValue() const = 0;
  // A version the store holds no value for reads as 0.
  virtual std::uint32_t basicInfoVersionValue() const = 0;
  virtual std::uint32_t moxInfoVersionValue() const = 0;

  virtual void setBasicInfoVersion(std::uint32_t value) = 0;
  virtual void setUsername(std::optional<std::string> value) = 0;
  virtual void setNickname(std::optional<std::string> value) = 0;
  virtual void setAvatarID(std::optional<std::vector<std::uint8_t>> value) = 0;
  virtual void setStatus(std::uint32_t value) = 0;
  virtual void setMoxInfoVersion(std::uint32_t value) = 0;
  virtual void setSignature(std::optional<std::string> value) = 0;
  virtual void setEnergy(std::uint32_t value) = 0;
  virtual void setEnergyLimit(std::uint32_t value) = 0;
  virtual void setGender(std::uint32_t value) = 0;
  virtual void setBirthday(std::optional<std::string> value) = 0;
  virtual void setLocation(std::optional<std::string> value) = 0;
  // The name the current user gave this buddy.
  virtual void setRename(std::optional<std::string> value) = 0;
};

}  // namespace tolvan
