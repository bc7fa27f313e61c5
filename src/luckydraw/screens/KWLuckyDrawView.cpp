/*
 * Drives the native lucky-draw page from loading the configuration to showing the prize. Login, a
 * region change, a retry and the end of a countdown all go through refresh, whose answer becomes a
 * pair of state and configuration; setStateConfigTuple then picks the game, reloads the wheel and
 * shows that state's views. A spin's result waits in lastAttempt_ until the wheel reports that it
 * has stopped. The game modal holds the selected game, and the wheel's delegate methods read it
 * there. Callbacks hold the view weakly, so a late answer does nothing.
 */
#include "luckydraw/screens/KWLuckyDrawView.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "hub/KWNotify.h"
#include "luckydraw/KWLuckyDrawCategoryObject.h"
#include "luckydraw/KWLuckyDrawError.h"
#include "luckydraw/KWLuckyDrawGameObject.h"
#include "luckydraw/KWLuckyDrawHistoryListObject.h"
#include "luckydraw/KWLuckyDrawResultObject.h"
#include "luckydraw/ports/KWLuckyDrawScreenSource.h"
#include "luckydraw/views/KWLuckyDrawDisclaimerView.h"
#include "luckydraw/views/KWLuckyDrawViewFBConnect.h"
#include "luckydraw/views/KWThemeLuckyDraw.h"
#include "luckydraw/views/native/KWLuckyDrawCatInfoView.h"
#include "luckydraw/views/native/KWLuckyDrawCongratsView.h"
#include "luckydraw/views/native/KWLuckyDrawGameSelectModal.h"
#include "luckydraw/views/native/KWLuckyDrawHistoryView.h"
#include "luckydraw/views/native/KWLuckyDrawSelectedGameView.h"
#include "luckydraw/views/native/KWSpinnerView.h"
#include "net/ports/KWLoginState.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/ports/KWNavigator.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWColorAdditions.h"
#include "ui/views/KWComingSoonView.h"
#include "ui/views/KWScale.h"
#include "ui/views/ViewHud.h"
#include "util/KWErrorUtility.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

// The wheel's slices while the selected game has no categories.
const char* const kPlaceholderSliceColours[] = {"#ff895f", "#b2d861", "#7e55e8",
                                                "#5dbeec", "#f66e6e", "#ffdd68"};
// The width the slice's name is wrapped to when the bubble is measured.
constexpr double kBubbleTextWidth = 128;
// How far inside the wheel's rim the bubble's centre sits.
constexpr double kBubbleInset = 50;
// The bubble's pop (scales at its key times), its wait and its fade.
constexpr double kBubblePopScales[] = {0.0, 0.885, 1.275, 1.0};
// Left alone, a bubble lives for 0.2 + 1.0 + 0.28 = 1.48 seconds.
constexpr double kBubblePopSeconds = 0.2;
constexpr double kBubbleWaitSeconds = 1.0;
constexpr double kBubbleFadeSeconds = 0.28;

// The lucky draw's own picture over the "coming soon" line.
std::shared_ptr<platform::ui::Image> luckyDrawViewComingSoonPicture(const KWAppTheme& theme) {
  return theme.module<KWThemeLuckyDraw>()->imgComingSoon();
}

// Template rendering makes the icon take its button's tint colour, which configureTheme sets. A
// missing asset gives null rather than a crash.
std::shared_ptr<platform::ui::Image> templateImage(const char* name) {
  auto image = platform::ui::ImageAssets::shared().named(name);
  return image ? image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate) : nullptr;
}

}  // namespace

// Delegates, subscriptions and theme registration need a shared_ptr to the view, which does not
// exist while the constructor runs, so build the view only through here. If the user is already
// logged in, setUpSignals starts a refresh at once; configureTheme comes last and reapplies
// whatever pair is current, so an answer that has already arrived is kept.
std::shared_ptr<KWLuckyDrawView> KWLuckyDrawView::create(KWScreenContext context) {
  auto view = std::make_shared<KWLuckyDrawView>(std::move(context));
  view->spinnerView_->setDelegate(view);
  view->noNetwork_->setDelegate(view);
  if (auto bus = view->context_.notify()) bus->addDelegate(view, rx::Scheduler::main());
  view->setUpSignals();
  kwRegisterThemeable(view->context_, view);
  view->configureTheme();
  return view;
}

