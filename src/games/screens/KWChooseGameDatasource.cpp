/*
 * Builds the rows of the choose-game list and keeps them current. The games are copied once at
 * creation; signals, reload answers and theme changes then lead to rebuild, which has buildRows
 * make the rows anew from those copies, the current ports and the set of added entries that said
 * yes. A row tap first dismisses the presenting controller and only then navigates or opens the
 * entry. The callbacks hold the datasource weakly, because they can outlast it.
 */
#include "games/screens/KWChooseGameDatasource.h"

#include "games/KWGameCCMSManager.h"
#include "games/KWGameManager.h"
#include "games/screens/KWGameScreenServices.h"
#include "hub/KWClientStream.h"
#include "hub/KWNotify.h"
#include "hub/KWPorts.h"
#include "hub/KWSession.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ViewController.h"
#include "ports/KWCommentUnread.h"
#include "ports/KWGameRedDots.h"
#include "rx/Scheduler.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/ports/KWFeatureEntries.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"

#include <algorithm>

namespace tolvan {

// Setup happens here and not in the constructor because it hands out weak and shared pointers to
// the datasource, which work only once a shared_ptr owns it.
std::shared_ptr<KWChooseGameDatasource> KWChooseGameDatasource::create(
    platform::ui::ViewController& presentingController, KWScreenContext context) {
  auto datasource = std::make_shared<KWChooseGameDatasource>(presentingController.shared(), context);
  std::weak_ptr<KWChooseGameDatasource> weak = datasource;
  datasource->setUp(
      nullptr,
      [weak](RZRootElement& root) {
        if (auto self = weak.lock()) self->buildRows(root);
      },
      false);
  // Must come before setupSignals: with neither manager present and no added entries, its reload
  // answers at once and rebuilds from games_. Later reloads do not refill the copies, so a changed
  // game list adds or removes no game row here.
  if (auto h = datasource->context_.lockHub(); h && h->manager<KWGameManager>())
    for (const auto& game : h->manager<KWGameManager>()->gamesWithPortal())
      if (game) datasource->games_.push_back(*game);
  datasource->setupSignals();
  if (auto themes = kwThemesOf(datasource->context_))
    themes->registerThemeable(std::shared_ptr<KWThemeable>(datasource, datasource.get()));
  if (auto h = datasource->context_.lockHub())
    h->notify()->addDelegate(std::shared_ptr<KWNotifyListener>(datasource, datasource.get()),
                             rx::Scheduler::main());
  // Shows the game rows now instead of waiting for the reload; added entries join as their answers
  // come in.
  datasource->refresh();
  return datasource;
}

KWChooseGameDatasource::KWChooseGameDatasource(std::weak_ptr<platform::ui::ViewController> presenting,
                                               KWScreenContext context)
    : presenting_(std::move(presenting)), context_(std::move(context)) {}

std::shared_ptr<KWGameScreenServices> KWChooseGameDatasource::services() const {
  auto hub = context_.lockHub();
  if (!hub || !hub->ports().has<KWGameScreenServices>()) return nullptr;
  return hub->ports().get<KWGameScreenServices>();
}

void KWChooseGameDatasource::setupSignals() {
  auto hub = context_.lockHub();
  if (!hub) return;
  auto weak = platform::weakSelf(this);
  // Takes a value of any type and drops it, so one callback serves three different signals; the
  // rebuild reads the current state itself.
  auto again = [weak](const auto&) {
    if (auto self = weak.lock()) self->rebuild();
  };
  if (auto comments = hub->ports().find<KWCommentUnread>())
    signals_.push_back(
        comments->didUpdateNotifUnreadCount().deliverOn(rx::Scheduler::main()).subscribeNext(again));
  if (auto dots = hub->ports().find<KWGameRedDots>())
    signals_.push_back(dots->didUpdateGameRedDots().deliverOn(rx::Scheduler::main()).subscribeNext(again));
  signals_.push_back(hub->didUpdateCurrentUser().deliverOn(rx::Scheduler::main()).subscribeNext(again));
  reload(false);
}

void KWChooseGameDatasource::reload(bool force) {
  auto hub = context_.lockHub();
  if (!hub) return;
  // The game list, the content information and each added entry's
  // decision; the list is rebuilt once each has answered (a failure counts
  // as an answer), and again on every later answer of any.
  const auto entries = KWFeatureEntries::of(hub->ports())->at(KWFeatureEntry::Place::ChooseGame);
  // One slot per source: 0 for the game list, 1 for the content information, 2 + i for entry i.
  // With three entries there are five slots, and the second entry sets slot 3. Slots are never
  // reset, which is why each answer after the last missing one rebuilds again. Every reload gets
  // its own vector, so an answer cannot count towards another round.
  auto answered = std::make_shared<std::vector<bool>>(2 + entries.size(), false);
  auto weak = platform::weakSelf(this);
  auto answer = [weak, answered](size_t which) {
    answered->at(which) = true;
    auto self = weak.lock();
    if (self && std::find(answered->begin(), answered->end(), false) == answered->end()) self->rebuild();
  };
  reloads_.clear();
  // A missing manager answers on the spot; its slot would otherwise stay false and hold back this
  // round's rebuild.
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
  // Only the first value of each entry counts. The set has to change before answer is called,
  // since that call may rebuild the rows from it.
  for (size_t i = 0; i < entries.size(); ++i)
    reloads_.push_back(
        entries[i]->shown(force).take(1).subscribeNext([weak, answer, i, key = entries[i]->key()](bool show) {
          if (auto self = weak.lock()) {
            if (show)
              self->shownAddedEntries_.insert(key);
            else
              self->shownAddedEntries_.erase(key);
          }
          answer(2 + i);
        }));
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

// Runs next from the dismissal's completion, so the new screen does not compete with the closing
// popover. If the presenting controller is gone, next is dropped and the tap has no effect.
void KWChooseGameDatasource::dismissThen(std::function<void()> next) {
  auto presenting = presenting_.lock();
  if (!presenting) return;
  presenting->dismissViewController(true, [next = std::move(next)] { next(); });
}

void KWChooseGameDatasource::meGameElementDidTapInstall(KWMeGameElement& element) {
  auto hub = context_.lockHub();
  if (!hub) return;
  const auto& game = element.game();
  auto games = hub->manager<KWGameManager>();
  // Opens the manager's stored game, not the row's copy, which may be older. A test-mode game,
  // another client type or a game the manager does not know goes to the portal instead. Neither
  // path goes through dismissThen.
  if (game.clientType == 1 && !game.testMode && games) {
    if (auto stored = games->gameObjectForGameID(game.gameID)) return games->openGame(stored);
  }
  auto s = services();
  if (s) s->navigateToGameID(game.gameID);
}

void KWChooseGameDatasource::buildRows(RZRootElement& root) {
  auto hub = context_.lockHub();
  auto s = services();
  const std::optional<uint32_t> current = s ? s->portalGameID() : std::nullopt;
  auto dots = hub ? hub->ports().find<KWGameRedDots>() : nullptr;
  auto comments = hub ? hub->ports().find<KWCommentUnread>() : nullptr;
  const auto theme = kwThemesOf(context_)->app();
  const auto& popover = *theme->popover();
  auto weak = platform::weakSelf(this);
  // Shares ownership with the datasource while pointing at its delegate base, so the rows' weak
  // pointer expires exactly when the datasource does.
  std::weak_ptr<KWMeGameElementDelegate> delegate = std::shared_ptr<KWMeGameElementDelegate>(
      RZElementsDatasource::shared_from_this(), static_cast<KWMeGameElementDelegate*>(this));
  RZElement::Elements rows;
  for (const auto& game : games_) {
    // Stays 0 unless both ports exist and the dot is up: 5 unread comments without a dot give 0,
    // with a dot 5.
    uint64_t unread = 0;
    if (dots && comments && dots->shouldShowGameRedDot(game.gameID))
      unread = comments->unreadCountByRegionAfterRedDotForGameID(game.gameID);
    const bool selected = current && *current == game.gameID;
    auto row = std::make_shared<KWMeGameElement>(game, delegate, selected, unread, true);
    row->setBottomSeparatorColor(popover.cellSeparatorColor());
    const uint32_t id = game.gameID;
    // Locks twice because the datasource may be released between the tap and the end of the
    // dismissal; the id is copied because a rebuild replaces the rows.
    row->setOnTap([weak, id](RZElement&) {
      auto self = weak.lock();
      if (!self) return;
      self->dismissThen([weak, id] {
        auto me = weak.lock();
        auto services = me ? me->services() : nullptr;
        if (services) services->navigateToGameID(id);
      });
    });
    rows.push_back(row);
  }
  for (const auto& entry : hub ? KWFeatureEntries::of(hub->ports())->at(KWFeatureEntry::Place::ChooseGame)
                               : std::vector<std::shared_ptr<KWFeatureEntry>>{}) {
    // An entry that has not answered yet is missing from the set too, so it stays hidden until it
    // says yes.
    if (!shownAddedEntries_.count(entry->key())) continue;
    auto row = KWLabelElement::create(kwPhraseOf(context_, entry->titleKey()), std::nullopt,
                                      platform::ui::ImageAssets::shared().named(entry->imageName()));
    row->setKey(entry->key());
    row->setBackgroundColor(popover.bgColor());
    row->setTitleColor(popover.primaryTextColor());
    row->setHasNextPage(true);
    row->setCellContentPadding({13, 15, 13, 15});
    row->setIconSize(32);
    row->setCornerRadius(7);
    row->setIconRightPadding(12);
    row->setTitleFont(KWTheme::fontOfSize(15));
    // The row does not keep the entry alive: if it is gone by the time the popover has closed,
    // nothing opens.
    std::weak_ptr<KWFeatureEntry> weakEntry = entry;
    row->setOnTap([weak, weakEntry](RZElement&) {
      auto self = weak.lock();
      if (!self) return;
      self->dismissThen([weakEntry] {
        if (auto e = weakEntry.lock()) e->open();
      });
    });
    rows.push_back(row);
  }
  root.setSections({RZSectionElement::create(rows)});
}

}  // namespace tolvan
