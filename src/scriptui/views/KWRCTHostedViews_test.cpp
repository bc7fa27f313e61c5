/*
 * Exercises the view registry, the text conversions and the view cycle wrapper directly, without a
 * running script bridge. Probe views record the calls that reach them, so a refused property or a
 * skipped notification shows up as an unchanged count.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "platform/script/ScriptViewManager.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "scriptui/views/KWRCTOptsConversion.h"
#include "scriptui/views/KWRCTViewCycleWrapper.h"
#include "ui/placeholders/KWRCTViewCycle.h"

namespace tolvan {
namespace {

using nlohmann::json;

// A view of a feature as it registers: its "opts" read by its fields.
class OptsProbe : public platform::ui::View {
 public:
  // The nest level is a number here although the script sends it as text; the field's converter
  // bridges the two.
  struct Opts {
    uint32_t gameID = 0;
    uint32_t nestLevel = 0;
  };
  // Keeps every set of options instead of the last one, so the size tells how many calls got
  // through.
  void setOpts(const Opts& opts) { applied.push_back(opts); }
  std::vector<Opts> applied;
};

TEST(KWRCTHostedViewsTest, TheOptsOfARegisteredViewReachItOnlyWhenTheyConvert) {
  KWRCTHostedViews views;
  views.add(
      "Probe", [] { return std::make_shared<OptsProbe>(); },
      KWRCTHostedViews::opts<OptsProbe>(
          KWJSONFields<OptsProbe::Opts>()
              .field("gameID", &OptsProbe::Opts::gameID)
              .field("nestLevel", &OptsProbe::Opts::nestLevel, kwRCTNestLevelField),
          &OptsProbe::setOpts),
      json{{"height", 44}});
  ASSERT_TRUE(views.offers("Probe"));
  auto view = views.makeView("Probe");
  auto* probe = dynamic_cast<OptsProbe*>(view.get());
  ASSERT_TRUE(probe);
  // The key is "opts" and the view is an OptsProbe, so the fields are read: 8 stays 8, "subtab"
  // becomes 1, and setOpts runs once.
  EXPECT_TRUE(views.setProperty("Probe", *view, "opts", {{"gameID", 8}, {"nestLevel", "subtab"}}));
  ASSERT_EQ(probe->applied.size(), 1u);
  EXPECT_EQ(probe->applied[0].gameID, 8u);
  EXPECT_EQ(probe->applied[0].nestLevel, 1u);
  // Refused: the view keeps what it shows.
  EXPECT_FALSE(views.setProperty("Probe", *view, "opts", {{"gameID", 7.5}}));
  // An array has no named fields to read, so the conversion fails before setOpts is reached.
  EXPECT_FALSE(views.setProperty("Probe", *view, "opts", json::array()));
  // Any key but "opts" is turned away before its value is looked at.
  EXPECT_FALSE(views.setProperty("Probe", *view, "title", "x"));
  auto other = std::make_shared<platform::ui::View>();
  // The value would convert, but a plain view fails the setter's cast to OptsProbe.
  EXPECT_FALSE(views.setProperty("Probe", *other, "opts", {{"gameID", 8}}));
  // Still the one entry from the accepted call: none of the four refusals touched the probe.
  EXPECT_EQ(probe->applied.size(), 1u);
  // A name nobody registered makes nothing.
  EXPECT_FALSE(views.offers("KWNone"));
  EXPECT_EQ(views.makeView("KWNone"), nullptr);

  // The bridge's managers: the registered views and the host's own, each
  // with its constants.
  std::map<std::string, json> constants;
  for (const auto& maker : views.viewManagers()) {
    // An empty bridge pointer will do, because the managers of hosted views ignore that argument.
    auto manager = maker({});
    constants[manager->moduleName()] = manager->constantsToExport();
  }
  // Probe and the two views the registry's constructor adds.
  EXPECT_EQ(constants.size(), 3u);
  EXPECT_EQ(constants["Probe"], (json{{"height", 44}}));
  EXPECT_EQ(constants["KWLoadingHUD"]["commonSize"]["width"], 39);
  EXPECT_TRUE(constants.count(KWRCTViewCycleWrapper::kModuleName));
  // The view cycle wrapper takes a boolean "selected" only.
  auto cycle = views.makeView(KWRCTViewCycleWrapper::kModuleName);
  EXPECT_FALSE(views.setProperty(KWRCTViewCycleWrapper::kModuleName, *cycle, "opts", {{"selected", 1}}));
  EXPECT_TRUE(views.setProperty(KWRCTViewCycleWrapper::kModuleName, *cycle, "opts", {{"selected", true}}));
  EXPECT_TRUE(dynamic_cast<KWRCTViewCycleWrapper&>(*cycle).opts().selected);
}

// Both a view and a protocol implementer, so it can hang in the subview tree and be found there by
// the wrapper's walk.
class KWRCTViewCycleTestProbe : public platform::ui::View, public KWRCTViewCycleProtocol {
 public:
  void rctViewWillAppear() override { ++calls; }
  int calls = 0;
};

TEST(KWRCTOptsConversionTest, TheTwoEnumerationsTakeTheirTextsAndDefaultToZero) {
  // Only the exact lower-case text counts: "SUBTAB" gives 0, and so does the number 1, even though
  // 1 is what "subtab" maps to.
  const std::pair<nlohmann::json, uint32_t> nest[] = {
      {"tab", 0}, {"subtab", 1}, {"SUBTAB", 0}, {1, 0}, {nullptr, 0}};
  // For the last row this passes a valid pointer to a JSON null; the null pointer itself, standing
  // for an absent value, is checked separately below.
  for (const auto& [value, expected] : nest) EXPECT_EQ(kwRCTNestLevel(&value), expected) << value;
  const std::pair<nlohmann::json, uint32_t> themes[] = {
      {"dark", 0}, {"light", 1}, {"Light", 0}, {1, 0}, {nullptr, 0}};
  for (const auto& [value, expected] : themes) EXPECT_EQ(kwRCTThemeType(&value), expected) << value;
  EXPECT_EQ(kwRCTNestLevel(nullptr), 0u);
  EXPECT_EQ(kwRCTThemeType(nullptr), 0u);
}

TEST(KWRCTViewCycleWrapperTest, SelectionWalksEveryProtocolViewBelowAndTheFirstLayoutOnceMore) {
  auto wrapper = std::make_shared<KWRCTViewCycleWrapper>();
  auto plain = std::make_shared<platform::ui::View>();
  auto top = std::make_shared<KWRCTViewCycleTestProbe>();
  auto deep = std::make_shared<KWRCTViewCycleTestProbe>();
  wrapper->addSubview(plain);
  // The deep probe hangs under a view that is no protocol implementer, so the walk has to pass
  // through such views to reach it.
  plain->addSubview(deep);
  wrapper->addSubview(top);
  wrapper->setFrame({0, 0, 100, 100});

  // Selected before the first layout: at the selection and at that layout.
  wrapper->setOpts({true});
  EXPECT_EQ(top->calls, 1);
  EXPECT_EQ(deep->calls, 1);
  wrapper->layoutIfNeeded();
  EXPECT_EQ(top->calls, 2);
  EXPECT_EQ(deep->calls, 2);
  wrapper->setNeedsLayout();
  wrapper->layoutIfNeeded();
  EXPECT_EQ(top->calls, 2) << "later layouts call nothing";
  wrapper->setOpts({true});
  EXPECT_EQ(top->calls, 2) << "the same selection calls nothing";
  // Deselecting notifies nobody, but it makes the next selection a change again, which takes the
  // count from 2 to 3.
  wrapper->setOpts({false});
  EXPECT_EQ(top->calls, 2);
  wrapper->setOpts({true});
  EXPECT_EQ(top->calls, 3);
  EXPECT_EQ(deep->calls, 3);

  // Laid out before it is selected: the selection alone walks.
  auto later = std::make_shared<KWRCTViewCycleWrapper>();
  auto probe = std::make_shared<KWRCTViewCycleTestProbe>();
  later->addSubview(probe);
  later->setFrame({0, 0, 10, 10});
  // The first layout passes while nothing is selected, so no repeat is left over for the layout
  // that follows the selection, and the count ends at 1.
  later->layoutIfNeeded();
  later->setOpts({true});
  later->setNeedsLayout();
  later->layoutIfNeeded();
  EXPECT_EQ(probe->calls, 1);
}

}  // namespace
}  // namespace tolvan
