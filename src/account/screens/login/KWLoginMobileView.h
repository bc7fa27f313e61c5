#pragma once
// The mobile-number row of the login screen: icon, divider, the country
// button ("SG +65"), the number field and the menu button that opens the
// remembered-account list. It reports what the user does and decides nothing.

#include <memory>
#include <string>

#include "account/screens/login/KWLoginInputRow.h"
#include "account/signup/KWCountryPhoneCodeItem.h"

namespace tolvan {

class KWLoginMobileView;

class KWLoginMobileViewProtocol {
 public:
  virtual ~KWLoginMobileViewProtocol() = default;
  virtual void mobileViewDidTapCountryButton(KWLoginMobileView&) {}
  virtual void mobileViewDidTapMenuButton(KWLoginMobileView&) {}
  virtual void mobileViewDidChangeText(KWLoginMobileView&, const std::string& /*text*/) {}
};

class KWLoginMobileView : public KWLoginInputRow {
 public:
  static constexpr const char* kFieldID = "login.mobile";
  static constexpr const char* kCountryID = "login.mobile.country";
  static constexpr const char* kMenuID = "login.mobile.menu";
  static constexpr double kCountryButtonWidth = 100;

  static std::shared_ptr<KWLoginMobileView> create();
  std::string className() const override { return "KWLoginMobileView"; }

  void setDelegate(std::weak_ptr<KWLoginMobileViewProtocol> d) { delegate_ = std::move(d); }
  const KWCountryPhoneCodeItem& item() const { return item_; }
  void setItem(KWCountryPhoneCodeItem item);
  // The number exactly as typed.
  std::string mobileNumber() const;
  const std::string& mobileCountryCode() const { return item_.callingCode(); }
  const std::string& mobileCountry() const { return item_.countryCode(); }
  std::string text() const { return mobileNumber(); }
  void setText(const std::string& text);
  // 0 no menu button, 1 closed, 2 open; other values are only kept.
  int state() const { return state_; }
  void setState(int state);
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;

  const std::shared_ptr<platform::ui::Button>& countryButton() const { return countryButton_; }
  const std::shared_ptr<platform::ui::Button>& menuButton() const { return menuButton_; }

  void layoutSubviews() override;

 private:
  KWLoginMobileView();
  void setUp();

  KWCountryPhoneCodeItem item_;
  std::shared_ptr<platform::ui::Button> countryButton_;
  std::shared_ptr<platform::ui::View> borderView_;
  std::shared_ptr<platform::ui::Button> menuButton_;
  std::weak_ptr<KWLoginMobileViewProtocol> delegate_;
  int state_ = 0;
};

}  // namespace tolvan
