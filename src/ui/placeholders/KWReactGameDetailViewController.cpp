#include "ui/placeholders/KWReactGameDetailViewController.h"

#include "ui/screens/KWThemedNavigationBar.h"

namespace tolvan {

namespace {
std::string pageTitle(uint32_t gameID) {
  return "Game " + std::to_string(gameID);
}
}  // namespace

KWReactGameDetailViewController::KWReactGameDetailViewController(uint32_t gameID)
    : KWPlaceholderViewController("KWReactGameDetailViewController", pageTitle(gameID)), gameID_(gameID) {}

KWReactGameDetailViewController::~KWReactGameDetailViewController() = default;

void KWReactGameDetailViewController::viewDidLoad() {
  KWPlaceholderViewController::viewDidLoad();
  navBar_ = KWThemedNavigationBar::create();
  view()->addSubview(navBar_);
  navBar_->setUpContraintsWithViewController(*this);
  navBar_->setTitle(title());
  navBar_->addChatBtn();
}

void KWReactGameDetailViewController::resetWithGameID(uint32_t gameID) {
  gameID_ = gameID;
  setTitle(pageTitle(gameID));
  if (navBar_) navBar_->setTitle(title());
}

}  // namespace tolvan