KWLuckyDrawView::KWLuckyDrawView(KWScreenContext context)
    : context_(std::move(context)),
      scrollView_(std::make_shared<platform::ui::ScrollView>()),
      spinnerView_(KWSpinnerView::create(Rect{})),
      selectedGameView_(KWLuckyDrawSelectedGameView::create()),
      gameSelectModal_(KWLuckyDrawGameSelectModal::create()),
      dropdownContainerView_(std::make_shared<platform::ui::View>()),
      bottomDivider_(std::make_shared<platform::ui::View>()),
      divider_(std::make_shared<platform::ui::View>()),
      historyBtn_(platform::ui::Button::make()),
      btnInfo_(platform::ui::Button::make()),
      infoView_(std::make_shared<KWLuckyDrawCatInfoView>()),
      networkErrorLabel_(std::make_shared<platform::ui::Label>()),
      comingSoon_(KWComingSoonView::create(&luckyDrawViewComingSoonPicture)),
      noNetwork_(KWNoNetworkView::create(Rect{})) {
  setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth | platform::ui::AutoresizingFlexibleHeight);
  addSubview(scrollView_);
  spinnerView_->setClipsToBounds(true);
  scrollView_->addSubview(spinnerView_);
  scrollView_->addSubview(dropdownContainerView_);
  selectedGameView_->setAccessibilityIdentifier(kSelectedGameID);
  dropdownContainerView_->addSubview(selectedGameView_);
  btnInfo_->setImage(templateImage("luckyspin_nav_ic_about"));
  btnInfo_->setAccessibilityIdentifier(kInfoButtonID);
  scrollView_->addSubview(btnInfo_);
  dropdownContainerView_->addSubview(bottomDivider_);
  historyBtn_->setImage(templateImage("luckyspin_nav_ic_record"));
  historyBtn_->setBackgroundColor(platform::ui::Color::clear());
  historyBtn_->setAccessibilityIdentifier(kHistoryButtonID);
  dropdownContainerView_->addSubview(historyBtn_);
  dropdownContainerView_->addSubview(divider_);
  infoView_->setHidden(true);
  scrollView_->addSubview(infoView_);
  networkErrorLabel_->setText(kwPhraseOf(context_, "ky_label_no_network"));
  networkErrorLabel_->setFont(KWTheme::fontOfSize(16));
  networkErrorLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  // 0 means no limit on lines, so a long translation wraps; layoutSubviews measures the resulting
  // height.
  networkErrorLabel_->setNumberOfLines(0);
  networkErrorLabel_->setHidden(true);
  scrollView_->addSubview(networkErrorLabel_);
  scrollView_->addSubview(comingSoon_);
  scrollView_->addSubview(noNetwork_);
  // The button was added before the bubble and the full-page views, so it has to be raised to stay
  // above them.
  scrollView_->bringSubviewToFront(btnInfo_.get());
}

// Completes both subjects so that their subscribers, including the helper for games that cannot be
// drawn, end with the view.
KWLuckyDrawView::~KWLuckyDrawView() {
  didReceieveGameVersionError_.sendCompleted();
  didTriggerGameUnavailable_.sendCompleted();
}

// --- Pipelines ---------------------------------------------------------------

std::shared_ptr<KWLuckyDrawScreenSource> KWLuckyDrawView::source() const {
  return context_.findPort<KWLuckyDrawScreenSource>();
}

// Without a login port the answer is false, the same as being logged out.
bool KWLuckyDrawView::isTCPLoggedIn() const {
  auto state = context_.findPort<KWLoginState>();
  return state && state->isTCPLoggedIn();
}

// Connects every trigger to its handler and keeps the subscriptions in members. Each handler locks
// a weak reference first, because the sources of these signals can outlive the view.
void KWLuckyDrawView::setUpSignals() {
  auto weak = platform::weakSelf(this);
  // Configuration: the login reaching "logged in", now and later, and a
  // refused game version; the other triggers call refresh from their hooks.
  if (auto state = context_.findPort<KWLoginState>()) {
    // The current state comes first and the later changes follow. A view created after the login
    // therefore still loads, while one created before it waits for the first 2.
    auto login = rx::Signal<int64_t>::just(state->state()).concat(state->stateChanges());
    loginWatch_ =
        login.filter([](const int64_t& state) { return state == 2; }).subscribeNext([weak](const int64_t&) {
          if (auto self = weak.lock()) self->refresh(KWLuckyDrawRefreshMode::loading(true, true));
        });
  }
  versionErrors_ = didReceieveGameVersionError_.signal().subscribeNext([weak](const platform::Error&) {
    if (auto self = weak.lock()) self->refresh(KWLuckyDrawRefreshMode::loading(true, false));
  });
  // Game selection.
  selectedTap_ =
      selectedGameView_->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->didTapSelectedGame();
      });
  gameSelected_ = gameSelectModal_->didSelectGame().subscribeNext(
      [weak](const std::shared_ptr<KWLuckyDrawGameSelectModal>&) {
        if (auto self = weak.lock()) self->didSelectGame();
      });
  // History and rules.
  historyTap_ =
      historyBtn_->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
        if (auto self = weak.lock()) self->didTapHistory();
      });
  infoTap_ = btnInfo_->addAction(platform::ui::ControlEventTouchUpInside, [weak](platform::ui::Control&) {
    if (auto self = weak.lock()) self->didTapInfo();
  });
  // Games that cannot be drawn.
  unavailable_ = KWLuckyDrawViewFBConnect::setUpFBConnectWithTriggerSignal(
      context_, didTriggerGameUnavailable_.signal(),
      std::weak_ptr<KWGameConnectableLuckyDrawView>(weak.lock()));
}

