#pragma once
// One country a mobile number may belong to: its region code, and its
// calling code and name in the app's language, each filled from the
// calling-code service on first read when not set, and kept (a name does
// not follow a later change of language).

#include <optional>
#include <string>

namespace tolvan {

class KWCountryPhoneCodeItem {
 public:
  KWCountryPhoneCodeItem() = default;
  explicit KWCountryPhoneCodeItem(std::string countryCode) : countryCode_(std::move(countryCode)) {}
  static KWCountryPhoneCodeItem withCountryCode(const std::string& countryCode) {
    return KWCountryPhoneCodeItem(countryCode);
  }

  // Two-letter region code, upper case ("SG").
  const std::string& countryCode() const { return countryCode_; }
  void setCountryCode(std::string v) { countryCode_ = std::move(v); }
  // Digits without "+"; empty for a region the library does not know.
  const std::string& callingCode() const;
  void setCallingCode(std::string v) { callingCode_ = std::move(v); }
  const std::string& localizedName() const;
  void setLocalizedName(std::string v) { localizedName_ = std::move(v); }
  // For logs only.
  std::string description() const;

 private:
  std::string countryCode_;
  mutable std::optional<std::string> callingCode_;
  mutable std::optional<std::string> localizedName_;
};

}  // namespace tolvan
