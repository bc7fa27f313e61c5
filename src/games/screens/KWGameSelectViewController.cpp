/*
 * Sets up the grid of game cards and the enter button, and carries the user's choice from a tapped
 * card to the landing setting. viewDidLoad makes the views and the datasource first, then takes
 * the known games, clears the selection and subscribes to later game updates. The grid's model is
 * built from games_ and selectedGameID_, so a change to either needs a refresh of the datasource
 * before the cards show it. The hub is locked anew at each use and may be gone, which takeGames,
 * fetchGames and didTapEnterTolvan each allow for.
 */
#include "games/screens/KWGameSelectViewController.h"

#include "config/KWLandingViewManager.h"
#include "games/KWGameManager.h"
#include "games/screens/KWGameScreenServices.h"
#include "games/screens/KWGameSelectElement.h"
#include "hub/KWClientStream.h"
#include "hub/KWPorts.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWCollElementDatasource.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeRoundActionButton.h"

namespace tolvan {

using platform::ui::Rect;

KWGameSelectViewController::KWGameSelectViewController(KWScreenContext context)
    : context_(std::move(context)) {}

void KWGameSelectViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  navBar_ = KWThemedNavigationBar::create();
  const auto language = kwLanguageOf(context_);
  navBar_->setTitle(language->localizedPhrase("ky_launch_game_select"));
  view()->addSubview(navBar_);

  auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
  layout->setMinimumLineSpacing(0);
  layout->setMinimumInteritemSpacing(0);
  // The cards keep 8 from the grid's edges (the section's inset: the grid
  // lays its items out within it).
  layout->setSectionInset({8, 8, 0, 8});
  collectionView_ = std::make_shared<platform::ui::CollectionView>(Rect{}, layout);
  collectionView_->setBackgroundColor(platform::ui::Color::clear());
  collectionView_->setAccessibilityIdentifier(kGridID);
  view()->addSubview(collectionView_);

  divider_ = std::make_shared<platform::ui::View>();
  view()->addSubview(divider_);

  enterTolvan_ = platform::ui::Button::make();
  KWThemeRoundActionButton::themeActionButton(*enterTolvan_);
  enterTolvan_->setTitle(language->localizedPhrase("ky_bt_enter_zub"));
  enterTolvan_->setAccessibilityIdentifier(kEnterButtonID);
  // Weak, because the button and the datasource belong to this controller and keep these blocks: a
  // strong reference would hold the controller alive through its own members.
  auto weak = platform::weakSelf(this);
  enterTolvan_->addTarget(enterTolvan_, platform::ui::ControlEventTouchUpInside,
                          [weak](platform::ui::Control&) {
                            if (auto self = weak.lock()) self->didTapEnterTolvan();
                          });
  view()->addSubview(enterTolvan_);

  // Each run makes new cards from the current state. A card's check mark is fixed when it is
  // constructed, so a changed selection shows only once this block has run again.
  datasource_ = KWCollElementDatasource::create([weak]() -> KWCollElementDatasource::Model {
    auto self = weak.lock();
    KWCollElementDatasource::Model model;
    if (!self) return model;
    auto hub = self->context_.lockHub();
    const std::string region = hub ? hub->region() : std::string();
    for (const auto& game : self->games_) {
      const bool checked = self->selectedGameID_ && *self->selectedGameID_ == game.gameID;
      auto element = std::make_shared<KWGameSelectElement>(game, checked, region);
      // Copied by value so that the tap block holds no reference into games_, which takeGames
      // clears and refills.
      const uint32_t id = game.gameID;
      element->setOnTapBlock([weak, id](KWCollElement&) {
        if (auto me = weak.lock()) me->setSelectedGameID(id);
      });
      model.push_back(element);
    }
    return model;
  });
  datasource_->setCollectionView(collectionView_);

