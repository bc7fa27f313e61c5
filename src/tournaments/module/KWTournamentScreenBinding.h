#pragma once
// The tournament screens' ways out (KWTournamentScreenServices) on one hub:
// the tournaments' routes, the live channel route and the web page routes
// on its UI manager of the moment, the picture-in-picture player, and its
// analytics. A play request runs until the player shows, whichever screen
// asked; each call does nothing (or answers none) once the hub is gone.

#include <memory>

#include "platform/foundation/Lifetime.h"
#include "tournaments/screens/KWTournamentScreenServices.h"

namespace tolvan {

class KWClientStream;
class KWUIManager;

class KWTournamentScreenBinding : public KWTournamentScreenServices {
 public:
  explicit KWTournamentScreenBinding(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

  void openMatch(uint64_t matchID, uint64_t tournamentID, uint32_t gameID) override;
  void openMatchWithOpts(const KWTournamentMatchOpts& opts) override;
  void openTournament(uint64_t tournamentID, uint32_t gameID) override;
  void openTeam(uint32_t gameID, uint64_t teamID) override;
  void presentPIPStreamPlay(std::shared_ptr<const KWTVStreamPlayObject> play) override;
  std::optional<uint32_t> portalGameID() override;
  void logAnalytics(const KWAnalyticsModel& record) override;
  void logTap(const std::string& desc) override;
  void openLiveChannel(uint64_t channelID) override;
  void openWebPage(const std::string& url) override;
  std::shared_ptr<platform::ui::ViewController> makeWebPage(const std::string& url,
                                                            const std::string& title) override;

 private:
  std::shared_ptr<KWUIManager> ui() const;

  std::weak_ptr<KWClientStream> hub_;
  platform::Lifetime plays_;
};

}  // namespace tolvan
