// The real engine against the devserver's pages, on an X server of the
// suite's own: injected scripts, the channels (from the main frame only),
// cookies, evaluation, failures and the proxy's refusals.
#include "platform/webview/WebKitEngine.h"

#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/NetTestFixture.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/URLProtocol.h"
#include "platform/testing/XvfbDisplay.h"
#include "platform/ui/Image.h"

namespace platform::webview {
namespace {

class EngineTestDelegate : public WebEngineDelegate {
 public:
  NavigationPolicy decidePolicyForNavigation(const NavigationAction& action) override {
    actions.push_back(action);
    return action.url.rfind("https://", 0) == 0 ? NavigationPolicy::Allow : NavigationPolicy::Cancel;
  }
  void didFinishNavigation() override { ++finished; }
  void didFailNavigation(const Error& error) override { failures.push_back(error); }
  void didReceiveScriptMessage(const ScriptMessage& message) override { messages.push_back(message); }
  void didUpdatePicture() override { ++pictures; }

  std::vector<NavigationAction> actions;
  std::vector<ScriptMessage> messages;
  std::vector<Error> failures;
  int finished = 0;
  int pictures = 0;
};

// The web processes this test process started, by their ids (a sandbox
// launcher may stand between, so any ancestor counts).
std::set<int> webKitEngineTestWebProcesses() {
  std::map<int, std::pair<int, std::string>> parentAndName;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const auto open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 4 >= line.size()) continue;
    int parent = 0;
    std::istringstream rest(line.substr(close + 4));  // past ") S "
    rest >> parent;
    parentAndName[std::atoi(name.c_str())] = {parent, line.substr(open + 1, close - open - 1)};
  }
  std::set<int> found;
  for (const auto& [pid, info] : parentAndName) {
    if (info.second.rfind("WebKitWebProces", 0) != 0) continue;
    for (int up = info.first, hops = 0; up > 1 && hops < 8; ++hops) {
      if (up == ::getpid()) {
        found.insert(pid);
        break;
      }
      auto next = parentAndName.find(up);
      if (next == parentAndName.end()) break;
      up = next->second.first;
    }
  }
  return found;
}

// The environment as this program started (its initialisers run after
// those of the libraries it links), one "NAME=value" each.
std::set<std::string> webKitEngineTestEnvironment() {
  std::set<std::string> entries;
  for (char** entry = environ; *entry; ++entry) entries.insert(*entry);
  return entries;
}
const std::set<std::string> gWebKitEngineTestStartEnvironment = webKitEngineTestEnvironment();

// A process's environment by /proc, one "NAME=value" each.
std::set<std::string> webKitEngineTestEnvironmentOf(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
  std::set<std::string> entries;
  std::string entry;
  while (std::getline(file, entry, '\0'))
    if (!entry.empty()) entries.insert(entry);
  return entries;
}

class WebKitEngineTest : public devserver::testing::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    if (testing::XvfbDisplay::start().empty() || !WebKitEngineFactory::isAvailable())
      GTEST_SKIP() << "no X server for the web engine";
    for (const char* host : {"www.tolvan.test", "ads.devserver.test"})
      net::hostMap().add(host, 443, {"127.0.0.1", server().port("https")});
    openEngine();
  }
  // A view as a web screen makes it: the bridge channel and its script.
  void openEngine() {
    engine = WebKitEngineFactory().makeEngine();
    engine->setDelegate(delegate);
    engine->addScriptMessageChannel("bridge");
    // The page's bridge object, as the app's bridge script makes it, in
    // every frame: the channels must still answer the main frame alone.
    engine->addUserScript(
        "window.KWWebViewBridge = {send: function (d) { if (window.tolvanPostMessage)"
        " window.tolvanPostMessage('bridge', {messageId: 'm', data: JSON.stringify(d)}); }};"
        "document.dispatchEvent(new Event('KWWebViewBridgeReady'));",
        false);
  }
  void TearDown() override {
    engine.reset();
    NetTest::TearDown();
  }
  bool load(const std::string& url) {
    const int before = delegate->finished;
    const size_t failed = delegate->failures.size();
    engine->loadURL(url);
    return runUntil([&] { return delegate->finished > before || delegate->failures.size() > failed; }) &&
           delegate->failures.size() == failed;
  }
  std::string evaluate(const std::string& script) {
    std::optional<std::string> result;
    bool done = false;
    engine->evaluateScript(script, [&](std::optional<std::string> r, std::optional<Error>) {
      result = std::move(r);
      done = true;
    });
    EXPECT_TRUE(runUntil([&] { return done; }));
    auto value = result ? parseBoundedJSON(*result) : std::nullopt;
    return value && value->is_string() ? value->get<std::string>() : result.value_or("");
  }

  std::shared_ptr<EngineTestDelegate> delegate = std::make_shared<EngineTestDelegate>();
  std::shared_ptr<WebEngine> engine;
};