  // The games are taken before the selection is cleared because setSelectedGameID refreshes the
  // grid. Clearing it also disables the enter button and drops a selection made before the view
  // loaded.
  takeGames();
  setSelectedGameID(std::nullopt);
  fetchGames();
  configureTheme();
}

void KWGameSelectViewController::takeGames() {
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<KWGameManager>() : nullptr;
  games_.clear();
  if (manager)
    for (const auto& game : manager->gamesWithPortalForNewUser())
      if (game) games_.push_back(*game);
}

// The IDs that arrive are not used: they only signal that the list must be read again from the
// manager.
void KWGameSelectViewController::fetchGames() {
  auto hub = context_.lockHub();
  auto manager = hub ? hub->manager<KWGameManager>() : nullptr;
  if (!manager) return;
  auto weak = platform::weakSelf(this);
  gameIDs_ = manager->updatedGameIDArrForceUpdate(false).subscribeNext([weak](const std::vector<uint32_t>&) {
    auto self = weak.lock();
    if (!self) return;
    self->takeGames();
    if (self->datasource_) self->datasource_->refresh();
  });
}

// Before the button exists only the value is stored. The guard does not look at the datasource, so
// viewDidLoad must have created it before its first call here.
void KWGameSelectViewController::setSelectedGameID(std::optional<uint32_t> gameID) {
  selectedGameID_ = gameID;
  if (!isViewLoaded() || !enterTolvan_) return;
  enterTolvan_->setEnabled(gameID.has_value());
  enterTolvan_->layer()->setBorderColor(gameID ? platform::ui::Color::fromRGBHex(0xeb3737)
                                               : kwAppThemeOf(context_)->common()->placeholderColor());
  datasource_->refresh();
}

void KWGameSelectViewController::didTapEnterTolvan() {
  if (!selectedGameID_) return;
  auto hub = context_.lockHub();
  if (!hub) return;
  // The landing game is registered before the root UI is rebuilt, so that the rebuild can find it.
  // Without a landing manager the rebuild still takes place.
  if (auto landing = hub->manager<KWLandingViewManager>())
    landing->registerGameDetailIDForLanding(*selectedGameID_, hub->region());
  auto services =
      hub->ports().has<KWGameScreenServices>() ? hub->ports().get<KWGameScreenServices>() : nullptr;
  if (services) services->resetRootViewController();
}

void KWGameSelectViewController::configureTheme() {
  KWViewController::configureTheme();
  // The base screen themes itself before the screen's own views exist.
  if (!isViewLoaded() || !divider_) return;
  const auto& common = *kwAppThemeOf(context_)->common();
  divider_->setBackgroundColor(common.cellSeparatorColor());
  enterTolvan_->setTitleColor(common.placeholderColor(), platform::ui::ControlStateDisabled);
  // The border colour depends on both the theme and the selection, so the unchanged selection is
  // applied again to recolour it.
  setSelectedGameID(selectedGameID_);
}

void KWGameSelectViewController::viewWillLayoutSubviews() {
  KWViewController::viewWillLayoutSubviews();
  const auto size = view()->bounds().size;
  const double barHeight = KWThemedNavigationBar::requiredHeight();
  const double button = KWThemeRoundActionButton::actionButtonHeight();
  navBar_->setFrame({0, 0, size.width, barHeight});
  // Laid out from the bottom up, and the grid gets what is left. With a height of 600, a button of
  // 44, a bar of 64 and a pixel of 0.5, the button starts at 541, the divider at 525.5, and the
  // grid is 461.5 high.
  const double buttonTop = size.height - 15 - button;
  const double dividerTop = buttonTop - 15 - KWTheme::pixel();
  collectionView_->setFrame({0, barHeight, size.width, std::max(0.0, dividerTop - barHeight)});
  divider_->setFrame({0, dividerTop, size.width, KWTheme::pixel()});
  enterTolvan_->setFrame({15, buttonTop, std::max(0.0, size.width - 30), button});
}

}  // namespace tolvan
