#include "ui/placeholders/KWReactGameDetailViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "util/PhraseLookup.h"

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
  liveEntry_ = std::make_shared<platform::ui::Button>(platform::ui::ButtonType::Custom);
  liveEntry_->setAccessibilityIdentifier(kLiveEntryID);
  liveEntry_->setTitle(localizedPhrase("ky_live_entry"));
  liveEntry_->setTitleColor(platform::ui::Color::whiteColor());
  liveEntry_->setBackgroundColor(platform::ui::Color::fromRGBHex(0xe72f2f));
  liveEntry_->layer()->setCornerRadius(18);
  const auto b = view()->bounds();
  liveEntry_->setFrame({{(b.size.width - 120) / 2, b.size.height / 2 + 60}, {120, 36}});
  liveEntry_->setAutoresizingMask(
      platform::ui::AutoresizingFlexibleLeftMargin | platform::ui::AutoresizingFlexibleRightMargin |
      platform::ui::AutoresizingFlexibleTopMargin | platform::ui::AutoresizingFlexibleBottomMargin);
  liveEntry_->setHidden(!liveEntryAction_);
  liveEntryTap_ =
      liveEntry_->addAction(platform::ui::ControlEventTouchUpInside, [this](platform::ui::Control&) {
        if (liveEntryAction_) liveEntryAction_();
      });
  view()->addSubview(liveEntry_);
}

void KWReactGameDetailViewController::setLiveEntryAction(std::function<void()> action) {
  liveEntryAction_ = std::move(action);
  if (liveEntry_) liveEntry_->setHidden(!liveEntryAction_);
}

void KWReactGameDetailViewController::resetWithGameID(uint32_t gameID) {
  gameID_ = gameID;
  setTitle(pageTitle(gameID));
  if (navBar_) navBar_->setTitle(title());
}

}  // namespace tolvan
