// A tour of every screen a person reaches in one tap, in each demo game, as
// `make run` shows them: from the portal every tab, and on each tab's page
// every row, button and link in sight tapped, looked at and left again, and
// the links the web pages it opens show (news, the guide) followed one
// level, each looked at and left by the screen's way back. It
// fails on an error view or raw JSON, a page that does not load, the
// devserver's test pages, a flat placeholder picture or a screen with no way
// back; and, after each shipped language is chosen in Settings, on English
// words on the tabs' pages and the forum's screens (labels, and each line
// of a page they show). Pictures go to the test output folder ("tour").
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/DemoSitePageTexts.h"
#include "devserver/GameCatalog.h"
#include "fixtures/KWMakeRunWalkthroughFixture.h"
#include "fixtures/KWTourWalk.h"
#include "platform/foundation/Resources.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewRenderer.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "ui/language/KWLanguage.h"

namespace tolvan {
namespace {

// Faults the tour finds that are being mended elsewhere: a finding whose
// screen and fault hold these texts does not fail the tour. Each goes once
// its fault is gone.
struct KWTourKnownFault {
  const char* screen;
  const char* fault;
  const char* reason;
};
const std::vector<KWTourKnownFault> kTourKnownFaults = {};

bool isKnownTourFault(const testing::KWTourFinding& finding) {
  for (const auto& known : kTourKnownFaults) {
    if (finding.screen.find(known.screen) != std::string::npos &&
        finding.fault.find(known.fault) != std::string::npos)
      return true;
  }
  return false;
}

// The names a screen shows as they are in every language: the games, the
// demo people and the app.
const std::set<std::string>& tourNames() {
  static const std::set<std::string> names = {"Tolvan", "Puzzle Night", "Star Racers"};
  return names;
}

nlohmann::json tourPhrases(const std::string& code) {
  std::ifstream in(platform::resourcesDirectory() / "languages" / (code + ".json"));
  auto doc = nlohmann::json::parse(in, nullptr, false);
  return doc.is_object() && doc.contains("translation") ? doc["translation"] : nlohmann::json::object();
}

class KWTourWalkthroughTest : public testing::KWMakeRunWalkthroughTest {
 protected:
  void SetUp() override {
    KWMakeRunWalkthroughTest::SetUp();
    tour_ = std::make_unique<testing::KWTourWalk>(
        hub_, [this] { return window(); }, [this](std::chrono::milliseconds step) { advance(step); });
    tour_->setPictureWriter([this](const std::string& name) {
      if (auto w = window()) {
        w->layoutIfNeeded();
        const auto path = platform::testing::testOutputDir("tour") / (name + ".png");
        (void)platform::ui::ViewRenderer::writePNG(*w, path, 1);
      }
    });
  }
  void TearDown() override {
    tour_.reset();
    KWMakeRunWalkthroughTest::TearDown();
  }
  // Fails on every finding the known list does not name.
  void expectNoNewFindings() {
    for (const auto& f : tour_->findings())
      if (!isKnownTourFault(f)) ADD_FAILURE() << f.screen << ": " << f.fault;
  }
  // Settings, Language, the language's row; back to the portal.
  // (In Vietnamese a game's "Install" reads as "Settings" does.)
  ::testing::AssertionResult chooseLanguage(const std::string& display) {
    auto& roads = tour_->roads();
    if (auto me = roads.openMeTab(); !me) return me;
    const std::string title = localizedPhraseForKey("ky_title_settings");
    // Down to the page's end, where the Settings row is.
    const auto area = window()->bounds();
    for (int drags = 0; drags < 4; ++drags) {
      roads.driver().drag({area.midX(), area.maxY() * 0.8}, {area.midX(), area.maxY() * 0.3});
      roads.settle();
    }
    bool tapped = false;
    auto d = roads.driver();
    // The Settings row is the Me page's last: the lowest of the matches.
    platform::ui::View* lowest = nullptr;
    for (auto* view : d.findAllByText(title))
      if (!lowest || d.visibleRect(*view).minY() > d.visibleRect(*lowest).minY()) lowest = view;
    if (lowest) {
      d.tap(d.visibleRect(*lowest).center());
      tapped = true;
    }
    if (!tapped) return ::testing::AssertionFailure() << "no Settings row on " << roads.where();
    if (!roads.waitFor([&] {
          return roads.topScreen() && roads.topScreen()->className() == "KWSettingsViewController";
        }))
      return ::testing::AssertionFailure() << "no settings screen but " << roads.where();
    roads.settle();
    if (auto language = roads.tapText(localizedPhraseForKey("ky_label_language")); !language) return language;
    if (auto row = roads.tapText(display); !row) return row;
    if (auto home = roads.backToPortalHome(); !home) return home;
    return ::testing::AssertionSuccess();
  }

