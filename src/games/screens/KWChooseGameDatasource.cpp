#include "games/screens/KWChooseGameDatasource.h"

#include "comments/KWCommentManager.h"
#include "games/KWGameCCMSManager.h"
#include "games/KWGameManager.h"
#include "games/screens/KWGameScreenServices.h"
#include "hub/KWClientStream.h"
#include "hub/KWNotify.h"
#include "hub/KWPorts.h"
#include "hub/KWSession.h"
#include "luckydraw/KWLuckyDrawManager.h"
#include "notifications/KWRedDotManager.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ViewController.h"
#include "rx/Scheduler.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"

namespace tolvan {

std::shared_ptr<KWChooseGameDatasource> KWChooseGameDatasource::create(
    platform::ui::ViewController& presentingController, std::weak_ptr<KWClientStream> hub) {
  auto datasource = std::make_shared<KWChooseGameDatasource>(presentingController.shared(), std::move(hub));
  std::weak_ptr<KWChooseGameDatasource> weak = datasource;
  datasource->setUp(
      nullptr,
      [weak](RZRootElement& root) {
        if (auto self = weak.lock()) self->buildRows(root);
      },
      false);
  if (auto h = datasource->hub_.lock(); h && h->manager<KWGameManager>())
    for (const auto& game : h->manager<KWGameManager>()->gamesWithPortal())
      if (game) datasource->games_.push_back(*game);
  datasource->setupSignals();
  if (auto themes = KWThemeManager::sharedInstance())
    themes->registerThemeable(std::shared_ptr<KWThemeable>(datasource, datasource.get()));
  if (auto h = datasource->hub_.lock())
    h->notify()->addDelegate(std::shared_ptr<KWNotifyListener>(datasource, datasource.get()),
                             rx::Scheduler::main());
  datasource->refresh();
  return datasource;
}

KWChooseGameDatasource::KWChooseGameDatasource(std::weak_ptr<platform::ui::ViewController> presenting,
                                               std::weak_ptr<KWClientStream> hub)
    : presenting_(std::move(presenting)), hub_(std::move(hub)) {}

std::shared_ptr<const KWGameScreenServices> KWChooseGameDatasource::services() const {
  auto hub = hub_.lock();
  if (!hub || !hub->ports().has<KWGameScreenServices>()) return nullptr;
  return hub->ports().get<KWGameScreenServices>();
}

void KWChooseGameDatasource::setupSignals() {
  auto hub = hub_.lock();
  if (!hub) return;
  auto weak = platform::weakSelf(this);
  auto again = [weak](const auto&) {
    if (auto self = weak.lock()) self->rebuild();
  };
  if (auto comments = hub->manager<KWCommentManager>())
    signals_.push_back(
        comments->didUpdateNotifUnreadCount().deliverOn(rx::Scheduler::main()).subscribeNext(again));
  if (auto dots = hub->manager<KWRedDotManager>())
    signals_.push_back(dots->didUpdateRedDotWithUnionOfFilters({KWRedDotManager::gameRedDotFilter()})
                           .deliverOn(rx::Scheduler::main())
                           .subscribeNext(again));
  signals_.push_back(hub->didUpdateCurrentUser().deliverOn(rx::Scheduler::main()).subscribeNext(again));
  reload(false);
}

void KWChooseGameDatasource::reload(bool force) {
  auto hub = hub_.lock();
  if (!hub) return;
  // Three sources; the list is rebuilt once each has answered (a failure
  // counts as an answer), and again on every later answer of any.
  struct Run {
    bool answered[3] = {false, false, false};
  };
  auto run = std::make_shared<Run>();
  auto weak = platform::weakSelf(this);
  auto answer = [weak, run](int which) {
    run->answered[which] = true;
    auto self = weak.lock();
    if (self && run->answered[0] && run->answered[1] && run->answered[2]) self->rebuild();
  };
  reloads_.clear();
  if (auto games = hub->manager<KWGameManager>())
    reloads_.push_back(games->updatedGameIDArrForceUpdate(force).subscribe(
        [answer](const std::vector<uint32_t>&) { answer(0); },
        [answer](const platform::Error&) { answer(0); }));
  else
    answer(0);
  if (auto ccms = hub->manager<KWGameCCMSManager>())
    reloads_.push_back(ccms->requestGameCCMSInfoIfNeededForce(force).subscribe(
        [answer](const KWGameCCMSInfo&) { answer(1); }, [answer](const platform::Error&) { answer(1); }));
  else
    answer(1);
  reloads_.push_back(checkShowLuckyDrawForceUpdate(force).subscribeNext([weak, answer](bool show) {
    if (auto self = weak.lock()) self->showLuckyDraw_ = show;
    answer(2);
  }));
}

rx::Signal<bool> KWChooseGameDatasource::checkShowLuckyDrawForceUpdate(bool force) {
  std::weak_ptr<KWClientStream> weakHub = hub_;
  return rx::Signal<bool>::defer([weakHub, force]() -> rx::Signal<bool> {
    auto hub = weakHub.lock();
    auto games = hub ? hub->manager<KWGameManager>() : nullptr;
    if (!games || !games->shouldShowLuckyDraw()) return rx::Signal<bool>::just(false);
    if (hub->sessionType() != KWSessionTypeUser) return rx::Signal<bool>::just(true);
    auto luckyDraw = hub->manager<KWLuckyDrawManager>();
    if (!luckyDraw) return rx::Signal<bool>::just(true);
    // A failed configuration request shows the row.
    return luckyDraw->luckyDrawConfigUsingCache(!force)
        .take(1)
        .map([](const KWLuckyDrawManager::ConfigPtr& config) {
          return !config || !config->availableGames().empty();
        })
        .catchReturn(true);
  });
}

void KWChooseGameDatasource::rebuild() {
  refresh();
}

void KWChooseGameDatasource::notifyRefreshGameListDev() {
  reload(true);
}

void KWChooseGameDatasource::configureTheme() {
  rebuild();
}

void KWChooseGameDatasource::dismissThen(std::function<void()> next) {
  auto presenting = presenting_.lock();
  if (!presenting) return;
  presenting->dismissViewController(true, [next = std::move(next)] { next(); });
}

void KWChooseGameDatasource::meGameElementDidTapInstall(KWMeGameElement& element) {
  auto hub = hub_.lock();
  if (!hub) return;
  const auto& game = element.game();
  auto games = hub->manager<KWGameManager>();
  if (game.clientType == 1 && !game.testMode && games) {
    if (auto stored = games->gameObjectForGameID(game.gameID)) return games->openGame(stored);
  }
  auto s = services();
  if (s && s->navigateToGameID) s->navigateToGameID(game.gameID);
}

void KWChooseGameDatasource::buildRows(RZRootElement& root) {
  auto hub = hub_.lock();
  auto s = services();
  const std::optional<uint32_t> current = s && s->portalGameID ? s->portalGameID() : std::nullopt;
  auto dots = hub ? hub->manager<KWRedDotManager>() : nullptr;
  auto comments = hub ? hub->manager<KWCommentManager>() : nullptr;
  const auto theme = currentAppTheme();
  const auto& popover = *theme->popover();
  auto weak = platform::weakSelf(this);
  std::weak_ptr<KWMeGameElementDelegate> delegate = std::shared_ptr<KWMeGameElementDelegate>(
      RZElementsDatasource::shared_from_this(), static_cast<KWMeGameElementDelegate*>(this));
  RZElement::Elements rows;
  for (const auto& game : games_) {
    uint64_t unread = 0;
    if (dots && comments && dots->shouldShowRedDotWithId(KWRedDotManager::gameRedDotIDForGameID(game.gameID)))
      unread = comments->unreadCountByRegionAfterRedDotForGameID(game.gameID);
    const bool selected = current && *current == game.gameID;
    auto row = std::make_shared<KWMeGameElement>(game, delegate, selected, unread, true);
    row->setBottomSeparatorColor(popover.cellSeparatorColor());
    const uint32_t id = game.gameID;
    row->setOnTap([weak, id](RZElement&) {
      auto self = weak.lock();
      if (!self) return;
      self->dismissThen([weak, id] {
        auto me = weak.lock();
        auto services = me ? me->services() : nullptr;
        if (services && services->navigateToGameID) services->navigateToGameID(id);
      });
    });
    rows.push_back(row);
  }
  if (showLuckyDraw_) {
    auto lucky =
        KWLabelElement::create(localizedPhraseForKey("ky_label_lucky_draw"), std::nullopt,
                               platform::ui::ImageAssets::shared().named("homeslide_nav_ic_luckydraw"));
    lucky->setKey(kLuckyDrawRowKey);
    lucky->setBackgroundColor(popover.bgColor());
    lucky->setTitleColor(popover.primaryTextColor());
    lucky->setHasNextPage(true);
    lucky->setCellContentPadding({13, 15, 13, 15});
    lucky->setIconSize(32);
    lucky->setCornerRadius(7);
    lucky->setIconRightPadding(12);
    lucky->setTitleFont(KWTheme::fontOfSize(15));
    lucky->setOnTap([weak](RZElement&) {
      auto self = weak.lock();
      if (!self) return;
      self->dismissThen([weak] {
        auto me = weak.lock();
        auto hub = me ? me->hub_.lock() : nullptr;
        auto services = me ? me->services() : nullptr;
        if (!hub || !services) return;
        if (hub->sessionType() == KWSessionTypeUser) {
          if (services->openLuckyDraw) services->openLuckyDraw();
        } else if (services->presentLoginViewControllerForGuest) {
          services->presentLoginViewControllerForGuest();
        }
      });
    });
    rows.push_back(lucky);
  }
  root.setSections({RZSectionElement::create(rows)});
}

}  // namespace tolvan
