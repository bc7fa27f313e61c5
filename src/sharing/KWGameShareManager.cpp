/*
 * Handles a game's request to share into a chat, starting from the address that opened the app.
 * The request is parsed, its game is looked up, and its redirect must match that game's scheme
 * before the navigator lets the user choose a chat. Afterwards the game may be called back through
 * the same redirect with the result. The steps run as signals that hold the manager weakly, so
 * they stop quietly once it is gone.
 */
#include "sharing/KWGameShareManager.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "chat/KWGameShareItem.h"
#include "games/KWAppCallService.h"
#include "games/KWGameManager.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "sharing/KWGameInviteSentViewOpts.h"
#include "sharing/KWGameShareItemParser.h"
#include "sharing/KWUINavShare.h"
#include "util/KWLog.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

std::string lowered(std::string text) {
  // The cast matters because std::tolower is undefined for negative char values, which non-ASCII
  // bytes can be.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

KWGameShareManager::KWGameShareManager(KWClientStream& stream, Hooks hooks)
    : KWManager(stream, "KWGameShareManager"), hooks_(std::move(hooks)) {}

std::shared_ptr<KWGameShareItem> KWGameShareManager::gameShareItemForURL(const std::string& url) {
  auto parsed = platform::URL::parse(url);
  if (!parsed || parsed->host() != "share") return nullptr;
  // An address without a query gives an empty dictionary, which the parser rejects.
  auto item = KWGameShareItemParser::gameShareItemWithDictionary(
      KWGameShareItemParser::queryDictionary(parsed->query().value_or("")));
  if (!item || item->scene != 0) return nullptr;
  return item;
}

// True means the address was taken as a share request, not that the share went ahead: the game
// check may finish later, and its refusal is only logged.
std::optional<bool> KWGameShareManager::appLaunchHandleAppOpenURL(const std::string& url) {
  if (!isGameSharingEnabled()) return false;
  auto item = gameShareItemForURL(url);
  if (!item) return false;
  shareAfterCheckingGame(std::move(item));
  return true;
}

void KWGameShareManager::shareAfterCheckingGame(std::shared_ptr<KWGameShareItem> item) {
  const auto& games = stream().manager<KWGameManager>();
  auto refuse = [](const KWGameShareItem& request, const std::string& why) {
    KWLog::KWLogInfoSelf(KWLogSource::ofClass("KWGameShareManager"), "appLaunchHandleAppOpenURL",
                         KWLogLevelError, "Game share of app %@ refused: %@", request.gameId, why);
  };
  // The sign is checked before the cast to uint32_t below, which would turn -1 into 4294967295.
  if (!games || item->gameId <= 0) {
    refuse(*item, "no such game");
    return;
  }
  auto weak = platform::weakSelf(this);
  games->updatedGameObjectForGameID(static_cast<uint32_t>(item->gameId), false)
      .take(1)
      .subscribe(
          [weak, item, refuse](const KWGameManager::GamePtr& game) {
            auto self = weak.lock();
            if (!self) return;
            // The redirect comes from outside and is later used to launch an app, so it has to
            // name the scheme of the game with this id. Only the redirect is lowered:
            // "PuzzleNight" matches a game whose scheme is "puzzlenight", but a scheme stored with
            // capitals would match nothing.
            if (!game || game->urlScheme().empty() || game->urlScheme() != lowered(item->redirectURI)) {
              refuse(*item, "the redirect is not the game's scheme");
              return;
            }
            self->share(item);
          },
          [item, refuse](const rx::Error& error) { refuse(*item, error.describe()); })
      .detach();
}

void KWGameShareManager::share(std::shared_ptr<KWGameShareItem> item) {
  auto navigator = hooks_.navigator ? hooks_.navigator() : nullptr;
  // Without a navigator the request ends here, and the game is not called back.
  if (!navigator) return;
  std::weak_ptr<KWUINavShare> weakNavigator = navigator;
  auto weak = platform::weakSelf(this);
  // result is what the game is told, back is whether it is called at all. A cancel gives {false,
  // true} and the game gets "0"; a send followed by going back gives {true, true} and "1"; a send
  // followed by staying gives {true, false} and no call.
  struct Answer {
    bool result = false;
    bool back = false;
  };
  // One answer per chosen chat: a send asks the invite-sent card, whose
  // choices come with it; a cancel or failure goes back at once with 0.
  auto answers = navigator->selectChatAndShareGameItem(item).flattenMap(
      [weakNavigator](const bool& sent) -> rx::Signal<Answer> {
        if (!sent) return rx::Signal<Answer>::just(Answer{false, true});
        auto nav = weakNavigator.lock();
        // With the navigator gone the card cannot be shown, so no answer follows and the game is
        // not called.
        if (!nav) return rx::Signal<Answer>::empty();
        return nav->showInviteSentAlertWithOpts(KWGameInviteSentViewOpts::make()).map([](const bool& back) {
          return Answer{true, back};
        });
      });
  answers
      .subscribe([weak, item](const Answer& answer) {
        auto self = weak.lock();
        if (self && answer.back) self->callGameBack(*item, answer.result);
      })
      .detach();
}

bool KWGameShareManager::callGameBack(const KWGameShareItem& item, bool result) {
  // Launches the redirect as the game wrote it, not the lowered copy used for the comparison.
  return KWAppCallService::launchAppWithHost(item.redirectURI, "share", {{"result", result ? "1" : "0"}},
                                             stream().buildVersion());
}

}  // namespace tolvan
