/*
 * The screen owns this object, which owns the interactor; both point back to it or from it weakly,
 * so closing the screen frees the chain. Taps go down to the interactor, while the loading state
 * and the chosen avatar come back up through the user interface.
 */
#pragma once
// Passes the new-account screen's request on and the interactor's loading
// state back.

#include <memory>
#include <string>

#include "account/screens/signup/KWSignUpMobileNewAccountModuleProtocols.h"

namespace tolvan {

class KWSignUpMobileNewAccountModuleWireframe;

class KWSignUpMobileNewAccountModulePresenter
    : public KWSignUpMobileNewAccountModuleInteractorOutputProtocol {
 public:
  void setInteractor(std::shared_ptr<KWSignUpMobileNewAccountModuleInteractorInputProtocol> i) {
    interactor_ = std::move(i);
  }
  void setUserInterface(std::weak_ptr<KWSignUpMobileNewAccountModuleUserInterfaceProtocol> ui) {
    userInterface_ = std::move(ui);
  }
  void setWireframe(std::shared_ptr<KWSignUpMobileNewAccountModuleWireframe> w) { wireframe_ = std::move(w); }
  // The screen's destructor calls this, so that the presenter and the wireframe do not keep each
  // other alive.
  void releaseWireframe() { wireframe_.reset(); }

  void didTapNextWithImage(const std::shared_ptr<platform::ui::Image>& image, const std::string& name) {
    if (interactor_) interactor_->updateName(name, image);
  }
  void didTapAvatarFrom(platform::ui::ViewController& from) {
    if (!interactor_) return;
    auto ui = userInterface_;
    // The callback holds the weak screen pointer and not the presenter, so a picture chosen after
    // the screen has closed is dropped.
    interactor_->chooseAvatar(from, [ui](std::shared_ptr<platform::ui::Image> image) {
      if (auto u = ui.lock()) u->viewDidChooseAvatar(std::move(image));
    });
  }
  void hudShowLoadingInView() override {
    if (auto ui = userInterface_.lock()) ui->viewHudShowLoadingInView();
  }
  void hudHideInView() override {
    if (auto ui = userInterface_.lock()) ui->viewHudHideInView();
  }

 private:
  std::shared_ptr<KWSignUpMobileNewAccountModuleInteractorInputProtocol> interactor_;
  std::weak_ptr<KWSignUpMobileNewAccountModuleUserInterfaceProtocol> userInterface_;
  std::shared_ptr<KWSignUpMobileNewAccountModuleWireframe> wireframe_;
};

}  // namespace tolvan
