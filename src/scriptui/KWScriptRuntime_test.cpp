// The bundle's runtime (resources/scriptui/runtime.js) on a real bridge:
// how its reconciler keeps native views across renders.

#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/foundation/Resources.h"
#include "platform/script/ScriptBridge.h"
#include "platform/script/ScriptRootView.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Label.h"

namespace {

using nlohmann::json;

// A screen drawing one View per key of the event "Rows" (keyed "row.<key>"),
// then an unkeyed label whose text follows the event.
const char* const kScriptRuntimeTestScreen = R"JS(
Runtime.registerComponent('Rows', function (props, app) {
  var rows = { keys: ['b', 'c'], tail: 'one' };
  Runtime.on('Rows', function (next) { rows = next; app.update(); });
  return {
    render: function () {
      var h = Runtime.h;
      var children = [];
      for (var i = 0; i < rows.keys.length; i++) {
        var k = rows.keys[i];
        children.push(h(rows.types && rows.types[k] || 'View', { key: k, accessibilityIdentifier: 'row.' + k }));
      }
      return h('View', { key: 'list' }, children, h('Text', { text: rows.tail, accessibilityIdentifier: 'tail' }));
    }
  };
});

// Three keyed views, one shown: "Show" shows another, by a drawing or, when
// asked ("quick"), by handing the runtime the two looks that turn in place
// of the two drawn (with "stale", a first element never drawn, which the
// runtime refuses: the screen then draws). "Redraw" draws as it stands.
Runtime.registerComponent('Looks', function (props, app) {
  var looks = {};
  var drawn = {};
  var shown = 'a';
  function look(k, hidden) {
    var kept = looks[k] || (looks[k] = {});
    var name = hidden ? 'hidden' : 'shown';
    return kept[name] || (kept[name] = Runtime.h('View', { key: k, hidden: hidden, accessibilityIdentifier: 'look.' + k }));
  }
  Runtime.on('Show', function (next) {
    var before = shown;
    shown = next.key;
    if (next.quick) {
      var first = next.stale ? Runtime.h('View', { key: before, hidden: false }) : drawn[before];
      var pairs = [[first, look(before, true)], [drawn[shown], look(shown, false)]];
      if (app.replaceDrawn(pairs)) {
        drawn[before] = pairs[0][1];
        drawn[shown] = pairs[1][1];
        return;
      }
    }
    app.update();
  });
  Runtime.on('Redraw', function () { app.update(); });
  return {
    render: function () {
      var children = [];
      var keys = ['a', 'b', 'c'];
      for (var i = 0; i < keys.length; i++) children.push(drawn[keys[i]] = look(keys[i], keys[i] !== shown));
      return Runtime.h('View', {}, children);
    }
  };
});
)JS";

class ScriptRuntimeTestDelegate : public platform::script::ScriptBridgeDelegate {
 public:
  explicit ScriptRuntimeTestDelegate(std::filesystem::path p) : path(std::move(p)) {}
  platform::URL sourceURLForBridge(const platform::script::ScriptBridge&) override {
    return *platform::URL::make("file", "", std::nullopt, path.string());
  }
  std::filesystem::path path;
};

class KWScriptRuntimeTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    std::ifstream in(platform::resourcePath("scriptui/runtime.js"));
    std::stringstream runtime;
    runtime << in.rdbuf();
    ASSERT_FALSE(runtime.str().empty());
    const auto path = tempDir() / "runtime_test.jsbundle";
    std::ofstream(path) << runtime.str() << kScriptRuntimeTestScreen;
    delegate_ = std::make_shared<ScriptRuntimeTestDelegate>(path);
    bridge_ = platform::script::ScriptBridge::create(delegate_, {});
    root_ = platform::script::ScriptRootView::make(bridge_, "Rows", json::object());
    root_->setFrame({0, 0, 320, 480});
    root_->layoutIfNeeded();
    ASSERT_TRUE(
        runUntil([&] { return root_->contentView() && root_->contentView()->subviews().size() == 3; }));
  }

  // The list's subviews by identifier, in order. Held, so that a view made
  // anew can never take a dropped one's address.
  std::vector<std::pair<std::string, std::shared_ptr<platform::ui::View>>> rows() const {
    std::vector<std::pair<std::string, std::shared_ptr<platform::ui::View>>> out;
    for (const auto& view : root_->contentView()->subviews())
      out.emplace_back(view->accessibilityIdentifier(), view);
    return out;
  }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, view] : rows()) out.push_back(name);
    return out;
  }

  std::shared_ptr<platform::ui::View> row(const std::string& name) const {
    for (const auto& [n, view] : rows())
      if (n == name) return view;
    return nullptr;
  }

  bool show(const json& next, const std::vector<std::string>& expected) {
    bridge_->sendEvent("Rows", next);
    return runUntil([&] { return names() == expected; });
  }

  std::shared_ptr<ScriptRuntimeTestDelegate> delegate_;
  std::shared_ptr<platform::script::ScriptBridge> bridge_;
  std::shared_ptr<platform::script::ScriptRootView> root_;
};

