#include "media/module/KWVideoPlayers.h"

#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "media/screens/KWMediaRoutes.h"
#include "media/screens/KWVideoViewControllerProvider.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWViewController.h"
#include "ui/views/ViewHud.h"

namespace tolvan {

namespace {

void postVideoPlaying(const void* player, bool playing) {
  platform::NotificationCenter::defaultCenter().postNotificationName(
      KWViewController::kVideoPlayingNotification, player,
      nlohmann::json{{KWViewController::kVideoPlayingNotificationKey, playing}});
}

}  // namespace

void KWVideoPlayers::addRoute(KWRoutes& routes, std::shared_ptr<KWVideoPlayback> players) {
  // The same players as the port the hub offers; the route keeps them too.
  routes.add(kKWVideoPlayerRoute, [players = std::move(players)](const KWVideoPlayerParams& params) {
    return players->presentVideoPlayerForURL(params.url, params.closeOnError);
  });
}

rx::Signal<rx::Unit> KWVideoPlayers::present(const std::string& url, bool closeOnError) {
  auto ui = KWUIManager::of(hub_);
  auto* front = ui ? ui->frontMostPresentedViewController() : nullptr;
  if (!front) return rx::Signal<rx::Unit>::empty();
  // No play records: nothing of this playback is reported.
  auto provider = KWVideoViewControllerProvider::create(url);
  providers_.push_back(provider);
  provider->presentViewControllerAnimated(true, *front);
  postVideoPlaying(provider.get(), true);
  std::weak_ptr<KWVideoPlayers> weakSelf = platform::weakSelf(this);
  std::weak_ptr<KWVideoViewControllerProvider> weakProvider = provider;
  // On the next turn: the provider may be the last owner of the signal that
  // is calling.
  auto drop = [weakSelf, weakProvider] {
    platform::dispatchMain([weakSelf, weakProvider] {
      auto self = weakSelf.lock();
      auto p = weakProvider.lock();
      if (self && p) std::erase(self->providers_, p);
    });
  };
  // The playback ends once: a player closed after its error (its screen
  // then disappears) is not announced as stopping a second time.
  auto ended = std::make_shared<bool>(false);
  provider->didStopPlaying().subscribe(lifetime_, [weakProvider, drop, ended](const rx::Unit&) {
    if (*ended) return;
    *ended = true;
    if (auto p = weakProvider.lock()) postVideoPlaying(p.get(), false);
    drop();
  });
  if (closeOnError)
    provider->didFailToPlayWithError().subscribe(
        lifetime_, [weakSelf, weakProvider, drop, ended](const platform::Error&) {
          auto p = weakProvider.lock();
          auto self = weakSelf.lock();
          if (!p || !self || *ended) return;
          *ended = true;
          postVideoPlaying(p.get(), false);
          auto ui = KWUIManager::of(self->hub_);
          if (auto* top = ui ? ui->frontMostPresentedViewController() : nullptr)
            hudShowErrorInView(*top, localizedPhraseForKey("ky_error_unknown"));
          drop();
          p->dismissVideoControllerAnimated(true);
        });
  return rx::Signal<rx::Unit>::just(rx::Unit());
}

}  // namespace tolvan
