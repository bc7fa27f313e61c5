#include "platform/script/ScriptBridge.h"

#include <fstream>
#include <mutex>

#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/script/ScriptEngine.h"
#include "platform/script/ScriptNativeModule.h"
#include "platform/script/ScriptRootView.h"
#include "platform/script/ScriptUIManager.h"
#include "platform/script/ScriptViewManager.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace platform::script {
namespace {

using nlohmann::json;

// A bundle in the shape the bridge expects: one module, "Hello", draws a
// label with its "name" property and the root's width, and a button that
// calls Echo.say; the reply is drawn in place of the label.
const char* const kScriptBridgeTestBundle = R"JS(
var roots = {};
var replies = {};
var nextId = 1;
var __host = {
  run: function (module, rootTag, props, w, h, top, bottom) {
    if (module !== 'Hello') throw new Error('no module ' + module);
    var p = JSON.parse(props);
    var tag = Number(rootTag);
    roots[tag] = { label: tag + 1, button: tag + 2, box: tag + 3 };
    __native.ui(JSON.stringify([
      ['create', tag + 3, 'View', { frame: [0, 0, Number(w), 40] }],
      ['create', tag + 1, 'Text', { text: p.name + ' ' + Number(w), accessibilityIdentifier: 'hello.label' }],
      ['create', tag + 2, 'Touchable', { title: 'Say', accessibilityIdentifier: 'hello.button' }],
      ['create', tag + 4, 'Gauge', { level: 3 }],
      ['children', tag + 3, [tag + 1, tag + 2, tag + 4]],
      ['root', tag, tag + 3]
    ]));
  },
  layout: function (rootTag, w) {
    var r = roots[Number(rootTag)];
    __native.ui(JSON.stringify([['update', r.box, { frame: [0, 0, Number(w), 40] }]]));
  },
  unmount: function (rootTag) { delete roots[Number(rootTag)]; },
  reply: function (id, error, result) {
    var cb = replies[id]; delete replies[id];
    cb(JSON.parse(error), JSON.parse(result));
  },
  emit: function (name, body) {
    for (var t in roots) __native.ui(JSON.stringify([['update', roots[t].label, { text: name + ':' + JSON.parse(body).n }]]));
  },
  viewEvent: function (tag, event) {
    var id = String(nextId++);
    replies[id] = function (error, result) {
      for (var t in roots)
        __native.ui(JSON.stringify([['update', roots[t].label, { text: error ? error.code : result.said }]]));
    };
    __native.call('Echo', 'say', JSON.stringify([event + '@' + tag]), id);
  }
};
)JS";

// Counts the calls that get as far as invoke(). The bridge invokes modules on the main loop, where
// the tests read the counter, so it needs no lock.
class ScriptBridgeTestEcho : public ScriptNativeModule {
 public:
  std::string moduleName() const override { return "Echo"; }
  std::vector<std::string> methodNames() const override { return {"say", "drop"}; }
  json constantsToExport() const override { return {{"volume", 11}}; }
  void invoke(const std::string& method, const json& args, const ScriptReply& reply) override {
    ++calls;
    // Needs at least one argument, as at(0) throws on an empty array. It sends the first one back,
    // so the text the bundle made for the event ends up in the label.
    if (method == "say") reply.resolve({{"said", args.at(0)}});
    // "drop" keeps no reply: the bridge still answers the script.
  }
  int calls = 0;
};

// Keeps the level in the manager rather than in a view, so the test can read it without looking
// for the view; with several gauges the last one set would win. Other keys and values that are not
// integers are declined with false.
class ScriptBridgeTestGauge : public ScriptViewManager {
 public:
  std::string moduleName() const override { return "Gauge"; }
  std::shared_ptr<platform::ui::View> view() override { return std::make_shared<platform::ui::View>(); }
  bool setProperty(platform::ui::View&, const std::string& key, const json& value) override {
    if (key != "level" || !value.is_number_integer()) return false;
    level = value.get<int>();
    return true;
  }
  int level = 0;
};

// Leaves the digest at its default of none, so the bridge runs whatever the test wrote to the
// file.
class ScriptBridgeTestDelegate : public ScriptBridgeDelegate {
 public:
  explicit ScriptBridgeTestDelegate(std::filesystem::path p) : path(std::move(p)) {}
  platform::URL sourceURLForBridge(const ScriptBridge&) override {
    return *platform::URL::make("file", "", std::nullopt, path.string());
  }
  std::filesystem::path path;
};

