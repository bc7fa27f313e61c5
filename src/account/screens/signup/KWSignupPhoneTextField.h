#pragma once
// The sign-up field for a mobile number: the calling-code button in front of
// the typed digits. `text` is the calling code directly followed by the
// typed digits (what the number check is given); `mobileNumber` is the typed
// digits alone.

#include <memory>
#include <string>

#include "account/screens/signup/KWSignupTextField.h"

namespace tolvan {

class KWCountryPhoneCodeItem;
class KWSignupCountryCodeView;
class KWSignupPhoneTextField;

class KWSignupPhoneTextFieldDelegate {
 public:
  virtual ~KWSignupPhoneTextFieldDelegate() = default;
  virtual void textFieldDidTapCallingCode(KWSignupPhoneTextField&) {}
};

class KWSignupPhoneTextField : public KWSignupTextField {
 public:
  static constexpr const char* kCallingCodeID = "signup.callingCode";
  std::string className() const override { return "KWSignupPhoneTextField"; }

  void setCallingCodeDelegate(std::weak_ptr<KWSignupPhoneTextFieldDelegate> d) {
    callingCodeDelegate_ = std::move(d);
  }
  const std::shared_ptr<KWSignupCountryCodeView>& phoneCountry() const { return phoneCountry_; }

  const KWCountryPhoneCodeItem& item() const;
  void setItem(const KWCountryPhoneCodeItem& item);
  std::string mobileNumber() const { return typedText(); }
  std::string mobileCountryCode() const;
  std::string mobileCountry() const;
  std::string text() const override;

  void layoutSubviews() override;

 protected:
  friend class KWSignupTextField;
  KWSignupPhoneTextField() = default;
  void setup() override;

 private:
  std::shared_ptr<KWSignupCountryCodeView> phoneCountry_;
  std::weak_ptr<KWSignupPhoneTextFieldDelegate> callingCodeDelegate_;
};

}  // namespace tolvan
