// The calling-code picker: the featured countries under "#" before the
// index sections, a search that ignores letter case and finds no digits,
// and a tap in either table that tells the delegate and pops once.
#include "account/screens/signup/KWCallingCodeViewController.h"

#include <gtest/gtest.h>

#include "platform/ui/Animation.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableIndexView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/WindowTestSupport.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"

namespace tolvan {
namespace {

// Keeps one entry for each report, so comparing the whole list also catches a second report for
// the same tap.
class Chooser : public KWCallingCodeViewControllerDelegate {
 public:
  void callingCodeVCDidSelectCallingCode(KWCallingCodeViewController&,
                                         const KWCountryPhoneCodeItem& item) override {
    chosen.push_back(item.countryCode());
  }
  std::vector<std::string> chosen;
};

// Starts each test with a loaded picker pushed over a plain root screen, so a stack of one
// controller means that the picker has been popped.
class KWCallingCodeScreenTest : public testing::UIWindowTest {
 protected:
  void SetUp() override {
    UIWindowTest::SetUp();
    fonts = std::make_unique<tolvan::testing::GalleryFonts>();
    testing::KWNavigatedTestWindow::showNavigationRoot(*window, root, nav);
    picker = KWViewController::make<KWCallingCodeViewController>();
    // The picker holds its delegate weakly; the fixture's own pointer keeps the chooser alive.
    picker->setDelegate(chooser);
    nav->pushViewController(picker, false);
    settle();
    input = std::make_unique<platform::ui::InputDriver>(window);
  }
  void TearDown() override {
    // The input driver was built on the window, so it goes first. The screens are then detached
    // and released, and the queue is drained so that pending work can let go of its views before
    // the fonts are freed.
    input.reset();
    window->setRootViewController(nullptr);
    picker.reset();
    nav.reset();
    root.reset();
    window.reset();
    runUntilIdle();
    // The fonts go once no view is left to measure with them.
    fonts.reset();
    UIWindowTest::TearDown();
  }
  // Layout can queue further work, so the queue is drained once before it and once after.
  void settle() {
    runUntilIdle();
    window->layoutIfNeeded();
    runUntilIdle();
  }
  std::vector<std::string> names(const KWCountryPhoneService::Items& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item->localizedName());
    return out;
  }

  std::unique_ptr<tolvan::testing::GalleryFonts> fonts;
  std::shared_ptr<KWViewController> root;
  std::shared_ptr<KWNavigationViewController> nav;
  std::shared_ptr<KWCallingCodeViewController> picker;
  std::shared_ptr<Chooser> chooser = std::make_shared<Chooser>();
  std::unique_ptr<platform::ui::InputDriver> input;
};

// Singapore serves as the sample: it must head the featured section and also stand under "S".
TEST_F(KWCallingCodeScreenTest, FeaturedCountriesComeFirstUnderHashAndAgainInTheirLetterSection) {
  const auto& sections = picker->sections();
  ASSERT_GT(sections.size(), 10u);
  EXPECT_EQ(sections[0].sectionTitle, "#");
  EXPECT_EQ(sections[0].items.front()->countryCode(), "SG");
  EXPECT_EQ(sections[0].items.size(), KWCountryPhoneService::featuredCountries().size());
  bool singaporeUnderS = false;
  // Starts at 1: section 0 holds the featured countries, checked above by first entry and count.
  for (std::size_t i = 1; i < sections.size(); ++i) {
    const auto& items = sections[i].items;
    // The same comparison callingCodeSections sorts with, so the check holds to its byte order.
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), [](const auto& a, const auto& b) {
      return a->localizedName() < b->localizedName();
    })) << sections[i].sectionTitle;
    for (const auto& item : items)
      if (item->countryCode() == "SG") singaporeUnderS = sections[i].sectionTitle == "S";
  }
  EXPECT_TRUE(singaporeUnderS);
  auto titles = picker->sectionIndexTitles(*picker->tableView());
  ASSERT_EQ(titles.size(), sections.size());
  EXPECT_EQ(titles[0], "#");
  // The index reads in the theme's lighter text colour.
  window->layoutIfNeeded();
  auto* index = picker->tableView()->sectionIndexView();
  // Without labels the loop below would pass without checking a colour.
  ASSERT_TRUE(index && !index->titleLabels().empty());
  for (const auto& label : index->titleLabels())
    EXPECT_EQ(label->textColor(), currentAppTheme()->common()->primaryLighterTextColor());
  EXPECT_EQ(picker->title(), "Select Country");
  tolvan::testing::writeGalleryPicture(*window, "calling_code_picker");
}

TEST_F(KWCallingCodeScreenTest, SearchIgnoresLetterCaseFindsNoDigitsAndCancelLeavesTheVeil) {
  picker->setSearchString("SINGA");
  // Comparing the whole list proves that the name is found and that no other country matches.
  EXPECT_EQ(names(picker->searchResults()), std::vector<std::string>{"Singapore"});
  picker->setSearchString("sInGa");
  EXPECT_EQ(names(picker->searchResults()), std::vector<std::string>{"Singapore"});
  picker->setSearchString("land");
  EXPECT_GT(picker->searchResults().size(), 3u);  // Finland, Iceland, Ireland, ...
  EXPECT_FALSE(picker->searchTableView()->backgroundView()->isHidden());
  // 65 is Singapore's calling code, yet it finds nothing because the search reads names only.
  picker->setSearchString("65");
  EXPECT_TRUE(picker->searchResults().empty());
  EXPECT_TRUE(picker->searchTableView()->backgroundView()->isHidden());
  // An alpha of 0.35 marks the veil; with results the table takes the theme's background colour
  // instead.
  EXPECT_DOUBLE_EQ(picker->searchTableView()->backgroundColor().a, 0.35);
}

TEST_F(KWCallingCodeScreenTest, ATapInTheResultsOrInTheTableTellsTheDelegateAndPopsOnce) {
  picker->setSearchString("viet");
  // Row 0 must exist before it is tapped, since itemAt throws for a missing row.
  ASSERT_EQ(picker->searchResults().size(), 1u);
  // Calls the delegate method directly, without a touch; the second half of the test goes through
  // real input.
  picker->didSelectRow(*picker->searchTableView(), {0, 0});
  settle();
  EXPECT_EQ(chooser->chosen, std::vector<std::string>{"VN"});
  // Only the root is left, so the picker was popped and nothing beneath it went along.
  EXPECT_EQ(nav->viewControllers().size(), 1u);

  // The first picker has left the stack, so the second tap needs a new one. It shares the chooser,
  // whose list therefore grows from VN to VN, SG.
  auto second = KWViewController::make<KWCallingCodeViewController>();
  second->setDelegate(chooser);
  nav->pushViewController(second, false);
  settle();
  // A person's tap on the first featured row.
  auto* cell = second->tableView()->cellForRow({0, 0});
  ASSERT_TRUE(cell);
  ASSERT_TRUE(input->tap(*cell));
  settle();
  EXPECT_EQ(chooser->chosen, (std::vector<std::string>{"VN", "SG"}));
  EXPECT_EQ(nav->viewControllers().size(), 1u);
}

}  // namespace
}  // namespace tolvan