TEST_F(WebKitEngineTest, NewsPageTalksOnTheChannelAndSeesTheSecureCookie) {
  bool stored = false;
  engine->setCookie({"sso_key", "s3cret-key", ".tolvan.test", "/", true, false},
                    [&](bool ok) { stored = ok; });
  ASSERT_TRUE(runUntil([&] { return stored; }));
  ASSERT_TRUE(load("https://www.tolvan.test/news"));
  ASSERT_TRUE(runUntil([&] { return !delegate->messages.empty(); }));
  const auto& message = delegate->messages.front();
  EXPECT_EQ(message.channel, "bridge");
  EXPECT_EQ(message.pageURL, "https://www.tolvan.test/news");
  auto body = parseBoundedJSON(message.bodyJSON);
  ASSERT_TRUE(body && body->is_object());
  EXPECT_EQ(parseBoundedJSON((*body)["data"].get<std::string>()).value_or(nlohmann::json())["type"],
            "set_nav_state");

  const std::string text = evaluate("document.body.innerText");
  EXPECT_NE(text.find("Sign-on cookie: received"), std::string::npos) << text;
  EXPECT_EQ(text.find("s3cret-key"), std::string::npos);
  // The title reaches the engine by its own notification, which may come after the load has ended.
  EXPECT_TRUE(runUntil([&] { return engine->title() == "Tolvan News"; })) << engine->title();
  EXPECT_EQ(evaluate("typeof window.webkit === 'undefined' || !window.webkit.messageHandlers.bridge ? "
                     "'closed' : 'open'"),
            "closed");  // the channels are not in the page's own world
  EXPECT_TRUE(runUntil([&] { return engine->picture() != nullptr; }));
}

TEST_F(WebKitEngineTest, ForeignFrameCannotReachTheChannels) {
  ASSERT_TRUE(load("https://www.tolvan.test/links"));
  ASSERT_TRUE(runUntil([&] { return engine->title() == "Links: frame done"; }));
  for (const auto& message : delegate->messages)
    EXPECT_EQ(message.bodyJSON.find("Hijacked"), std::string::npos) << message.bodyJSON;
}

TEST_F(WebKitEngineTest, LinksAskThePolicyAndOtherSchemesStayOut) {
  ASSERT_TRUE(load("https://www.tolvan.test/links"));
  for (const char* id : {"deeplink", "mail", "window"}) {
    const size_t asked = delegate->actions.size();
    engine->tap(0, 0);  // input reaches the page; the links are clicked by id below
    evaluate(std::string("document.getElementById('") + id + "').click(); 'clicked'");
    ASSERT_TRUE(runUntil([&] { return delegate->actions.size() > asked; })) << id;
  }
  bool sawDeeplink = false, sawMail = false, sawWindow = false;
  for (const auto& action : delegate->actions) {
    sawDeeplink |= action.url.rfind("tolvan://deeplink", 0) == 0;
    sawMail |= action.url.rfind("mailto:", 0) == 0;
    sawWindow |= action.newWindow && action.url == "https://www.tolvan.test/news";
  }
  EXPECT_TRUE(sawDeeplink);
  EXPECT_TRUE(sawMail);
  EXPECT_TRUE(sawWindow);
  EXPECT_EQ(engine->url(), "https://www.tolvan.test/links");
}

// A document the app fetched itself shows as the page at its address (its
// scripts run there, its relative links resolve there, the channels answer
// it), and back from it is the page it came from.
TEST_F(WebKitEngineTest, AHandedOverDocumentIsThePageAtItsAddress) {
  ASSERT_TRUE(load("https://www.tolvan.test/links"));
  const int before = delegate->finished;
  engine->loadDocument(
      "<html><head><title>Kept</title></head><body><a id=\"l\" href=\"/news\">n</a><script>"
      "window.tolvanPostMessage('bridge', {messageId: 'k', data: location.origin});</script></body></html>",
      "text/html", "utf-8", "https://www.tolvan.test/cache/page");
  ASSERT_TRUE(runUntil([&] { return delegate->finished > before && engine->title() == "Kept"; }));
  EXPECT_EQ(engine->url(), "https://www.tolvan.test/cache/page");
  EXPECT_EQ(evaluate("document.getElementById('l').href"), "https://www.tolvan.test/news");
  ASSERT_TRUE(runUntil([&] {
    return !delegate->messages.empty() &&
           delegate->messages.back().bodyJSON.find("\"k\"") != std::string::npos;
  }));
  EXPECT_EQ(delegate->messages.back().pageURL, "https://www.tolvan.test/cache/page");
  EXPECT_NE(delegate->messages.back().bodyJSON.find("https://www.tolvan.test"), std::string::npos);

  ASSERT_TRUE(engine->canGoBack());
  engine->goBack();
  ASSERT_TRUE(runUntil([&] { return engine->url() == "https://www.tolvan.test/links"; })) << engine->url();
}

