#pragma once
// The new-account step's screen: the account exists and is signed in; an
// optional avatar and nickname (at most 32 UTF-8 bytes, whole characters),
// then Next saves them and launches the messenger (Next stays disabled from
// the tap on: the save ends in the launch). No back button: the earlier
// steps are gone. Made alone (the testers' screen does), Next does nothing.

#include <memory>
#include <string>

#include "account/screens/signup/KWSignUpMobileNewAccountModuleProtocols.h"
#include "account/screens/signup/KWSignupTextField.h"
#include "platform/ui/GestureRecognizer.h"
#include "ui/screens/KWViewController.h"

namespace platform::ui {
class Button;
class Image;
class Label;
class ScrollView;
class TapGestureRecognizer;
}  // namespace platform::ui

namespace tolvan {

class KWSignUpMobileNewAccountModulePresenter;

class KWSignUpMobileNewAccountModuleViewController
    : public KWViewController,
      public KWSignUpMobileNewAccountModuleUserInterfaceProtocol,
      public KWSignupTextFieldDelegate,
      public platform::ui::GestureRecognizerDelegate {
 public:
  static constexpr const char* kNicknameID = "signup.newAccount.nickname";
  static constexpr const char* kNextID = "signup.newAccount.next";
  static constexpr const char* kAvatarID = "signup.newAccount.avatar";
  // The nickname's limit in UTF-8 bytes: typing stops below it, text an
  // input method commits is cut back to it.
  static constexpr size_t kNicknameBytes = 32;

  ~KWSignUpMobileNewAccountModuleViewController() override;
  std::string className() const override { return "KWSignUpMobileNewAccountModuleViewController"; }
  void setPresenter(std::shared_ptr<KWSignUpMobileNewAccountModulePresenter> p) { presenter_ = std::move(p); }

  const std::shared_ptr<KWSignupTextField>& textField() const { return textField_; }
  const std::shared_ptr<platform::ui::Button>& nextButton() const { return nextButton_; }
  const std::shared_ptr<platform::ui::Button>& avatarButton() const { return avatarButton_; }
  const std::shared_ptr<platform::ui::Image>& image() const { return image_; }
  // The chosen avatar: kept and shown on the button.
  void setImage(std::shared_ptr<platform::ui::Image> image);

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  bool shouldCustomizeBackButton() const override { return false; }

  void viewHudShowLoadingInView() override;
  void viewHudHideInView() override;
  void viewDidChooseAvatar(std::shared_ptr<platform::ui::Image> image) override {
    setImage(std::move(image));
  }

  bool textFieldShouldChangeCharactersInRange(KWSignupTextField& field, platform::ui::TextRange range,
                                              const std::string& replacement) override;
  void textFieldDidChangeText(KWSignupTextField& field, const std::string& text) override;
  void refreshLayoutDuringAnimation() override;
  bool gestureRecognizerShouldReceiveTouch(platform::ui::GestureRecognizer&,
                                           const platform::ui::Touch&) override;

 private:
  void didTapNext();
  void didTapAvatar();

  std::shared_ptr<KWSignUpMobileNewAccountModulePresenter> presenter_;
  std::shared_ptr<platform::ui::ScrollView> scrollView_;
  std::shared_ptr<platform::ui::View> detailContainer_;
  std::shared_ptr<platform::ui::Label> selectAvatarLabel_;
  std::shared_ptr<platform::ui::Label> infoAvatarLabel_;
  std::shared_ptr<platform::ui::Button> avatarButton_;
  std::shared_ptr<platform::ui::Button> nextButton_;
  std::shared_ptr<KWSignupTextField> textField_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> tap_;
  std::shared_ptr<platform::ui::Image> image_;
};

}  // namespace tolvan