class ScriptBridgeTest : public platform::testing::PlatformTest {
 protected:
  // Each call writes the same file, so another bridge may be made only after the one before it has
  // read its bundle. The makers return the fixture's own module and manager, which lets a test
  // inspect them afterwards.
  std::shared_ptr<ScriptBridge> makeBridge(const std::string& source) {
    const auto path = tempDir() / "test.jsbundle";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // bridge's worker opens the file.
    std::ofstream(path) << source;
    delegate = std::make_shared<ScriptBridgeTestDelegate>(path);
    ScriptBridgeModules modules;
    modules.modules.push_back([this](const std::weak_ptr<ScriptBridge>&) { return echo; });
    modules.viewManagers.push_back([this](const std::weak_ptr<ScriptBridge>&) { return gauge; });
    return ScriptBridge::create(delegate, std::move(modules));
  }
  // Searches depth first in the order of the subviews. The bundle puts its label first in the box,
  // so that is found before anything inside the button. The pointer is good only while the view
  // tree keeps the label.
  static platform::ui::Label* findLabel(platform::ui::View& root) {
    if (auto* label = dynamic_cast<platform::ui::Label*>(&root)) return label;
    for (const auto& child : root.subviews())
      if (auto* found = findLabel(*child)) return found;
    return nullptr;
  }
  std::shared_ptr<ScriptBridgeTestDelegate> delegate;
  std::shared_ptr<ScriptBridgeTestEcho> echo = std::make_shared<ScriptBridgeTestEcho>();
  std::shared_ptr<ScriptBridgeTestGauge> gauge = std::make_shared<ScriptBridgeTestGauge>();
  // Errors are reported on the script's thread (a bridge's late unmount too);
  // the test reads them on the main one.
  std::mutex errorsMutex;
  std::vector<std::string> errorsSeen;
  // Returns a copy, so the caller can go through it while the worker adds more.
  std::vector<std::string> errors() {
    std::lock_guard lock(errorsMutex);
    return errorsSeen;
  }
  void clearErrors() {
    std::lock_guard lock(errorsMutex);
    errorsSeen.clear();
  }
  void SetUp() override {
    PlatformTest::SetUp();
    ScriptBridge::setErrorHandler([this](const std::string& m) {
      std::lock_guard lock(errorsMutex);
      errorsSeen.push_back(m);
    });
  }
  void TearDown() override {
    // The handler holds a pointer to the fixture, so it is taken out before the fixture goes; null
    // brings back the writing to standard error.
    ScriptBridge::setErrorHandler(nullptr);
    PlatformTest::TearDown();
  }
};

TEST_F(ScriptBridgeTest, RunsTheModuleDrawsItAndAnswersNativeCallsAndEvents) {
  auto bridge = makeBridge(kScriptBridgeTestBundle);
  int loaded = 0;
  // Adding the observer after the bridge was made is early enough: the worker hands its result to
  // the main loop, which does not run before the first runUntil. For the same reason isLoading()
  // is still true below.
  auto observer = platform::NotificationCenter::defaultCenter().addObserverForName(
      ScriptBridge::kDidLoadNotification, bridge.get(), [&](const platform::Notification&) { ++loaded; });
  EXPECT_TRUE(bridge->isLoading());
  auto root = ScriptRootView::make(bridge, "Hello", json{{"name", "Ada"}});
  auto loading = std::make_shared<platform::ui::View>();
  loading->setFrame({0, 0, 89, 89});
  root->setLoadingView(loading);
  root->setFrame({0, 0, 320, 480});
  root->layoutIfNeeded();
  // Ends on an error too, so a failing script shows its message at the next line instead of a bare
  // timeout.
  ASSERT_TRUE(runUntil([&] { return root->contentView() != nullptr || !errors().empty(); }));
  ASSERT_TRUE(errors().empty()) << errors().front();
  EXPECT_EQ(loaded, 1);
  EXPECT_FALSE(bridge->isLoading());
  EXPECT_EQ(loading->superview(), nullptr) << "the first content hides the loading view";
  // The gauge is created in the same batch that sets the root's content, so its level is there as
  // soon as the content is.
  EXPECT_EQ(gauge->level, 3);
  auto* label = findLabel(*root);
  ASSERT_NE(label, nullptr);
  // The size the root reported once laid out reaches the script.
  ASSERT_TRUE(runUntil([&] { return root->contentView()->frame().size.width == 320; }));

  // The box's children are the label, the button and the gauge, in that order, so index 1 is the
  // button.
  auto button = std::dynamic_pointer_cast<platform::ui::Button>(root->contentView()->subviews().at(1));
  ASSERT_TRUE(button);
  button->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  // Covers the whole round trip: the touch calls __host.viewEvent, which calls Echo.say with the
  // event and tag joined by "@", and the reply's "said" becomes the label's text.
  ASSERT_TRUE(runUntil([&] { return label->text().rfind("onPress@", 0) == 0; }));
  EXPECT_EQ(echo->calls, 1);

  // The bundle's emit joins the event's name and the body's "n", which gives "Ping:7".
  bridge->sendEvent("Ping", json{{"n", 7}});
  ASSERT_TRUE(runUntil([&] { return label->text() == "Ping:7"; }));
  EXPECT_TRUE(errors().empty());
}