// Asks for the configuration and turns the answer, or its failure, into the next state. With no
// source it does nothing, not even showing the loading sign, since no answer would come to hide
// it.
void KWLuckyDrawView::refresh(KWLuckyDrawRefreshMode mode) {
  if (!source()) return;
  if (mode.showLoading) hudShowLoadingInViewWithoutTimeout(*this);
  auto weak = platform::weakSelf(this);
  auto answer = [weak](std::shared_ptr<KWLuckyDrawConfigObject> config) {
    auto self = weak.lock();
    if (!self) return;
    KWLuckyDrawViewStateConfigTuple tuple;
    if (!config) {
      // An error arrives here as a null configuration too, and leads to the full no-network page.
      tuple = {nullptr, KWLuckyDrawViewStateOffline};
    } else if (!self->isTCPLoggedIn()) {
      // When the login is lost, the configuration is kept only while the wheel turns, so the wheel
      // stays visible with the network error under it. At rest it is dropped and the no-network
      // page replaces the wheel.
      const bool spinning = self->spinnerView_->state() == KWSpinnerStateSpinning;
      tuple = {spinning ? config : nullptr, KWLuckyDrawViewStateOffline};
    } else {
      // A configuration without any available game still counts as an answer; it shows "coming
      // soon" instead of an error.
      const bool any = !config->availableGames().empty();
      tuple = {config, any ? KWLuckyDrawViewStateActive : KWLuckyDrawViewStateComingSoon};
    }
    hudHideInView(*self);
    self->setStateConfigTuple(std::move(tuple));
  };
  // A newer refresh replaces the one in flight (the reset disposes it).
  refreshRequest_.reset(source()
                            ->luckyDrawConfigUsingCache(mode.useCache)
                            .take(1)
                            .subscribe([answer](const KWLuckyDrawScreenSource::ConfigPtr& c) { answer(c); },
                                       [answer](const platform::Error&) { answer(nullptr); }));
}

// --- State -------------------------------------------------------------------

void KWLuckyDrawView::setStateConfigTuple(KWLuckyDrawViewStateConfigTuple tuple) {
  tuple_ = std::move(tuple);
  // A page limited to one game ignores the default game. Otherwise each new pair selects the
  // default again, which is why didSelectGame stores the user's choice as the default; without
  // that the next refresh would undo it.
  if (exclusiveGame_) {
    gameSelectModal_->setSelectedGame(exclusiveGame_);
  } else {
    gameSelectModal_->setSelectedGame(tuple_.luckyDrawConfig && source()
                                          ? source()->defaultGameForConfig(*tuple_.luckyDrawConfig)
                                          : nullptr);
  }
  selectedGameView_->setGame(gameSelectModal_->selectedGame());
  refreshSpinnerView();

  const auto app = kwAppThemeOf(context_);
  const auto& theme = *app;
  auto show = [](std::initializer_list<platform::ui::View*> views, bool shown) {
    for (auto* v : views) v->setHidden(!shown);
  };
  platform::ui::View* wheelParts[] = {btnInfo_.get(), spinnerView_.get(), dropdownContainerView_.get()};
  switch (tuple_.state) {
    case KWLuckyDrawViewStateInitial:
      show({btnInfo_.get(), comingSoon_.get(), noNetwork_.get(), spinnerView_.get(),
            dropdownContainerView_.get(), networkErrorLabel_.get()},
           false);
      spinnerView_->resetBoardAngle();
      break;
    case KWLuckyDrawViewStateActive:
      setBackgroundColor(theme.module<KWThemeLuckyDraw>()->colorBG());
      for (auto* v : wheelParts) v->setHidden(false);
      show({noNetwork_.get(), comingSoon_.get(), networkErrorLabel_.get()}, false);
      break;
    case KWLuckyDrawViewStateComingSoon:
      setBackgroundColor(theme.common()->bgColor());
      comingSoon_->setHidden(false);
      for (auto* v : wheelParts) v->setHidden(true);
      show({noNetwork_.get(), networkErrorLabel_.get()}, false);
      break;
    case KWLuckyDrawViewStateOffline:
      // Offline has two looks. With a configuration the wheel stays and the error line shows below
      // it; without one the no-network page takes over, with its own retry.
      if (tuple_.luckyDrawConfig) {
        setBackgroundColor(theme.module<KWThemeLuckyDraw>()->colorBG());
        for (auto* v : wheelParts) v->setHidden(false);
        networkErrorLabel_->setHidden(false);
        show({noNetwork_.get(), comingSoon_.get()}, false);
      } else {
        setBackgroundColor(theme.common()->bgColor());
        noNetwork_->setHidden(false);
        for (auto* v : wheelParts) v->setHidden(true);
        show({comingSoon_.get(), networkErrorLabel_.get()}, false);
      }
      break;
    default:
      break;
  }
  setNeedsLayout();
}

