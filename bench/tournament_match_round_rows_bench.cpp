// The round summary rows of a match with 20 rounds measured through the
// row's sizing cell (configured like a shown cell: names, statistics,
// state button, winner badges, slot visibility; then its height at the
// table's width), each round a new element so nothing is cached, beside
// laying the same views out by hand (the same labels filled with the same
// texts and measured, and the 30 slots and statistics views given frames).
// The counter "ratio" is sizing cell time / hand layout time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSize.h"
#include "PairedTiming.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tournaments/match/KWTournamentMatchRoundElement.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeManager.h"

namespace {

using namespace tolvan;
using platform::ui::Rect;

// Makes one match whose rounds differ in bans, winner, state and video, and works out the row
// height of each round in two ways. One side builds an element per round and asks it for its
// height; the other calls layOut on a single HandRow, which keeps its views and only changes texts
// and frames. The paired runner gets both as closures, and both add to one total so that the
// heights are used.
const int kRounds = bench::sized(20, 4);

// With bans at 0 the banned list is set but empty, not absent. layOut relies on that, as it looks
// into both lists without checking that they are there.
KWTournamentMatchRoundTeam side(int bans, bool winner) {
  KWTournamentMatchRoundTeam team;
  team.heroes = std::vector<KWTournamentMatchRoundHero>(5);
  team.bannedHeroes = std::vector<KWTournamentMatchRoundHero>(bans);
  for (size_t i = 0; i < team.heroes->size(); ++i) (*team.heroes)[i].iconURL = "";
  team.overallStats = KWTournamentMatchRoundTeamStats{12, 7, 25};
  team.winner = winner;
  return team;
}

KWTournamentMatchDetailInfo match() {
  KWTournamentMatchDetailInfo m;
  m.team1 = KWTournamentTeam{1, "Red Foxes", ""};
  m.team2 = KWTournamentTeam{2, "Blue Owls", ""};
  m.rounds = std::vector<KWTournamentMatchRound>{};
  for (int i = 0; i < kRounds; ++i) {
    KWTournamentMatchRound r;
    r.roundState = static_cast<KWTournamentMatchRoundState>(i % 5);
    // The first team has bans in odd rounds, the second in rounds not divisible by 4. So rounds 0,
    // 4, 8, 12 and 16 of 20 have none and take the shorter layout. The two winner tests are
    // opposites, which gives each round one winner.
    r.team1 = side(i % 2 ? 3 : 0, i % 3 == 0);
    r.team2 = side(i % 4 ? 2 : 0, i % 3 != 0);
    r.videoURL = i % 2 ? "https://v.test/r.m3u8" : "";
    m.rounds->push_back(r);
  }
  return m;
}

// The row's views, laid out by hand.
struct HandRow {
  std::shared_ptr<platform::ui::View> root = std::make_shared<platform::ui::View>();
  std::vector<std::shared_ptr<platform::ui::Label>> labels;
  std::vector<std::shared_ptr<platform::ui::View>> slots;
  // Labels 0 and 1 are the team names in the larger font, 2 is the state text, and 3 to 8 are the
  // statistics. layOut depends on this order.
  HandRow() {
    for (int i = 0; i < 9; ++i) {
      auto label = std::make_shared<platform::ui::Label>();
      label->setFont(KWTheme::fontOfSize(i < 2 ? 14 : 12));
      root->addSubview(label);
      labels.push_back(label);
    }
    for (int i = 0; i < 20; ++i) {
      auto slot = std::make_shared<platform::ui::ImageView>();
      root->addSubview(slot);
      slots.push_back(slot);
    }
  }
  // Both teams, their statistics and their banned lists must be set, as they are read unchecked;
  // match() fills them all.
  double layOut(const KWTournamentMatchDetailInfo& m, const KWTournamentMatchRound& r, double width) {
    labels[0]->setText(m.team1->teamName);
    labels[1]->setText(m.team2->teamName);
    labels[2]->setText(r.videoURL.empty() ? "Ended" : "Replay");
    const auto stats = {r.team1->overallStats->killsCount,   r.team1->overallStats->deathsCount,
                        r.team1->overallStats->assistsCount, r.team2->overallStats->killsCount,
                        r.team2->overallStats->deathsCount,  r.team2->overallStats->assistsCount};
    int i = 3;
    for (auto value : stats) labels[i++]->setText(std::to_string(value));
    // Measured after the texts are set. One name and one number stand for the height of their
    // whole group.
    const double name = labels[0]->intrinsicContentSize().height;
    const double number = labels[3]->intrinsicContentSize().height;
    const bool banned = !r.team1->bannedHeroes->empty() || !r.team2->bannedHeroes->empty();
    const bool shown = r.roundState != 2 && r.roundState != 4;
    const double hs = 28, top = 28 + name + 19;
    for (size_t k = 0; k < slots.size(); ++k) {
      // Ten slots to a row, 35 points apart: slot 13 lands in column 3 at x = 105, 37 points below
      // the top row. Without bans the second row keeps its place but gets height 0.
      const double x = (k % 10) * (hs + 7);
      const double y = k < 10 ? top : top + hs + 9;
      slots[k]->setFrame(Rect{x, y, hs, k < 10 || banned ? hs : 0});
    }
    // With a name height of 17 and a number height of 15, top is 28 + 17 + 19 = 64. A round with
    // bans and statistics is then 64 + 28 + 37 + 37 + 21 = 187 high, and one with neither is 113.
    double height = top + hs + (banned ? 9 + hs : 0) + (shown ? 22 + number : 0) + 21;
    for (int j = 0; j < 9; ++j)
      labels[j]->setFrame(Rect{10.0 + j * 30, j < 3 ? 28 : height - 21 - number, 28, j < 3 ? name : number});
    root->setFrame(Rect{0, 0, width, height});
    return height;
  }
};

void BM_TournamentMatchRoundRowsSizing(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "tolvan_match_rows_bench";
  KWThemeManager::setSharedInstance(std::make_shared<KWThemeManager>(dir / "theme"));
  const auto m = match();
  // All elements point to this one copy, so the whole match is not copied for each row.
  const auto shared = std::make_shared<const KWTournamentMatchDetailInfo>(m);
  HandRow hand;
  double total = 0;
  bench::runPaired(
      state,
      [&] {
        for (int i = 0; i < kRounds; ++i) {
          KWTournamentMatchRoundElement element(shared, (*m.rounds)[i], i);
          total += element.requiredHeightForWidth(375);
        }
        benchmark::DoNotOptimize(total);
      },
      [&] {
        for (int i = 0; i < kRounds; ++i) total += hand.layOut(m, (*m.rounds)[i], 375);
        benchmark::DoNotOptimize(total);
      },
      "sizing_cell_ms", "hand_frames_ms");
  state.counters["rows"] = double(kRounds);
  KWThemeManager::setSharedInstance(nullptr);
}
BENCHMARK(BM_TournamentMatchRoundRowsSizing)->Unit(benchmark::kMillisecond);

}  // namespace