TEST_F(ScriptBridgeTest, AModuleTheBundleLacksOrABrokenBundleShowsTheFailureViewAndIsReported) {
  for (const char* text : {kScriptBridgeTestBundle, "var x = ;"}) {
    const std::string source = text;
    clearErrors();
    auto bridge = makeBridge(source);
    // The length tells the two cases apart: the full bundle is asked for a module it does not have
    // and throws in run, while "var x = ;", nine characters long, does not even parse.
    auto root = ScriptRootView::make(bridge, source.size() > 20 ? "Missing" : "Hello", json::object());
    auto loading = std::make_shared<platform::ui::View>();
    root->setLoadingView(loading);
    root->setFailureViewMaker([](const std::string&) { return std::make_shared<platform::ui::View>(); });
    ASSERT_TRUE(runUntil([&] { return root->hasFailed(); })) << source;
    EXPECT_NE(root->failureView(), nullptr);
    EXPECT_EQ(loading->superview(), nullptr) << "no endless spinner";
    // No wait is needed: the bridge reports an error before it passes the failure on, so the text
    // is there once the root has failed.
    EXPECT_FALSE(errors().empty());
  }
}

TEST_F(ScriptBridgeTest, UnknownModulesMethodsAndDroppedRepliesAnswerTheScript) {
  // Wraps the bundle's run so that three calls are asked once the views exist. 1048577 is the
  // label's tag: the first root gets 1048576 and the bundle numbers its label one higher.
  const std::string probe = std::string(kScriptBridgeTestBundle) + R"JS(
    var answers = [];
    function ask(module, method) {
      var id = String(nextId++);
      replies[id] = function (error) { answers.push(error ? error.code : 'ok');
        __native.ui(JSON.stringify([['update', 1048577, { text: answers.join(',') }]])); };
      __native.call(module, method, '[]', id);
    }
    var run0 = __host.run;
    __host.run = function (m, t, p, w, h, a, b) {
      run0(m, t, p, w, h, a, b);
      ask('Nope', 'x'); ask('Echo', 'nope'); ask('Echo', 'drop');
    };
  )JS";
  auto bridge = makeBridge(probe);
  auto root = ScriptRootView::make(bridge, "Hello", json{{"name", "A"}});
  ASSERT_TRUE(runUntil([&] { return root->contentView() != nullptr; }));
  auto* label = findLabel(*root);
  // The label grows by one code per answer, so only the full text shows that all three came: an
  // unknown module, an unknown method, and a method that ran without using its reply.
  ASSERT_TRUE(runUntil([&] { return label->text() == "error_bridge,error_bridge,error_bridge"; }))
      << label->text();
}

TEST(ScriptEngineTest, ErrorsComeBackAsTextAndTheMemoryCapHolds) {
  // A cap of 2 MiB (2097152 bytes), small enough for the endless loop below to reach quickly.
  ScriptEngine engine(2u << 20);
  auto error = engine.evaluate("null.x;", "probe.js");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("TypeError"), std::string::npos);
  EXPECT_FALSE(engine.evaluate("var ok = 1;", "ok.js"));
  // Only the cap can end this loop. Each turn adds 999 x's followed by the array's length, so no
  // two strings are equal and none can be shared; at 999 bytes or more each, 2 MiB is used up
  // within 2100 turns.
  auto oom = engine.evaluate("var a = []; for (;;) a.push(new Array(1000).join('x') + a.length);", "grow.js");
  ASSERT_TRUE(oom);
  EXPECT_LE(engine.memoryInUse(), engine.memoryCap());
  // The heap is still usable after the failed allocation.
  EXPECT_FALSE(engine.evaluate("a = null; var b = 2;", "after.js"));
}

}  // namespace
}  // namespace platform::script
