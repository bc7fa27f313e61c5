// A settings-like screen built only from elements, driven through the input
// driver as a user would: a switch row toggles, a checkmark moves between
// language rows, an expandable row opens. Pictures of it in light and dark
// go to ui_gallery/ (see Gallery_test.cpp). The list screen to copy is
// ui/samples/KWSampleFeedViewController.
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "ui/GalleryTestSupport.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Animation.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/ScreenSnapshot.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/KWRadioElement.h"
#include "ui/elements/KWSpacingElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/elements/RZSwitchElement.h"
#include "ui/screens/KWElementsViewController.h"
#include "ui/screens/KWNavigationViewController.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;
using platform::ui::Rect;

// The whole screen: its state, and the rows built from it on every refresh.
class SampleSettingsScreen : public KWElementsViewController {
 public:
  bool notifications = false;
  std::string language = "English";
  std::vector<std::string> opened;

  void viewDidLoad() override {
    KWElementsViewController::viewDidLoad();
    setTitle("Settings");
    instantiateBuildBlock([weak = platform::weakSelf(this)](RZRootElement& root) {
      if (auto self = weak.lock()) self->build(root);
    });
  }

 private:
  void build(RZRootElement& root) {
    // The rows outlive this call (the data source keeps them): they hold the screen weakly.
    std::weak_ptr<SampleSettingsScreen> weak = platform::weakSelf(this);
    auto push = RZSwitchElement::create("Notifications", KWElementIcon{}, notifications);
    push->setOnSwitch([weak](RZSwitchElement& e) {
      if (auto self = weak.lock()) self->notifications = e.isOn();
    });

    RZElement::Elements languages;
    for (const char* name : {"English", "Deutsch", "Bahasa Indonesia"}) {
      auto row = RZLabelCheckmarkElement::create(name, language == name);
      row->setOnTap([weak, name = std::string(name)](RZElement&) {
        auto self = weak.lock();
        if (!self) return;
        self->language = name;
        self->refresh();
      });
      languages.push_back(row);
    }

    auto privacy = KWLabelElement::create("Privacy", "2 settings");
    privacy->setKey("privacy");
    privacy->setChildren(RZElement::Elements{KWLabelElement::create("Blocked users"),
                                             KWLabelElement::create("Who can find me", "Everyone")});
    auto about = KWLabelElement::create("About");
    about->setHasNextPage(true);
    about->setOnTap([weak](RZElement&) {
      if (auto self = weak.lock()) self->opened.push_back("About");
    });

    root.setSections({RZSectionElement::create({push, KWSpacingElement::create()}),
                      RZSectionElement::create(languages),
                      RZSectionElement::create({KWSpacingElement::create(), privacy, about})});
  }
};

class SampleSettingsScreenTest : public testing::UIWindowTest {
 protected:
  void SetUp() override {
    UIWindowTest::SetUp();
    screen = KWViewController::make<SampleSettingsScreen>();
    window->setRootViewController(KWNavigationViewController::create(screen));
    window->layoutIfNeeded();
    runUntilIdle();
    input = std::make_unique<platform::ui::InputDriver>(window);
  }
  void TearDown() override {
    input.reset();
    UIWindowTest::TearDown();
  }
  bool tapRow(const std::string& text) {
    bool ok = input->tapText(text);
    runUntilIdle();
    window->layoutIfNeeded();
    return ok;
  }
  int64_t checkedRows() {
    int64_t n = 0;
    for (const auto& section : screen->rootElement()->sections()) {
      for (const auto& row : section->rows()) {
        auto* check = dynamic_cast<RZLabelCheckmarkElement*>(row.get());
        if (check && check->isChecked()) ++n;
      }
    }
    return n;
  }
  void picture(const std::string& name) {
    const auto path = testing::galleryPicturePath(name);
    window->layoutIfNeeded();
    auto error = platform::ui::writeSnapshot(*window, path, 2);
    ASSERT_FALSE(error) << error->describe();
  }

  std::shared_ptr<SampleSettingsScreen> screen;
  std::unique_ptr<platform::ui::InputDriver> input;
};

TEST_F(SampleSettingsScreenTest, TapsToggleMoveAndExpand) {
  ASSERT_NE(input->findByText("Notifications"), nullptr);
  auto* toggle = dynamic_cast<platform::ui::Switch*>(
      screen->rootElement()->sections()[0]->rows()[0]->cellAccessoryView().get());
  ASSERT_NE(toggle, nullptr);
  ASSERT_TRUE(input->tap(*toggle));
  runUntilIdle();
  EXPECT_TRUE(screen->notifications);
  EXPECT_TRUE(toggle->isOn());

  EXPECT_TRUE(tapRow("Deutsch"));
  EXPECT_EQ(screen->language, "Deutsch");
  EXPECT_EQ(checkedRows(), 1);
  auto* deutsch =
      dynamic_cast<RZLabelCheckmarkElement*>(screen->rootElement()->sections()[1]->rows()[1].get());
  ASSERT_NE(deutsch, nullptr);
  EXPECT_TRUE(deutsch->isChecked());
  // The switch row was rebuilt from the screen's state: still on.
  EXPECT_TRUE(static_cast<RZSwitchElement&>(*screen->rootElement()->sections()[0]->rows()[0]).isOn());

  EXPECT_EQ(input->findByText("Blocked users"), nullptr);
  EXPECT_TRUE(tapRow("Privacy"));
  EXPECT_NE(input->findByText("Blocked users"), nullptr);
  EXPECT_NE(input->findByText("Everyone"), nullptr);
  // The expansion survives a refresh (the row has a key).
  screen->refresh();
  window->layoutIfNeeded();
  EXPECT_NE(input->findByText("Blocked users"), nullptr);

  EXPECT_TRUE(tapRow("About"));
  EXPECT_EQ(screen->opened, std::vector<std::string>{"About"});
}

TEST_F(SampleSettingsScreenTest, PicturesInBothThemes) {
  // The pictures are drawn with real fonts: the screen is built anew and
  // measured with them.
  testing::GalleryFonts fonts;
  screen = KWViewController::make<SampleSettingsScreen>();
  window->setRootViewController(KWNavigationViewController::create(screen));
  window->layoutIfNeeded();
  runUntilIdle();
  tapRow("Privacy");
  picture("settings_screen");
  themes().setCurrentThemeType(0);
  picture("settings_screen");
  themes().setCurrentThemeType(1);
}

}  // namespace
}  // namespace tolvan
