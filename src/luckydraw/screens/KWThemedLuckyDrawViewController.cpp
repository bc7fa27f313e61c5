/*
 * Puts a themed bar above the wheel view of one game and pins both to the screen's root. Each view
 * is made on first request, from the values in configAndID_, and kept in its field. viewDidLoad
 * asks for both before anything else, because the title, the back button and configureConstraints
 * then use the fields directly and need them set.
 */
#include "luckydraw/screens/KWThemedLuckyDrawViewController.h"

#include "luckydraw/KWLuckyDrawPortalLook.h"
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawView.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWThemedNavigationBar.h"

namespace tolvan {

KWThemedLuckyDrawViewController::KWThemedLuckyDrawViewController(KWScreenContext context,
                                                                 KWGameConfigAndID configAndID)
    : context_(std::move(context)), configAndID_(std::move(configAndID)) {}

// The first call also sets the game id, so asking for the view before the screen has loaded
// already starts the loading; later calls return the same view and start nothing.
const std::shared_ptr<KWRCTLuckyDrawView>& KWThemedLuckyDrawViewController::luckyDrawView() {
  if (!luckyDrawView_) {
    luckyDrawView_ = KWRCTLuckyDrawView::initWithFrame({}, context_);
    // The game first: it starts the view's pipelines.
    luckyDrawView_->setGameID(configAndID_.gameID);
    const auto look = KWLuckyDrawPortalLook::of(configAndID_.config);
    luckyDrawView_->setBgImageURL(look.bgImageUrl);
    luckyDrawView_->setFontColor(look.fontColor);
  }
  return luckyDrawView_;
}

const std::shared_ptr<KWThemedNavigationBar>& KWThemedLuckyDrawViewController::navBar() {
  if (!navBar_) {
    // The bar gets a colours object even when the configuration names no colour; each missing one
    // simply stays empty in it.
    auto colors = std::make_shared<KWThemedNavigationBarColors>();
    const auto& bar = configAndID_.config.navBar;
    colors->bgColor = bar.bgColor;
    colors->titleColor = bar.fgColor;
    colors->backButtonColor = bar.backButtonColor;
    navBar_ = KWThemedNavigationBar::create(std::move(colors));
  }
  return navBar_;
}

void KWThemedLuckyDrawViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  view()->addSubview(navBar());
  view()->addSubview(luckyDrawView());
  navBar_->setTitle(kwPhraseOf(context_, "ky_label_lucky_draw"));
  // The action holds the screen weakly: the bar lives as long as the screen.
  auto weak = platform::weakSelf(this);
  navBar_->addBackButton([weak] {
    auto screen = weak.lock();
    // The pointer is null when the screen is gone or sits in no navigation controller, and the tap
    // then does nothing.
    if (auto* navigation = screen ? screen->navigationController() : nullptr)
      navigation->popViewController(true);
  });
  configureConstraints();
}

// The bar has a fixed height and the wheel view takes the rest, so a change in requiredHeight()
// moves the view's top edge with it.
void KWThemedLuckyDrawViewController::configureConstraints() {
  auto root = view();
  const double barHeight = KWThemedNavigationBar::requiredHeight();
  navBar_->makeConstraints([&](platform::ui::ConstraintMaker& make) {
    make.leading().trailing().top().equalTo(root);
    make.height().equalTo(barHeight);
  });
  luckyDrawView_->makeConstraints([&](platform::ui::ConstraintMaker& make) {
    make.leading().trailing().bottom().equalTo(root);
    make.top().equalTo(platform::ui::anchors(navBar_).bottom());
  });
}

}  // namespace tolvan