TEST_F(KWScriptRuntimeTest, KeyedChildrenKeepTheirViewsWhenSiblingsAreInsertedBeforeThemOrTheyMove) {
  auto b = row("row.b");
  auto c = row("row.c");
  auto tail = row("tail");
  ASSERT_TRUE(b && c && tail);

  ASSERT_TRUE(show({{"keys", {"a", "b", "c"}}, {"tail", "two"}}, {"row.a", "row.b", "row.c", "tail"}));
  EXPECT_EQ(row("row.b"), b) << "a sibling inserted before must not remake the views after it";
  EXPECT_EQ(row("row.c"), c);
  EXPECT_EQ(row("tail"), tail) << "an unkeyed child keeps its view by its place among the unkeyed";
  auto* label = dynamic_cast<platform::ui::Label*>(tail.get());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "two");
  auto a = row("row.a");

  // Reordered and one gone: the rest move, the gone one leaves.
  ASSERT_TRUE(show({{"keys", {"c", "a"}}, {"tail", "two"}}, {"row.c", "row.a", "tail"}));
  EXPECT_EQ(row("row.c"), c);
  EXPECT_EQ(row("row.a"), a);

  // A key given twice keeps its view once; a key whose type changes gets a new view.
  ASSERT_TRUE(show({{"keys", {"c", "a", "c"}}, {"types", {{"a", "Text"}}}, {"tail", "two"}},
                   {"row.c", "row.a", "row.c", "tail"}));
  auto now = rows();
  EXPECT_EQ(now[0].second, c);
  EXPECT_NE(now[2].second, c);
  EXPECT_NE(now[1].second, a);
  EXPECT_NE(dynamic_cast<platform::ui::Label*>(now[1].second.get()), nullptr);

  // The same keys in the same places, one of them of another type again:
  // that one alone is made anew, in its place.
  bridge_->sendEvent("Rows", {{"keys", {"c", "a", "c"}}, {"tail", "two"}});
  ASSERT_TRUE(runUntil([&] {
    auto shown = rows();
    return shown.size() == 4 && shown[1].first == "row.a" &&
           !dynamic_cast<platform::ui::Label*>(shown[1].second.get());
  }));
  auto again = rows();
  EXPECT_EQ(names(), (std::vector<std::string>{"row.c", "row.a", "row.c", "tail"}));
  EXPECT_EQ(again[0].second, now[0].second);
  EXPECT_EQ(again[2].second, now[2].second);
  EXPECT_EQ(again[3].second, tail);
}

// A screen that hands the runtime just the parts a change turns gets the
// views a drawing would give, on the same views, and a drawing after it
// finds nothing left to change; a part it claims was drawn but was not is
// refused, and the drawing it falls back on shows the same.
TEST_F(KWScriptRuntimeTest, LooksHandedInPlaceOfTheDrawnOnesTurnTheSameViewsAsADrawing) {
  auto looks = platform::script::ScriptRootView::make(bridge_, "Looks", json::object());
  looks->setFrame({0, 0, 320, 480});
  looks->layoutIfNeeded();
  auto views = [&] {
    std::map<std::string, std::shared_ptr<platform::ui::View>> out;
    if (looks->contentView())
      for (const auto& view : looks->contentView()->subviews()) out[view->accessibilityIdentifier()] = view;
    return out;
  };
  auto shownOnly = [&](const std::string& key) {
    auto now = views();
    if (now.size() != 3) return false;
    for (const auto& [name, view] : now)
      if (view->isHidden() != (name != "look." + key)) return false;
    return true;
  };
  ASSERT_TRUE(runUntil([&] { return shownOnly("a"); }));
  const auto first = views();

  bridge_->sendEvent("Show", {{"key", "b"}, {"quick", true}});
  ASSERT_TRUE(runUntil([&] { return shownOnly("b"); }));
  EXPECT_EQ(views(), first) << "the turned looks must keep their views";

  // Drawings between and after quick turns keep what the turns showed: the
  // runtime's record of each view follows the looks handed over.
  bridge_->sendEvent("Redraw", json::object());
  bridge_->sendEvent("Show", {{"key", "c"}, {"quick", true}});
  ASSERT_TRUE(runUntil([&] { return shownOnly("c"); }));
  bridge_->sendEvent("Redraw", json::object());
  runUntilIdle();
  EXPECT_TRUE(shownOnly("c"));
  EXPECT_EQ(views(), first);

  bridge_->sendEvent("Show", {{"key", "a"}, {"quick", true}, {"stale", true}});
  ASSERT_TRUE(runUntil([&] { return shownOnly("a"); }));
  EXPECT_EQ(views(), first);
}

}  // namespace
