#pragma once
// Names one of the two standard alert buttons. Values are equal by type
// alone: the title (a phrase) is not compared.

#include <cstdint>
#include <string>

namespace tolvan {

class KWLanguage;

class KWAlertViewValue {
 public:
  enum Type : int32_t { OkType = 0, CancelType = 1 };

  KWAlertViewValue(std::string title, int32_t type) : title_(std::move(title)), type_(type) {}
  // Titled in the language given (the alert's).
  static KWAlertViewValue ok(KWLanguage& language);
  static KWAlertViewValue cancel(KWLanguage& language);

  const std::string& title() const { return title_; }
  int32_t type() const { return type_; }
  bool isOk() const { return type_ == OkType; }
  bool isCancel() const { return type_ == CancelType; }
  size_t hash() const { return static_cast<size_t>(static_cast<int64_t>(type_)); }
  bool operator==(const KWAlertViewValue& other) const { return type_ == other.type_; }

 private:
  std::string title_;
  int32_t type_;
};

}  // namespace tolvan
