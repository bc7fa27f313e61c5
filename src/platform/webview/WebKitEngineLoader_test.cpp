// The factory loads the engine library with the first engine, not before:
// clearing cookies first loads nothing. Without a display the loaded engine
// library hands out the engine that fails every load.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "platform/foundation/RunLoop.h"
#include "platform/webview/WebKitEngine.h"

namespace platform::webview {
namespace {

class LoaderTestDelegate : public WebEngineDelegate {
 public:
  void didFailNavigation(const Error& error) override { failure = error; }
  std::optional<Error> failure;
};

TEST(WebKitEngineLoaderTest, LoadsTheEngineLibraryWithTheFirstEngineOnly) {
  auto& loop = RunLoop::main();
  loop.bindToCurrentThread();
  ::setenv("DISPLAY", "", 1);  // no toolkit start: the engine is the failing one

  EXPECT_FALSE(WebKitEngineFactory::engineLoaded());
  WebKitEngineFactory::clearAllCookies();
  EXPECT_FALSE(WebKitEngineFactory::engineLoaded());

  auto engine = WebKitEngineFactory().makeEngine();
  ASSERT_TRUE(engine);
  EXPECT_TRUE(WebKitEngineFactory::engineLoaded());
  EXPECT_FALSE(WebKitEngineFactory::isAvailable());

  auto delegate = std::make_shared<LoaderTestDelegate>();
  engine->setDelegate(delegate);
  engine->loadURL("https://example.test/");
  ASSERT_TRUE(loop.runUntil([&] { return delegate->failure.has_value(); }));
  EXPECT_TRUE(delegate->failure->is(kWebEngineErrorDomain, kWebEngineUnavailable));
}

}  // namespace
}  // namespace platform::webview