  std::unique_ptr<testing::KWTourWalk> tour_;
};

TEST_F(KWTourWalkthroughTest, PuzzleNightsEveryTabAndWhatItsPagesOpen) {
  returningToGame_ = devserver::kDemoGameID;
  launchAsMakeRun();
  tour_->startRound("puzzlenight_");
  const auto tabs = tour_->tabIDs();
  ASSERT_GE(tabs.size(), 4u);
  for (const auto& tab : tabs) tour_->walkTab(tab);
  EXPECT_GT(tour_->screensSeen(), tabs.size());
  // The Me tab's row of the other game took the app there; the tour came
  // back through the game picker.
  EXPECT_EQ(tour_->roads().portalTitle(), "Puzzle Night");
  expectNoNewFindings();
}

TEST_F(KWTourWalkthroughTest, StarRacersEveryTabAndWhatItsPagesOpen) {
  returningToGame_ = devserver::kDemoSecondGameID;
  launchAsMakeRun();
  tour_->startRound("starracers_");
  const auto tabs = tour_->tabIDs();
  ASSERT_GE(tabs.size(), 4u);
  for (const auto& tab : tabs) tour_->walkTab(tab);
  EXPECT_GT(tour_->screensSeen(), tabs.size());
  EXPECT_EQ(tour_->roads().portalTitle(), "Star Racers");
  expectNoNewFindings();
}

// Each shipped language chosen in Settings, then in each game every tab's
// page, what the forum's taps and one more tab's taps open and the home's
// news looked at for English left on them.
class KWTourLanguagesWalkthroughTest : public KWTourWalkthroughTest,
                                       public ::testing::WithParamInterface<uint32_t> {};

TEST_P(KWTourLanguagesWalkthroughTest, EveryShippedLanguageOnEveryTab) {
  returningToGame_ = GetParam();
  launchAsMakeRun();
  const auto english = tourPhrases("en");
  std::ifstream list(platform::resourcesDirectory() / "languages" / "langs.json");
  const auto languages = nlohmann::json::parse(list, nullptr, false);
  ASSERT_TRUE(languages.is_array());
  const auto tabs = tour_->tabIDs();
  ASSERT_GE(tabs.size(), 4u);
  size_t round = 0;
  for (const auto& language : languages) {
    const std::string code = language.value("lang", "");
    if (code.empty() || code == "en") continue;
    SCOPED_TRACE(code);
    if (auto chosen = chooseLanguage(language.value("display", "")); !chosen) {
      ADD_FAILURE() << chosen.message();
      break;
    }
    tour_->setEnglishWords(testing::KWTourEnglishWords(english, tourPhrases(code), tourNames()));
    tour_->startRound(std::to_string(GetParam()) + "_" + code + "_");
    // Every tab's page, what the forum's taps open (each game's own forum:
    // its search, the newer forum's threads, polls and their pages), and what
    // the taps of one more tab open, a tab further each language: over the
    // languages every tab's screens are read in one of them, at a sixth of
    // what tapping every tab in every language costs.
    for (size_t t = 0; t < tabs.size(); ++t) {
      tour_->setTapsOnTabs(tabs[t] == KWReactGameDetailViewController::kForumTabID ||
                           t == round % tabs.size());
      tour_->walkTab(tabs[t]);
    }
    ++round;
    // The game's news under the home's first screen, worded as their own
    // pages are in the language: scrolled to as a person does, and looked
    // at as the tab's page was; then back to the page's top for the next round.
    const auto news = devserver::demoNewsArticles(GetParam(), "SG", code);
    ASSERT_FALSE(news.empty());
    auto& roads = tour_->roads();
    ASSERT_TRUE(roads.openPortalTab(KWReactGameDetailViewController::kHomeTabID));
    EXPECT_TRUE(roads.scrollToText(news.front().title)) << "the home's news are not in " << code;
    tour_->inspect(std::string(KWReactGameDetailViewController::kHomeTabID) + " > news");
    const auto area = window()->bounds();
    for (int drags = 0; drags < 4; ++drags)
      roads.driver().drag({area.midX(), area.maxY() * 0.3}, {area.midX(), area.maxY() * 0.8});
    roads.settle();
  }
  expectNoNewFindings();
}

INSTANTIATE_TEST_SUITE_P(Games, KWTourLanguagesWalkthroughTest,
                         ::testing::Values(devserver::kDemoGameID, devserver::kDemoSecondGameID));

}  // namespace
}  // namespace tolvan
