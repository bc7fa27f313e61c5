// Screens and pop-ups can only be made the way that themes and wires them:
// the pop-ups' and the navigation's constructors need a key only their
// factories make, and a screen made without KWViewController::make stops a
// debug build when its view loads.
#include <memory>
#include <type_traits>

#include <gtest/gtest.h>

#include "platform/ui/View.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWInputAlertViewController.h"

namespace tolvan {
namespace {

using ViewPtr = std::shared_ptr<platform::ui::View>;

static_assert(!std::is_default_constructible_v<KWAlertViewController::ConstructionKey>);
static_assert(!std::is_constructible_v<KWAlertViewController, ViewPtr>);
static_assert(!std::is_constructible_v<KWInputAlertViewController, ViewPtr, int64_t>);
static_assert(!std::is_default_constructible_v<KWActionViewController>);
static_assert(!std::is_default_constructible_v<KWActionViewController::ConstructionKey>);
static_assert(!std::is_default_constructible_v<KWNavigationViewController>);
static_assert(!std::is_default_constructible_v<KWNavigationViewController::ConstructionKey>);

class SafeConstructionTest : public testing::UITest {};

TEST_F(SafeConstructionTest, TheFactoriesMakeWiredPopUpsAndAThemedNavigation) {
  auto alert = KWAlertViewController::alertWithMessage("Hello");
  EXPECT_EQ(alert->transitioningDelegate().get(), alert.get());
  auto input = KWInputAlertViewController::alertViewWithTitle("Name", 10);
  EXPECT_EQ(input->transitioningDelegate().get(), input.get());
  auto sheet = KWActionViewController::create();
  EXPECT_EQ(sheet->transitioningDelegate().get(), sheet.get());
  auto nav = KWNavigationViewController::create(KWViewController::make<KWViewController>());
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

#if defined(TOLVAN_DEBUG_CHECKS)
TEST_F(SafeConstructionTest, AScreenMadeWithoutMakeStopsADebugBuild) {
  auto made = KWViewController::make<KWViewController>();
  made->view();  // themed: loads as usual
  EXPECT_DEATH(
      {
        auto bare = std::make_shared<KWViewController>();
        bare->view();
      },
      "without KWViewController::make");
}
#endif

}  // namespace
}  // namespace tolvan
