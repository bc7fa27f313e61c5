#pragma once
// The calling-code button at the front of the phone field: a down arrow, the
// two-letter country and "+" with its calling code, and a hairline at its
// right edge. It starts with the device's default country.

#include <memory>
#include <optional>
#include <string>

#include "account/signup/KWCountryPhoneCodeItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Forward.h"

namespace tolvan {

class KWSignupCountryCodeView : public platform::ui::Button {
 public:
  static constexpr double kMaxWidth = 100;
  static constexpr double kMaxHeight = 44;
  static constexpr double kGap = 5;

  KWSignupCountryCodeView();
  std::string className() const override { return "KWSignupCountryCodeView"; }

  // The default country's item when none was set.
  const KWCountryPhoneCodeItem& item() const;
  void setItem(const KWCountryPhoneCodeItem& item);

  const std::shared_ptr<platform::ui::ImageView>& arrow() const { return arrow_; }
  const std::shared_ptr<platform::ui::Label>& countryCodeLabel() const { return countryCodeLabel_; }
  const std::shared_ptr<platform::ui::Label>& countryPhoneLabel() const { return countryPhoneLabel_; }
  const std::shared_ptr<platform::ui::View>& divider() const { return divider_; }

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;

 private:
  std::shared_ptr<platform::ui::ImageView> arrow_;
  std::shared_ptr<platform::ui::Label> countryCodeLabel_;
  std::shared_ptr<platform::ui::Label> countryPhoneLabel_;
  std::shared_ptr<platform::ui::View> divider_;
  mutable std::optional<KWCountryPhoneCodeItem> item_;
};

}  // namespace tolvan