// Reloads the slices and then picks what the wheel's centre offers at rest: a refresh when logged
// out, a countdown while a cool-down runs in the active state, and otherwise the spin button,
// disabled when no game is selected.
void KWLuckyDrawView::refreshSpinnerView() {
  spinnerView_->reloadData();
  // A turning wheel keeps its state. spinnerDidStopSpinning calls this again once it rests, so
  // nothing is lost by leaving here.
  if (spinnerView_->state() == KWSpinnerStateSpinning) return;
  const bool loggedIn = source() && isTCPLoggedIn();
  if (!loggedIn) {
    spinnerView_->showRefresh();
  } else if (tuple_.luckyDrawConfig && coolDownRemaining() > 0 &&
             tuple_.state == KWLuckyDrawViewStateActive) {
    spinnerView_->showCountDown(coolDownRemaining(), platform::sharedSelf(this));
  } else {
    spinnerView_->showSpinIsDisabled(!selectedGame());
  }
}

// The modal is the only holder of the selection, so the header, the wheel and the spin cannot
// disagree about the game.
KWLuckyDrawView::GamePtr KWLuckyDrawView::selectedGame() const {
  return gameSelectModal_->selectedGame();
}

// The configuration's cool-down wins while it is still running. After a spin the configuration at
// hand is older than the result and may know of no cool-down: with 0 left there and 30 seconds
// left in lastAttempt_, the answer is 30. When neither is running it is 0.
double KWLuckyDrawView::coolDownRemaining() const {
  if (tuple_.luckyDrawConfig && tuple_.luckyDrawConfig->coolDownRemaining() > 0)
    return tuple_.luckyDrawConfig->coolDownRemaining();
  if (lastAttempt_ && lastAttempt_->coolDownRemaining() > 0) return lastAttempt_->coolDownRemaining();
  return 0;
}

// Limits the page to one game. It looks in allGames(), not in availableGames(), which is the list
// the modal offers. If the id is not found, exclusiveGame_ is null and the page goes on with the
// default game.
void KWLuckyDrawView::setUpExclusivelyForGameID(uint32_t gameID) {
  if (!source()) return;
  auto weak = platform::weakSelf(this);
  // The configuration is cached for the regular refreshes; every one
  // delivered selects the game anew.
  exclusiveRequest_.reset(source()->luckyDrawConfigUsingCache(true).subscribe(
      [weak, gameID](const KWLuckyDrawScreenSource::ConfigPtr& config) {
        auto self = weak.lock();
        if (!self || !config) return;
        const auto& games = config->allGames();
        auto it = std::find_if(games.begin(), games.end(),
                               [gameID](const GamePtr& g) { return g && g->gameID == int64_t(gameID); });
        self->exclusiveGame_ = it == games.end() ? nullptr : *it;
        if (self->exclusiveGame_) {
          self->gameSelectModal_->setSelectedGame(self->exclusiveGame_);
          self->selectedGameView_->setIsExclusive(true);
        }
        // The state is active whatever the login. refreshSpinnerView checks the login itself, so a
        // logged-out user gets the wheel with a refresh button. A failed request changes nothing
        // on the page.
        self->setStateConfigTuple({config, KWLuckyDrawViewStateActive});
      },
      [](const platform::Error&) {}));
}

// --- Wheel -------------------------------------------------------------------

uint64_t KWLuckyDrawView::spinnerTotalEntriesCount() {
  // Without a game or categories the wheel shows 6 slices, one for each placeholder colour, so the
  // two numbers must change together.
  auto game = selectedGame();
  return game && !game->categories.empty() ? game->categories.size() : 6;
}

