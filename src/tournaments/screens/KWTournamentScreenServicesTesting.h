#pragma once
// A test's ways out of the tournament screens: each call goes to the test's
// function of that name and nowhere when the test sets none, so a test hooks
// only the calls it asserts. A match opened with its options goes to
// onOpenMatch by its ids when the test records matches that way.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "tournaments/screens/KWTournamentScreenServices.h"

namespace tolvan {

struct KWTournamentScreenServicesStub : KWTournamentScreenServices {
  std::function<void(uint64_t matchID, uint64_t tournamentID, uint32_t gameID)> onOpenMatch;
  std::function<void(const KWTournamentMatchOpts&)> onOpenMatchWithOpts;
  std::function<void(uint64_t tournamentID, uint32_t gameID)> onOpenTournament;
  std::function<void(uint32_t gameID, uint64_t teamID)> onOpenTeam;
  std::function<void(std::shared_ptr<const KWTVStreamPlayObject>)> onPresentPIPStreamPlay;
  std::function<std::optional<uint32_t>()> onPortalGameID;
  std::function<void(const KWAnalyticsModel&)> onLogAnalytics;
  std::function<void(const std::string&)> onLogTap;
  std::function<void(uint64_t channelID)> onOpenLiveChannel;
  std::function<void(const std::string&)> onOpenWebPage;
  std::function<std::shared_ptr<platform::ui::ViewController>(const std::string&, const std::string&)>
      onMakeWebPage;

  void openMatch(uint64_t m, uint64_t t, uint32_t g) override {
    if (onOpenMatch) onOpenMatch(m, t, g);
  }
  void openMatchWithOpts(const KWTournamentMatchOpts& opts) override {
    if (onOpenMatchWithOpts)
      onOpenMatchWithOpts(opts);
    else
      openMatch(opts.matchID(), opts.tournamentID(), opts.gameID());
  }
  void openTournament(uint64_t t, uint32_t g) override {
    if (onOpenTournament) onOpenTournament(t, g);
  }
  void openTeam(uint32_t g, uint64_t t) override {
    if (onOpenTeam) onOpenTeam(g, t);
  }
  void presentPIPStreamPlay(std::shared_ptr<const KWTVStreamPlayObject> play) override {
    if (onPresentPIPStreamPlay) onPresentPIPStreamPlay(std::move(play));
  }
  std::optional<uint32_t> portalGameID() override { return onPortalGameID ? onPortalGameID() : std::nullopt; }
  void logAnalytics(const KWAnalyticsModel& record) override {
    if (onLogAnalytics) onLogAnalytics(record);
  }
  void logTap(const std::string& desc) override {
    if (onLogTap) onLogTap(desc);
  }
  void openLiveChannel(uint64_t channelID) override {
    if (onOpenLiveChannel) onOpenLiveChannel(channelID);
  }
  void openWebPage(const std::string& url) override {
    if (onOpenWebPage) onOpenWebPage(url);
  }
  std::shared_ptr<platform::ui::ViewController> makeWebPage(const std::string& url,
                                                            const std::string& title) override {
    return onMakeWebPage ? onMakeWebPage(url, title) : nullptr;
  }
};

}  // namespace tolvan