// The app's URL loading where the web caches would be: it answers the files
// under "/cache/static/" itself and notes what asked for them.
class StaticFileStore : public net::URLProtocol {
 public:
  using URLProtocol::URLProtocol;
  static inline std::vector<net::URLRequest> asked;
  void startLoading() override {
    asked.push_back(request());
    auto client = this->client();
    if (!client) return;
    const bool sheet = request().url.find(".css") != std::string::npos;
    net::HTTPURLResponse response{request().url, 200, {}};
    response.headers.set("Content-Type", sheet ? "text/css; charset=utf-8" : "image/svg+xml");
    client->didReceiveResponse(response);
    const std::string body = sheet ? "#kept { color: rgb(0, 128, 0); background-image: url(dot.svg); }"
                                   : "<svg xmlns='http://www.w3.org/2000/svg' width='1' height='1'/>";
    client->didLoadData(Bytes(body.begin(), body.end()));
    client->didFinishLoading();
  }
  void stopLoading() override {}
};

// The files a page's rule names come through the app's URL loading (with the
// engine's user agent and the page as referrer), also what they name relative
// to themselves; every other page and file is the engine's own load.
TEST_F(WebKitEngineTest, AKeptPagesStaticFilesComeFromTheAppsURLLoading) {
  StaticFileStore::asked.clear();
  net::URLProtocol::registerClass(
      "test-static-store",
      [](const net::URLRequest& r) { return r.url.find("/cache/static/") != std::string::npos; },
      [](const net::URLRequest& r, std::weak_ptr<net::URLProtocolClient> c) {
        return std::make_shared<StaticFileStore>(r, c);
      });
  for (const char* path : {"/cache/static/page.css", "/cache/static/dot.svg"})
    server().faults().set("GET", path, devserver::Fault::dropped());
  engine->setApplicationNameForUserAgent("Tolvan WebView");
  engine->setStaticFileRules(
      {{"^https://www\\.tolvan\\.test/cache/", {"/cache/static/"}}, {"^https://www\\.tolvan\\.test/", {}}});
  const auto show = [&](const std::string& title, const std::string& address, const std::string& sheet) {
    const int before = delegate->finished;
    engine->loadDocument("<html><head><title>" + title + "</title><link rel=\"stylesheet\" href=\"" + sheet +
                             "\"></head>"
                             "<body><p id=\"kept\">kept</p></body></html>",
                         "text/html", "utf-8", address);
    return runUntil([&] { return delegate->finished > before && engine->title() == title; });
  };

  // The engine meets the deployment's certificate with a page of its own first.
  ASSERT_TRUE(load("https://www.tolvan.test/news"));
  ASSERT_TRUE(show("Kept", "https://www.tolvan.test/cache/page", "/cache/static/page.css"));
  ASSERT_TRUE(runUntil([&] {
    return evaluate("getComputedStyle(document.getElementById('kept')).color") == "rgb(0, 128, 0)";
  }));
  ASSERT_TRUE(runUntil([&] { return StaticFileStore::asked.size() >= 2; }));
  EXPECT_EQ(StaticFileStore::asked[0].url, "https://www.tolvan.test/cache/static/page.css");
  EXPECT_EQ(StaticFileStore::asked[1].url, "https://www.tolvan.test/cache/static/dot.svg");
  for (const auto& request : StaticFileStore::asked) {
    EXPECT_EQ(request.header("Referer").value_or(""), "https://www.tolvan.test/cache/page");
    EXPECT_NE(request.header("User-Agent").value_or("").find("Tolvan WebView"), std::string::npos);
  }
  EXPECT_EQ(server().requestLog().count("GET", "/cache/static/page.css"), 0u);
  // The page reads a file of its own origin as before.
  evaluate(
      "fetch('/cache/static/page.css').then(function (r) { return r.text(); })"
      ".then(function (t) { document.title = t.indexOf('#kept') === 0 ? 'read' : 'other'; },"
      " function () { document.title = 'refused'; }); 'asked'");
  EXPECT_TRUE(runUntil([&] { return engine->title() != "Kept"; }));
  EXPECT_EQ(engine->title(), "read");

  // A page of a site that lists no static files: the engine loads its sheet
  // itself from the server, nothing reaches the app.
  const size_t asked = StaticFileStore::asked.size();
  ASSERT_TRUE(show("Other", "https://www.tolvan.test/links", "/cache/static/links.css"));
  ASSERT_TRUE(runUntil([&] { return server().requestLog().count("GET", "/cache/static/links.css") >= 1; }));
  EXPECT_NE(evaluate("getComputedStyle(document.getElementById('kept')).color"), "rgb(0, 128, 0)");
  EXPECT_EQ(StaticFileStore::asked.size(), asked);

  engine->setStaticFileRules({});
  net::URLProtocol::unregisterClass("test-static-store");
}