platform::ui::Color KWLuckyDrawView::spinnerEntryBackgroundColorAtIndex(uint64_t index) {
  auto game = selectedGame();
  // With real categories, a bad index or an unreadable colour gives a clear slice; the placeholder
  // colours are never mixed in.
  if (game && !game->categories.empty()) {
    if (index < game->categories.size())
      if (auto c = colorFromHexString(game->categories[index]->bgColor)) return *c;
    return platform::ui::Color::clear();
  }
  return colorFromHexString(kPlaceholderSliceColours[index % 6]).value_or(platform::ui::Color::clear());
}

std::optional<std::string> KWLuckyDrawView::spinnerEntryImageURLAtIndex(uint64_t index) {
  auto game = selectedGame();
  // Placeholder slices have no picture: with no game, or no category at this index, there is no
  // URL.
  if (!game || index >= game->categories.size()) return std::nullopt;
  return game->categories[index]->iconURL;
}

// One button serves both actions, and the wheel's state tells which is meant. Taps in any other
// state, such as spinning or counting down, do nothing.
void KWLuckyDrawView::spinnerDidTapSpinButton(KWSpinnerView& spinner) {
  if (spinner.state() == KWSpinnerStateRefresh) refresh(KWLuckyDrawRefreshMode::loading(true, false));
  if (spinner.state() == KWSpinnerStateReady) spin();
}

// Starts the wheel before the server has answered; the answer only decides where it stops. The
// prize is announced later, in spinnerDidStopSpinning, so that it never appears before the wheel
// rests.
void KWLuckyDrawView::spin() {
  hideInfoView();
  auto game = selectedGame();
  if (!game || !game->canDraw) {
    // A selected game that cannot be drawn goes to the same subject as in didSelectGame, so both
    // paths get the same handling. With no game selected there is only an alert.
    if (game) {
      didTriggerGameUnavailable_.sendNext(game);
    } else {
      present(
          KWAlertViewController::alertWithErrorMessage(kwPhraseOf(context_, "ky_alert_error_select_game")));
    }
    return;
  }
  spinnerView_->startSpinning();
  // The game selector and the history stay locked for the length of the spin;
  // spinnerDidStopSpinning unlocks them.
  selectedGameView_->setUserInteractionEnabled(false);
  historyBtn_->setUserInteractionEnabled(false);
  // Clearing the previous result keeps a failed spin from announcing an old prize when the wheel
  // stops, and keeps its cool-down out of coolDownRemaining().
  lastAttempt_.reset();
  auto weak = platform::weakSelf(this);
  // Without a session's lucky draw (the session ended) the spin fails as
  // one of a wrong session.
  auto source = this->source();
  auto spun =
      source ? source->doLuckyDrawForGame(*game, std::nullopt)
             : rx::Signal<KWLuckyDrawScreenSource::ResultPtr>::error(KWErrorUtility::wrongSessionError());
  spinRequest_.reset(std::move(spun).take(1).subscribe(
      [weak, game](const KWLuckyDrawScreenSource::ResultPtr& result) {
        auto self = weak.lock();
        if (!self) return;
        self->lastAttempt_ = result;
        // A result without a history entry has no category; -1 then stands in for the id in the
        // lookup below.
        const int64_t catID = result && result->history ? result->history->catID : -1;
        // A category not on the wheel stops it at once; the
        // prize still shows at rest.
        const uint64_t index = game->indexOfCategoryWithID(catID);
        if (index >= self->spinnerTotalEntriesCount()) {
          self->spinnerView_->stopImmediately();
        } else {
          self->spinnerView_->stopAtIndex(index);
        }
      },
      [weak](const platform::Error& error) {
        auto self = weak.lock();
        if (!self) return;
        if (luckydraw_isGameVersionError(error)) {
          self->present(KWAlertViewController::alertWithMessage(
              kwPhraseOf(self->context_, "ky_alert_new_prize_available")));
          self->spinnerView_->showSpinIsDisabled(true);
          // The subscription made in setUpSignals answers this with a refresh, which brings a
          // configuration for the new game version.
          self->didReceieveGameVersionError_.sendNext(error);
        } else {
          hudShowErrorInView(*self, kwPhraseOf(self->context_, "ky_hud_fail_do_lucky_draw"));
          // The configuration already held is passed on, so the wheel stays on screen with the
          // error line instead of giving way to the no-network page.
          self->setStateConfigTuple({self->tuple_.luckyDrawConfig, KWLuckyDrawViewStateOffline});
        }
        self->spinnerView_->stopImmediately();
        self->spinnerView_->resetBoardAngle();
      }));
}

