#pragma once
// The video players of one hub's route kKWVideoPlayerRoute: a player for an
// address presented over the front-most screen, "KWVideoPlayingNotification"
// posted (YES, then NO once, when playback stops; with `closeOnError` an
// error too, after which the player shows "ky_error_unknown" and closes),
// each player kept here while it plays.

#include <memory>
#include <string>
#include <vector>

#include "media/model/ports/KWVideoPlayback.h"
#include "rx/Lifetime.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWClientStream;
class KWRoutes;
class KWVideoViewControllerProvider;

class KWVideoPlayers : public KWVideoPlayback, public std::enable_shared_from_this<KWVideoPlayers> {
 public:
  explicit KWVideoPlayers(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}
  static void addRoute(KWRoutes& routes, std::shared_ptr<KWVideoPlayback> players);

  rx::Signal<rx::Unit> present(const std::string& url, bool closeOnError);
  rx::Signal<rx::Unit> presentVideoPlayerForURL(const std::string& url, bool closeOnError) override {
    return present(url, closeOnError);
  }
  const std::vector<std::shared_ptr<KWVideoViewControllerProvider>>& providers() const { return providers_; }

 private:
  std::weak_ptr<KWClientStream> hub_;
  std::vector<std::shared_ptr<KWVideoViewControllerProvider>> providers_;
  rx::Lifetime lifetime_;
};

}  // namespace tolvan