// The page's picture follows what the page draws: a page at rest makes no
// picture (nothing is taken, compared or drawn for it), one whose script
// changes it every tenth of a second keeps making pictures while it does, and
// once it stops the pictures stop.
TEST_F(WebKitEngineTest, PicturesComeWhenThePageDrawsAndNoneAtRest) {
  auto& loop = RunLoop::main();
  const auto picturesOver = [&](std::chrono::milliseconds span) {
    const int before = delegate->pictures;
    loop.runUntil([] { return false; }, span);
    return delegate->pictures - before;
  };
  const int before = delegate->finished;
  engine->loadDocument(
      "<html><head><title>Still</title></head><body><p id=\"n\">0</p><script>var ticks = null;"
      "function tick() { ticks = setInterval(function () { var n = document.getElementById('n');"
      " n.textContent = String(Number(n.textContent) + 1); }, 100); }</script></body></html>",
      "text/html", "utf-8", "https://www.tolvan.test/cache/still");
  ASSERT_TRUE(runUntil([&] { return delegate->finished > before && engine->title() == "Still"; }));
  ASSERT_TRUE(runUntil([&] { return engine->picture() != nullptr; }));
  // The load's last drawing settles.
  for (int tries = 0; tries < 10 && picturesOver(std::chrono::milliseconds(600)) > 0; ++tries) {
  }
  EXPECT_EQ(picturesOver(std::chrono::milliseconds(1500)), 0) << "pictures of a page at rest";

  evaluate("tick(); 'ticking'");
  EXPECT_GE(picturesOver(std::chrono::milliseconds(1500)), 3) << "too few pictures of a page that changes";
  const auto shown = engine->picture();
  EXPECT_TRUE(runUntil([&] { return engine->picture() != shown; }))
      << "the changing page's picture stood still";

  evaluate("clearInterval(ticks); 'stopped'");
  for (int tries = 0; tries < 10 && picturesOver(std::chrono::milliseconds(600)) > 0; ++tries) {
  }
  EXPECT_EQ(picturesOver(std::chrono::milliseconds(1500)), 0) << "pictures after the page stopped changing";
}

// The pictures need no GL in the app's process: the web process draws the
// page, and no graphics driver is loaded here (without a GPU the software
// one, with LLVM's code and relocated data, weighs some 48 MB resident). What
// keeps it out was set while the process started: starting the engine writes
// nothing into the environment (other threads read it meanwhile), and the
// web processes keep their own EGL.
TEST_F(WebKitEngineTest, APageIsDrawnWithNoGraphicsDriverInTheAppsProcess) {
  EXPECT_TRUE(gWebKitEngineTestStartEnvironment.count("GDK_GL=disable"));
  EXPECT_TRUE(gWebKitEngineTestStartEnvironment.count("WEBKIT_DISABLE_COMPOSITING_MODE=1"));
  engine->loadDocument("<html><body style=\"background:#ff0000\"></body></html>", "text/html", "utf-8",
                       "https://www.tolvan.test/cache/red");
  ASSERT_TRUE(runUntil([&] {
    auto picture = engine->picture();
    if (!picture || picture->pixelWidth() < 20) return false;
    const auto c = picture->colorAt(10, 10);
    return c.r > 0.9 && c.g < 0.1 && c.b < 0.1;
  })) << "the page was not drawn";
  std::vector<std::string> drivers;
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        const std::string name = info->dlpi_name ? info->dlpi_name : "";
        for (const char* part : {"_dri.so", "libLLVM", "libEGL_mesa", "libGLX_mesa"})
          if (name.find(part) != std::string::npos)
            static_cast<std::vector<std::string>*>(out)->push_back(name);
        return 0;
      },
      &drivers);
  EXPECT_EQ(drivers, std::vector<std::string>{});

  // The names of what changed since the start (values stay out of the
  // log); the suite's own X server is the one change allowed.
  const auto now = webKitEngineTestEnvironment();
  std::vector<std::string> changed;
  std::set_symmetric_difference(now.begin(), now.end(), gWebKitEngineTestStartEnvironment.begin(),
                                gWebKitEngineTestStartEnvironment.end(), std::back_inserter(changed));
  std::set<std::string> changedNames;
  for (const auto& entry : changed) changedNames.insert(entry.substr(0, entry.find('=')));
  changedNames.erase("DISPLAY");
  EXPECT_EQ(changedNames, std::set<std::string>{}) << "the environment changed after the process started";
  const auto webProcesses = webKitEngineTestWebProcesses();
  ASSERT_FALSE(webProcesses.empty());
  for (const int pid : webProcesses) {
    const auto environment = webKitEngineTestEnvironmentOf(pid);
    if (environment.empty()) continue;  // a sandbox launcher's child may be unreadable
    for (const auto& entry : environment)
      EXPECT_NE(entry.rfind("__EGL_VENDOR_LIBRARY_FILENAMES=", 0), 0u) << "web process " << pid;
  }
}