// Ends what spin() began. The wheel no longer counts as spinning, so refreshSpinnerView can now
// show the countdown carried by the new result. The congratulations appear only if a result was
// stored, which a failed spin does not do.
void KWLuckyDrawView::spinnerDidStopSpinning(KWSpinnerView&) {
  refreshSpinnerView();
  selectedGameView_->setUserInteractionEnabled(true);
  historyBtn_->setUserInteractionEnabled(true);
  if (lastAttempt_) {
    auto congrats = std::make_shared<KWLuckyDrawCongratsView>(Rect{0, 0, 260, 180});
    congrats->setHistory(lastAttempt_->history);
    present(KWAlertViewController::alertWithCustomView(congrats));
  }
}

// Shows a slice's name in a bubble over that slice. Placeholder slices have no name to show, and a
// turning wheel ignores the tap.
void KWLuckyDrawView::spinnerDidTapAtIndex(KWSpinnerView& spinner, uint64_t index) {
  auto game = selectedGame();
  if (spinner.state() == KWSpinnerStateSpinning || !game || index >= game->categories.size()) return;
  // Stops the pop, the wait and the fade of an earlier bubble, so that none of them hides the new
  // one.
  infoView_->layer()->removeAllAnimations();
  infoFade_.dispose();
  const std::string& text = game->categories[index]->name;
  infoView_->setText(text);
  auto frame = infoView_->frame();
  frame.size = KWLuckyDrawCatInfoView::heightForText(text, kBubbleTextWidth);
  infoView_->setFrame(frame);
  const auto wheel = spinnerView_->frame();
  const double a = spinnerView_->centerAngleForIndex(int64_t(index));
  // The centre lies on a circle 50 points inside the rim. A wheel 280 wide gives r = 140 - 50 =
  // 90, so a slice at angle 0 has its bubble 90 points to the right of the wheel's centre.
  const double r = std::min(wheel.size.width, wheel.size.height) / 2 - kBubbleInset;
  infoView_->setCenter({wheel.origin.x + wheel.size.width / 2 + r * std::cos(a),
                        wheel.origin.y + wheel.size.height / 2 + r * std::sin(a)});
  // An earlier fade may have left the alpha at 0, so it is restored before the bubble is shown.
  infoView_->setAlpha(1);
  infoView_->setHidden(false);
  // It pops up past its size and settles ("ease out back"); once it stands,
  // it waits a second and fades out. A pop cut short (the next touch, the
  // next slice) leaves the bubble to whoever cut it.
  auto pop = std::make_shared<platform::ui::KeyframeAnimation>("transform.scale");
  pop->values = {kBubblePopScales[0], kBubblePopScales[1], kBubblePopScales[2], kBubblePopScales[3]};
  // Key times are fractions of the 0.2 seconds: the scale reaches 0.885 at 35 ms, peaks at 1.275
  // at 64 ms and settles at 1 at 200 ms.
  pop->keyTimes = {0, 0.175, 0.32, 1};
  pop->setTimingFunction(platform::ui::TimingFunction::Linear);
  pop->setDuration(kBubblePopSeconds);
  auto weak = platform::weakSelf(this);
  pop->setCompletion([weak](bool finished) {
    if (auto self = weak.lock(); self && finished) self->fadeInfoViewOut();
  });
  infoView_->layer()->addAnimation(pop, kBubblePopKey);
}

void KWLuckyDrawView::fadeInfoViewOut() {
  // The wait is a timer, not a delayed animation: the bubble stays fully
  // shown meanwhile, and the next touch or slice cancels both.
  std::weak_ptr<KWLuckyDrawCatInfoView> weakBubble = infoView_;
  infoFade_ = rx::Signal<rx::Unit>::just(rx::Unit())
                  .delay(std::chrono::milliseconds(static_cast<int>(kBubbleWaitSeconds * 1000)))
                  .subscribeNext([weakBubble](const rx::Unit&) {
                    auto bubble = weakBubble.lock();
                    if (!bubble) return;
                    platform::ui::View::animate(
                        kBubbleFadeSeconds, [bubble] { bubble->setAlpha(0); },
                        [weakBubble](bool finished) {
                          // Hides the bubble only after a fade that ran to its end; a fade cut
                          // short by a new tap must not hide the bubble just shown.
                          if (auto b = weakBubble.lock(); b && finished) b->setHidden(true);
                        },
                        0, 3 /* linear */);
                  });
}

// Removes the animations and the pending wait as well as the bubble, since a wait left running
// would later start a fade on a newer one.
void KWLuckyDrawView::hideInfoView() {
  infoView_->layer()->removeAllAnimations();
  infoFade_.dispose();
  infoView_->setHidden(true);
}

