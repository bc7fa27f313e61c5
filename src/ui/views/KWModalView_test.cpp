// The modal view's own window: shown above all, centred, faded, let go.
#include "ui/views/KWModalView.h"

#include <gtest/gtest.h>

#include "hub/KWClientStream.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWWindowScreenContext.h"

namespace tolvan {
namespace {

class KWModalViewTest : public testing::UITest {
 protected:
  void pass(double s) {
    advance(std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(s)));
    runUntilIdle();
  }
};

TEST_F(KWModalViewTest, ShowsCentredInAnAlertWindowAndFadesAway) {
  auto modal = std::make_shared<KWModalView>(platform::ui::Rect{0, 0, 200, 100});
  modal->dismiss();  // not shown: nothing
  EXPECT_EQ(modal->alertWindow(), nullptr);
  int ran = 0;
  modal->show([&] { ++ran; });
  auto first = modal->alertWindow();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(first->windowLevel(), KWModalView::kAlertWindowLevel);
  EXPECT_EQ(first->alpha(), 1);
  EXPECT_EQ(first->backgroundColor(), platform::ui::Color::white(0, 0.35));
  EXPECT_EQ(modal->center(), (platform::ui::Point{187.5, 333.5}));
  EXPECT_FALSE(first->isKeyWindow());

  modal->show();
  EXPECT_NE(modal->alertWindow(), first) << "a second show replaces the window";
  modal->dismiss();
  pass(KWModalView::kFadeDuration);
  EXPECT_EQ(modal->alertWindow(), nullptr);
  EXPECT_EQ(modal->superview(), nullptr);
}

TEST_F(KWModalViewTest, ItsWindowBelongsToTheHubOfTheKeyWindow) {
  auto hub = KWClientStream::createWithoutManagers({});
  auto key = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
  kwAttachScreenContext(*key, hub->screenContext());
  key->makeKeyAndVisible();
  auto modal = std::make_shared<KWModalView>(platform::ui::Rect{0, 0, 200, 100});
  modal->show();
  auto context = kwWindowScreenContext(modal.get());
  ASSERT_TRUE(context);
  EXPECT_EQ(context->lockHub(), hub);
  modal->dismiss();
  pass(KWModalView::kFadeDuration);
}

}  // namespace
}  // namespace tolvan