// A page longer than its view, once loaded, draws nothing more while nobody
// touches it: no scroll bar of the engine's own fades in and out over it
// (the app's view shows the page's picture and scrolls it itself), so the
// only pictures are those of the load's own steps.
TEST_F(WebKitEngineTest, ALongPageAtRestMakesNoPictures) {
  auto& loop = RunLoop::main();
  std::string paragraphs;
  for (int i = 0; i < 60; ++i)
    paragraphs += "<p>A paragraph of a long page, line " + std::to_string(i) + ".</p>";
  const int before = delegate->finished;
  engine->loadDocument("<html><head><title>Long</title></head><body>" + paragraphs + "</body></html>",
                       "text/html", "utf-8", "https://www.tolvan.test/cache/long");
  ASSERT_TRUE(runUntil([&] { return delegate->finished > before && engine->title() == "Long"; }));
  ASSERT_TRUE(runUntil([&] { return engine->picture() != nullptr; }));
  ASSERT_EQ(evaluate("String(document.documentElement.scrollHeight > 2 * window.innerHeight)"), "true");
  const int loaded = delegate->pictures;
  loop.runUntil([] { return false; }, std::chrono::milliseconds(4000));
  EXPECT_LE(delegate->pictures - loaded, 2) << "pictures of a long page at rest";
}

TEST_F(WebKitEngineTest, ServerErrorsAndUnknownHostsFail) {
  EXPECT_FALSE(load("https://www.tolvan.test/broken"));
  ASSERT_FALSE(delegate->failures.empty());
  EXPECT_TRUE(delegate->failures.back().is(kURLErrorDomain, kURLErrorBadServerResponse));
  // Not a host of the deployment: the proxy refuses it.
  EXPECT_FALSE(load("https://elsewhere.example/"));
}

// The app opens a view per web screen: the next one starts in the web
// process already running, and its channel is still its own.
TEST_F(WebKitEngineTest, ViewsOneAfterAnotherShareAWebProcess) {
  ASSERT_TRUE(load("https://www.tolvan.test/news"));
  const std::set<int> first = webKitEngineTestWebProcesses();
  ASSERT_FALSE(first.empty());
  for (int view = 0; view < 2; ++view) {
    engine.reset();
    delegate->messages.clear();
    openEngine();
    ASSERT_TRUE(load("https://www.tolvan.test/news"));
    ASSERT_TRUE(runUntil([&] { return !delegate->messages.empty(); }));
    EXPECT_EQ(delegate->messages.front().channel, "bridge");
    EXPECT_EQ(webKitEngineTestWebProcesses(), first);
  }
}

TEST_F(WebKitEngineTest, EvaluationAnswersOnceAlsoWhenTheEngineGoes) {
  ASSERT_TRUE(load("https://www.tolvan.test/ui/login"));
  EXPECT_EQ(evaluate("JSON.stringify({a: [1, 2]})"), "{\"a\":[1,2]}");
  int answers = 0;
  engine->evaluateScript("new Promise(function () {})",
                         [&](std::optional<std::string>, std::optional<Error>) { ++answers; });
  engine.reset();
  EXPECT_TRUE(runUntil([&] { return answers == 1; }));
}

}  // namespace
}  // namespace platform::webview