// The button stays disabled until the refresh answers. That answer passes through
// setStateConfigTuple, which chooses the button's state again from the new configuration.
void KWLuckyDrawView::didStopCountDown() {
  if (spinnerView_->state() == KWSpinnerStateCountDown) spinnerView_->showSpinIsDisabled(true);
  refresh(KWLuckyDrawRefreshMode::loading(false, true));
}

void KWLuckyDrawView::networkViewDidTapDone(KWNoNetworkView&) {
  refresh(KWLuckyDrawRefreshMode::loading(true, false));
}

void KWLuckyDrawView::notifyDidChangeRegionTo(const std::string& region) {
  // The same region reported twice in a row loads nothing: "SG" after "SG" is ignored, while "TH"
  // after "SG" refreshes.
  if (lastRegion_ == region) return;
  lastRegion_ = region;
  refresh(KWLuckyDrawRefreshMode::loading(true, false));
}

// --- Game selection, history, rules ------------------------------------------

void KWLuckyDrawView::didTapSelectedGame() {
  // On a page limited to one game the header is not a selector. Otherwise a tap toggles the list:
  // a second tap closes it.
  if (exclusiveGame_) return;
  if (gameSelectModal_->showing()) {
    gameSelectModal_->dismiss();
    return;
  }
  const auto& config = tuple_.luckyDrawConfig;
  gameSelectModal_->setGames(config ? config->availableGames() : std::vector<GamePtr>{});
  gameSelectModal_->setSelectedGame(config && source() ? source()->defaultGameForConfig(*config) : nullptr);
  // The list starts at the lower edge of the header's divider and fills the rest: with that edge
  // at 45 in a page 600 high, it is 555 high.
  const double y = dropdownContainerView_->frame().origin.y + bottomDivider_->frame().maxY();
  gameSelectModal_->setFrame({0, y, bounds().size.width, bounds().size.height - y});
  scrollView_->addSubview(gameSelectModal_);
  gameSelectModal_->showFromPoint({selectedGameView_->frame().midX(), y});
}

// Takes the choice from the modal and stores it as the default, so later refreshes keep it. The
// slices are reloaded before the wheel returns to its starting angle. A game that cannot be drawn
// is reported right away, without waiting for a spin.
void KWLuckyDrawView::didSelectGame() {
  gameSelectModal_->dismiss();
  auto game = gameSelectModal_->selectedGame();
  selectedGameView_->setGame(game);
  if (!game || !source()) return;
  source()->changeDefaultGame(*game);
  source()->logCmd("luckydraw", "select_game_" + game->name);
  refreshSpinnerView();
  spinnerView_->resetBoardAngle();
  if (!game->canDraw) didTriggerGameUnavailable_.sendNext(game);
}

// Closes the game list, loads the history and shows one of three outcomes: an error sign, an alert
// that nothing was won, or the list of prizes. Errors and null lists share the first.
void KWLuckyDrawView::didTapHistory() {
  if (!source()) return;
  gameSelectModal_->dismiss();
  hudShowLoadingInViewWithoutTimeout(*this);
  auto weak = platform::weakSelf(this);
  auto answer = [weak](const KWLuckyDrawScreenSource::HistoryListPtr& list) {
    auto self = weak.lock();
    if (!self) return;
    hudHideInView(*self);
    if (!list) {
      hudShowErrorInView(*self, kwPhraseOf(self->context_, "ky_hud_lucky_draw_history_fail"));
    } else if (auto prizes = list->wonPrizes(); prizes.empty()) {
      auto alert = KWAlertViewController::alertWithMessage(
          kwPhraseOf(self->context_, "ky_alert_empty_luckydraw_history"));
      alert->setImageWithImage(platform::ui::ImageAssets::shared().named("icon_smileyface"));
      self->present(alert);
    } else {
      // Built on first use and kept, so later visits only replace its entries.
      if (!self->historyView_) {
        self->historyView_ = KWLuckyDrawHistoryView::create(Rect{});
        self->historyView_->configureWidth(KWAlertViewController::contentWidth());
      }
      self->historyView_->setHistories(std::move(prizes));
      self->present(KWAlertViewController::alertWithCustomView(self->historyView_));
    }
  };
  historyRequest_.reset(source()->history().take(1).subscribe(
      [answer](const KWLuckyDrawScreenSource::HistoryListPtr& list) { answer(list); },
      [answer](const platform::Error&) { answer(nullptr); }));
}

void KWLuckyDrawView::didTapInfo() {
  auto rules = std::make_shared<KWLuckyDrawDisclaimerView>(Rect{});
  rules->configureWidth(KWAlertViewController::contentWidth());
  auto alert = KWAlertViewController::alertWithCustomView(rules);
  alert->addOkButtonOnTap({});
  present(alert);
}

void KWLuckyDrawView::showGameNotAvailableAlert() {
  present(
      KWAlertViewController::alertWithMessage(kwPhraseOf(context_, "ky_hud_lucky_draw_game_not_available")));
}

// Alerts go on the front-most screen, since a view cannot present by itself. Without a navigator
// or a front screen nothing is shown.
void KWLuckyDrawView::present(const std::shared_ptr<platform::ui::ViewController>& alert) {
  // The alerts bring their buttons; one given none gets its OK as it loads.
  auto navigator = context_.findPort<KWNavigator>();
  auto* front = navigator ? navigator->frontMostPresentedViewController() : nullptr;
  if (front) front->presentViewController(alert, true);
}

// --- Theme, layout, touches --------------------------------------------------

void KWLuckyDrawView::configureTheme() {
  const auto app = kwAppThemeOf(context_);
  const auto& theme = *app;
  setBackgroundColor(theme.module<KWThemeLuckyDraw>()->colorBG());
  dropdownContainerView_->setBackgroundColor(theme.common()->bgColor());
  btnInfo_->setTintColor(theme.module<KWThemeLuckyDraw>()->colorDisclaimerTint());
  bottomDivider_->setBackgroundColor(theme.common()->cellSeparatorColor());
  divider_->setBackgroundColor(theme.common()->cellSeparatorColor());
  historyBtn_->setTintColor(theme.common()->colorIconTint());
  networkErrorLabel_->setTextColor(theme.common()->primaryLighterTextColor());
  // The state chooses the background again, in the new theme's colours.
  setStateConfigTuple(tuple_);
}

// Lays the page out from the top: header, wheel, error line, with equal gaps around the wheel. The
// header's frames come first because later ones are computed from them.
void KWLuckyDrawView::layoutSubviews() {
  View::layoutSubviews();
  const double w = bounds().size.width;
  const double h = bounds().size.height;
  scrollView_->setFrame(bounds());
  double navHeight = 0;
  auto navigator = context_.findPort<KWNavigator>();
  auto* front = navigator ? navigator->frontMostPresentedViewController() : nullptr;
  if (auto* nav = front ? front->navigationController() : nullptr)
    navHeight = nav->navigationBar().frame().size.height;
  // The full-page views reach up behind the navigation bar by its height; without a navigation
  // controller that height is 0.
  noNetwork_->setFrame({0, -navHeight, w, navHeight + h});
  comingSoon_->setFrame({0, -navHeight, w, navHeight + h});

  selectedGameView_->setFrame({0, 0, w - kHeaderButtonWidth, kHeaderHeight});
  historyBtn_->setFrame({selectedGameView_->frame().maxX(), 0, kHeaderButtonWidth, kHeaderHeight});
  btnInfo_->setFrame({historyBtn_->frame().minX(), selectedGameView_->frame().maxY() + 5, kHeaderButtonWidth,
                      kHeaderButtonWidth});
  const double header = historyBtn_->frame().size.height + 1;
  dropdownContainerView_->setFrame({0, 0, w, header});
  const double pixel = KWTheme::pixel();
  divider_->setFrame({selectedGameView_->frame().maxX(), 14, pixel, historyBtn_->frame().size.height - 28});
  bottomDivider_->setFrame({0, header - pixel, w, pixel});

  const double s = KWScale::scaleCGFloatWidth(280);
  const double label = networkErrorLabel_->sizeThatFits({w, 1e6}).height;
  // The free height is split in three. With h 600, header 45, wheel 280 and label 20, 247 / 3
  // rounds to 82: the wheel starts at 127 and the label at 489.
  double gap = std::round((h - header - s - 8 - label) / 3);
  // On a short page the gap would be negative and the parts would overlap. With h 300 it becomes
  // 0, the content ends at 345, and the page scrolls.
  if (gap < 0) gap = 0;
  spinnerView_->setFrame({(w - s) / 2, header + gap, s, s});
  networkErrorLabel_->setFrame({0, spinnerView_->frame().maxY() + gap, w, label});
  scrollView_->setContentSize({w, networkErrorLabel_->frame().maxY()});
}

platform::ui::View* KWLuckyDrawView::hitTest(platform::ui::Point p) {
  // Hit testing comes before a touch is delivered, so any touch on the page removes the bubble and
  // still reaches its target. A tap on another slice can then open a new one.
  if (!infoView_->isHidden()) hideInfoView();
  return View::hitTest(p);
}

}  // namespace tolvan
