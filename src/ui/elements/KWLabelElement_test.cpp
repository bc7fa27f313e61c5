// Row kinds on fixed screen widths with the fixed-metric font (a 15-point
// line is 15 high, each character 7.5 wide): the base cell's separators and
// accessory, the themed label row's four layouts and its measured height,
// switch and checkmark rows, and the spacer, shadow, check and loading rows.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "ui/UITestFixture.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/KWLabelElementCell.h"
#include "ui/elements/KWRadioElement.h"
#include "ui/elements/KWSpacingElement.h"
#include "ui/elements/RZCustomElement.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/elements/RZSwitchElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCell.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWCustomBadge.h"
#include "ui/views/KWLoadingHUDView.h"

namespace tolvan {
namespace {

using platform::ui::Color;
using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::TableView;

// Makes a row's icon non-nil. The layout works with the row's icon size, 25 by default, and not
// with the size of this image.
std::shared_ptr<platform::ui::Image> square() {
  platform::ui::ImageContext context({25, 25}, 2);
  context.fill(Color::rgb255(200, 80, 40), Rect(0, 0, 25, 25));
  return context.image();
}

// Holds the table and the datasource as members, so the cells a test refers to outlive the call to
// show().
class ElementRowsTest : public testing::UITest {
 protected:
  // Shows `rows` in one section of a table `width` wide and lays it out.
  void show(RZElement::Elements rows, double width = 375) {
    table = std::make_shared<TableView>(Rect{0, 0, width, 667}, platform::ui::TableViewStyle::Plain);
    // The rows are captured by value, so the builder still has them when a later refresh runs it
    // again.
    ds = RZElementsDatasource::create(
        table, [rows](RZRootElement& root) { root.setSections({RZSectionElement::create(rows)}); });
    // The refresh brings in the rows, and the layout makes the cells that cellAt() looks up.
    ds->refresh();
    table->layoutIfNeeded();
  }
  template <class Cell>
  Cell& cellAt(int64_t row) {
    auto* cell = dynamic_cast<Cell*>(table->cellForRow(IndexPath::forRow(row, 0)));
    EXPECT_NE(cell, nullptr);
    // Pending layout is run first, so that a test can read final frames right away.
    cell->layoutIfNeeded();
    return *cell;
  }
  // Asks the table, so for label rows this checks the measured height and not the cell's own
  // frame.
  double heightAt(int64_t row) { return table->rectForRow(IndexPath::forRow(row, 0)).height(); }

  std::shared_ptr<TableView> table;
  std::shared_ptr<RZElementsDatasource> ds;
};

TEST_F(ElementRowsTest, BorderStylesChooseTheSeparatorLines) {
  struct Case {
    uint32_t style;
    bool top, bottom;
  };
  // Style 1 shows the top line, 2 the bottom line, and 3 both.
  for (auto c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
    auto e = std::make_shared<RZElement>();
    e->setBorderStyle(c.style);
    show({e}, 320);
    auto& cell = cellAt<RZElementCell>(0);
    EXPECT_EQ(!cell.topSeperator().isHidden(), c.top) << c.style;
    EXPECT_EQ(!cell.bottomSeperator().isHidden(), c.bottom) << c.style;
  }
  // An unknown style leaves the lines as the previous row left them.
  auto cell = RZElementCell::make<RZElementCell>(platform::ui::TableViewCellStyle::Value1, "x");
  cell->setBorderStyle(3);
  cell->setBorderStyle(7);
  EXPECT_FALSE(cell->topSeperator().isHidden());
  EXPECT_FALSE(cell->bottomSeperator().isHidden());
}

TEST_F(ElementRowsTest, DefaultAndFlushSeparatorFrames) {
  auto inset = std::make_shared<RZElement>();
  inset->setBorderStyle(3);
  auto flush = std::make_shared<RZElement>();
  // Makes the bottom line span the full width, where the other row's lines are inset by 15.
  flush->flushBottomSeperator();
  show({inset, flush}, 320);
  auto& a = cellAt<RZElementCell>(0);
  const double px = 0.5;  // one pixel at 2×
  // Inset by 15 on both sides: 320 - 30 = 290.
  EXPECT_EQ(a.topSeperator().frame(), (Rect{15, 0, 290, px}));
  // The line lies inside the 44-point row, so it starts at 43.5.
  EXPECT_EQ(a.bottomSeperator().frame(), (Rect{15, 44 - px, 290, px}));
  EXPECT_EQ(a.bottomSeperator().backgroundColor(), currentAppTheme()->common()->cellSeparatorColor());
  auto& b = cellAt<RZElementCell>(1);
  EXPECT_EQ(b.bottomSeperator().frame(), (Rect{0, 44 - px, 320, px}));
}

TEST_F(ElementRowsTest, AccessoryImageAndCustomAccessoryPlacement) {
  auto disclosure = std::make_shared<RZElement>();
  disclosure->setCellAccessoryType(1);
  auto custom = std::make_shared<RZElement>();
  custom->setCellAccessoryView(std::make_shared<platform::ui::View>(Rect{0, 0, 51, 31}));
  show({disclosure, custom}, 320);
  auto& d = cellAt<RZElementCell>(0);
  EXPECT_EQ(d.cellAccessoryWidth(), 30);
  // The 30-point accessory ends 10 points before the edge: 320 - 10 - 30 = 280.
  EXPECT_EQ(d.accessoryImageView().frame(), (Rect{280, 0, 30, 44}));
  EXPECT_EQ(d.accessoryType(), platform::ui::TableViewCellAccessoryType::None);  // the platform's never shows
  auto& c = cellAt<RZElementCell>(1);
  // The 51-point view also ends 10 points before the edge, so its centre is at 320 - 10 - 25.5 =
  // 284.5.
  EXPECT_EQ(c.cellAccessoryView()->center().x, 284.5);
  EXPECT_EQ(c.cellAccessoryView()->center().y, 22);

  auto cell = RZElementCell::make<RZElementCell>(platform::ui::TableViewCellStyle::Value1, "x");
  // With no view set, the type alone decides the width: 30 for type 3 and 0 for type 0.
  cell->setAccessoryType(3);
  cell->setAccessoryView(nullptr);
  EXPECT_EQ(cell->cellAccessoryWidth(), 30);
  cell->setAccessoryType(0);
  cell->setAccessoryView(nullptr);
  EXPECT_EQ(cell->cellAccessoryWidth(), 0);
}

TEST_F(ElementRowsTest, ThemeSwitchRecoloursSeparatorsAndAccessory) {
  auto e = std::make_shared<RZElement>();
  e->setCellAccessoryType(1);
  auto fixed = std::make_shared<RZElement>();
  fixed->setBottomSeparatorColor(Color::red());
  show({e, fixed});
  auto& cell = cellAt<RZElementCell>(0);
  // The cells are on screen by now and no refresh follows, so the recolouring has to come from the
  // theme switch itself.
  themes().setCurrentThemeType(0);
  const auto& dark = *currentAppTheme();
  EXPECT_EQ(cell.bottomSeperator().backgroundColor(), dark.common()->cellSeparatorColor());
  EXPECT_EQ(cell.accessoryImageView().tintColor(), dark.cell()->colorDisclosureTint());
  // A colour set on the row outlasts the switch.
  EXPECT_EQ(cellAt<RZElementCell>(1).bottomSeperator().backgroundColor(), Color::red());
}

TEST_F(ElementRowsTest, CustomRowInsetsAndAccessorySpace) {
  auto content = std::make_shared<platform::ui::View>();
  auto e = RZCustomElement::create(content);
  e->setEdgeInsets({8, 16, 8, 16});
  show({e}, 320);
  auto& cell = cellAt<RZCustomElementCell>(0);
  EXPECT_EQ(content->superview(), &cell.contentView());
  // In a 320 × 60 content view.
  cell.setFrame({0, 0, 320, 60});
  cell.layoutIfNeeded();
  // The insets leave 320 - 16 - 16 = 288 by 60 - 8 - 8 = 44.
  EXPECT_EQ(content->frame(), (Rect{16, 8, 288, 44}));
  cell.setAccessoryType(1);  // a 30-point accessory replaces the right inset
  cell.setNeedsLayout();
  cell.layoutIfNeeded();
  // The accessory's 30 plus a gap of 10 stand in the place of the right inset of 16, which leaves
  // 264.
  EXPECT_EQ(content->frame(), (Rect{16, 8, 320 - 16 - 40, 44}));
}

TEST_F(ElementRowsTest, LabelRowTitleOnlyAndWithIcon) {
  auto titleOnly = KWLabelElement::create("Privacy");
  auto withIcon = KWLabelElement::create("Blocked users", std::nullopt, square());
  show({titleOnly, withIcon});
  // The constructor chose the vertical padding by whether an icon was given.
  EXPECT_EQ(titleOnly->cellContentPadding(), (platform::ui::EdgeInsets{14, 15, 14, 15}));
  EXPECT_EQ(withIcon->cellContentPadding(), (platform::ui::EdgeInsets{10, 15, 10, 15}));
  // Vertical padding of 14 + 14 and one 15-point line make 43.
  EXPECT_EQ(heightAt(0), 28 + 15);
  auto& a = cellAt<KWLabelElementCell>(0);
  EXPECT_EQ(a.cellType(), 1u);
  // The title fills the width between the insets, 375 - 15 - 15 = 345, however short its text is.
  EXPECT_EQ(a.titleLabel().frame(), (Rect{15, 14, 345, 15}));
  EXPECT_TRUE(a.cellImageView().isHidden());

  // The 25-point icon is higher than the one text line and sets the height: 10 + 25 + 10.
  EXPECT_EQ(heightAt(1), 45);
  auto& b = cellAt<KWLabelElementCell>(1);
  EXPECT_EQ(b.cellType(), 2u);
  EXPECT_EQ(b.cellImageView().frame(), (Rect{15, 10, 25, 25}));
  // A title lower than the icon is centred on it, here at 22.5.
  EXPECT_EQ(b.titleLabel().frame().midY(), b.cellImageView().frame().midY());
  // Left inset 15, icon 25, and the left inset once more as the space after the icon.
  EXPECT_EQ(b.titleLabel().frame().x(), 55);
}

TEST_F(ElementRowsTest, LabelRowSubtitleLayouts) {
  auto shortSub = KWLabelElement::create("Language", "On");
  auto longSub = KWLabelElement::create("Region", std::string(60, 'x'));
  auto all = KWLabelElement::create("Sound", "On", square());
  show({shortSub, longSub, all});
  auto& a = cellAt<KWLabelElementCell>(0);
  EXPECT_EQ(a.cellType(), 3u);
  // The subtitle's 14-point font makes a character 7 wide, so two characters take 14 points.
  EXPECT_EQ(a.subTitleLabel().frame(), (Rect{346, 14, 14, 14}));  // as wide as its text, ending at 360
  EXPECT_EQ(a.titleLabel().frame().maxX(), 336);                  // 10 points before the subtitle
  EXPECT_EQ(a.subTitleLabel().lineBreakMode(), platform::ui::LineBreakMode::TruncateTail);

  auto& b = cellAt<KWLabelElementCell>(1);
  // The share of a wrapped subtitle: half of the 345-point text width after the 10-point gap,
  // which is 167.5.
  const double s = (345 - 10) / 2.0;
  EXPECT_EQ(b.subTitleLabel().frame().x(), 360 - s);
  EXPECT_EQ(b.subTitleLabel().frame().width(), s);
  EXPECT_GT(b.subTitleLabel().frame().height(), 14);  // wraps
  // The wrapped subtitle is higher than the one-line title and so sets the row's height.
  EXPECT_EQ(heightAt(1), 14 + b.subTitleLabel().frame().height() + 14);

  auto& c = cellAt<KWLabelElementCell>(2);
  EXPECT_EQ(c.cellType(), 4u);
  // One subtitle line of 14 is lower than the 25-point icon, so it is centred on it.
  EXPECT_EQ(c.subTitleLabel().frame().midY(), c.cellImageView().frame().midY());
  EXPECT_EQ(c.titleLabel().frame().x(), 55);
  // The title reaches to the gap before the subtitle, however narrow the subtitle is.
  EXPECT_EQ(c.titleLabel().frame().maxX(), c.subTitleLabel().frame().x() - 10);
}

TEST_F(ElementRowsTest, LabelRowRedDotNextPageAndLineLimits) {
  auto dot = KWLabelElement::create("Messages");
  dot->setShowRedDot(3);
  auto next = KWLabelElement::create(std::string(50, 'y'));
  next->setHasNextPage(true);
  auto limited = KWLabelElement::create(std::string(80, 'z'));
  limited->setTitleNumberOfLines(1);
  auto tall = KWLabelElement::create("Tall");
  tall->setTitleLineHeight(24);
  show({dot, next, limited, tall});

  auto& a = cellAt<KWLabelElementCell>(0);
  EXPECT_FALSE(a.redDot().isHidden());
  // The strip kept at the right is 15 + 7 + 15 = 37, so the dot starts at 353. In the 43-point row
  // its top is at 21.5 - 3.5 = 18.
  EXPECT_EQ(a.redDot().frame(), (Rect{375 - 37 + 15, 43 / 2.0 - 3.5, 7, 7}));
  // The dot takes 7 + 15 = 22 points from the title's width.
  EXPECT_EQ(a.titleLabel().frame().width(), 345 - 22);

  auto& b = cellAt<KWLabelElementCell>(1);
  EXPECT_EQ(b.titleLabel().frame().width(), 375 - 40 - 15);  // 30 + 10 reserved at the right
  // The accessory starts at 375 - 10 - 30 = 335 and is as high as the row.
  EXPECT_EQ(b.accessoryImageView().frame(), (Rect{335, 0, 30, heightAt(1)}));
  // 50 characters of 7.5 points in 320 points: two lines, in drawing and measuring alike.
  EXPECT_EQ(heightAt(1), 28 + 30);

  // The 80 characters would need 600 points; the limit of one line keeps the row at 28 + 15.
  EXPECT_EQ(heightAt(2), 43);
  EXPECT_EQ(cellAt<KWLabelElementCell>(2).titleLabel().lineBreakMode(),
            platform::ui::LineBreakMode::TruncateTail);
  // The minimum line height of 24 takes the place of the font's 15.
  EXPECT_EQ(heightAt(3), 28 + 24);
}

// The changes build on one another, so each expected height rests on the steps before it. Every
// step must get past the height kept from the step before.
TEST_F(ElementRowsTest, LabelRowHeightFollowsEveryChangeAfterARefresh) {
  auto row = KWLabelElement::create("Short");
  auto accessory = std::make_shared<platform::ui::View>(Rect{0, 0, 20, 20});
  show({row});
  EXPECT_EQ(heightAt(0), 43);
  struct Change {
    const char* what;
    std::function<void()> apply;
    double height;
  };
  const std::vector<Change> changes = {
      {"wrapping title", [&] { row->setTitle(std::string(50, 'y')); }, 28 + 30},
      {"wide accessory",
       [&] {
         // The accessory starts 20 wide and is widened after it has been set. It then takes 200 +
         // 10 points, so the title has 375 - 210 - 15 = 150 points: 20 characters a line, and 50
         // characters need three lines.
         row->setCellAccessoryView(accessory);
         accessory->setFrame({0, 0, 200, 20});
       },
       28 + 45},
      {"accessory narrowed",
       [&] {
         // The same view object is resized in place, so comparing pointers would miss the change;
         // the kept record holds the old size. The title now has 375 - 30 - 15 = 330 points and
         // needs two lines.
         accessory->setFrame({0, 0, 20, 20});
       },
       28 + 30},
      {"one line", [&] { row->setTitleNumberOfLines(1); }, 43},
      {"line height", [&] { row->setTitleLineHeight(24); }, 28 + 24},
      {"padding",
       [&] {
         // The title still has one line of 24 from the steps before, so the new padding gives 4 +
         // 24 + 4 = 32.
         row->setCellContentPadding({4, 15, 4, 15});
       },
       8 + 24},
  };
  for (const auto& change : changes) {
    change.apply();
    // The setters do not notify the table; the refresh makes it ask for the height again.
    ds->refresh();
    table->layoutIfNeeded();
    EXPECT_EQ(heightAt(0), change.height) << change.what;
  }
}

TEST_F(ElementRowsTest, LabelRowColoursFollowTheThemeUnlessSet) {
  auto themed = KWLabelElement::create("Themed", "sub");
  auto fixed = KWLabelElement::create("Fixed");
  fixed->setTitleColor(Color::red());
  show({themed, fixed});
  // Switched after the rows are shown, so the labels must take the new colours without an update
  // from the row.
  themes().setCurrentThemeType(0);
  EXPECT_EQ(cellAt<KWLabelElementCell>(0).titleLabel().textColor(),
            currentAppTheme()->common()->primaryTextColor());
  EXPECT_EQ(cellAt<KWLabelElementCell>(0).subTitleLabel().textColor(),
            currentAppTheme()->common()->primaryLighterTextColor());
  // A colour set on the row is not replaced by the theme's.
  EXPECT_EQ(cellAt<KWLabelElementCell>(1).titleLabel().textColor(), Color::red());
}

TEST_F(ElementRowsTest, SwitchRows) {
  auto plain = RZSwitchElement::create("Notifications");
  EXPECT_FALSE(plain->isOn());
  ASSERT_NE(dynamic_cast<platform::ui::Switch*>(plain->cellAccessoryView().get()), nullptr);

  auto on = RZSwitchElement::create("Sound", KWElementIcon{}, true);
  auto* sw = dynamic_cast<platform::ui::Switch*>(on->cellAccessoryView().get());
  ASSERT_NE(sw, nullptr);
  EXPECT_TRUE(sw->isOn());

  // A disabled text takes the switch away and appears as the row's subtitle.
  on->setDisabledText("Off by admin");
  EXPECT_EQ(on->cellAccessoryView(), nullptr);
  EXPECT_EQ(on->subTitle(), "Off by admin");
  on->setDisabledText(std::nullopt);
  auto* back = dynamic_cast<platform::ui::Switch*>(on->cellAccessoryView().get());
  ASSERT_NE(back, nullptr);
  // Clearing the text brings a new switch object, so a pointer kept from before is out of date;
  // the on state carries over.
  EXPECT_NE(back, sw);
  EXPECT_TRUE(back->isOn());

  // Records the row's state at the moment of each report, which shows whether isOn has changed by
  // then.
  struct Screen {
    void changed(RZElement& e) { states.push_back(static_cast<RZSwitchElement&>(e).isOn()); }
    std::vector<bool> states;
  };
  auto screen = std::make_shared<Screen>();
  int blockCalls = 0;
  plain->addAccessoryTarget(screen, &Screen::changed);
  plain->setOnSwitch([&](RZSwitchElement&) { ++blockCalls; });
  plain->setIsOn(true);  // by code: no report
  EXPECT_TRUE(screen->states.empty());
  // Back to off, so that the user's change below is a real one.
  plain->setIsOn(false);
  auto* control = static_cast<platform::ui::Switch*>(plain->cellAccessoryView().get());
  // Setting the control reports nothing by itself here; the event sent next plays the part of the
  // user's tap.
  control->setOn(true);
  control->sendActionsForControlEvents(platform::ui::ControlEventValueChanged);
  EXPECT_EQ(screen->states, std::vector<bool>{true});  // synchronous, isOn already new
  // With a target added as well, the block has not run by the time the event returns.
  EXPECT_EQ(blockCalls, 0);

  show({plain});
  // The cell shows the row's own switch object, not a copy.
  EXPECT_EQ(cellAt<KWLabelElementCell>(0).cellAccessoryView(), plain->cellAccessoryView());
  // A custom accessory counts with its own width, here the switch's 51 points, not the 30 of the
  // standard ones.
  EXPECT_EQ(cellAt<KWLabelElementCell>(0).cellAccessoryWidth(), 51);
}

TEST_F(ElementRowsTest, CheckmarkRowFollowsItsFlagAfterARefresh) {
  auto checked = RZLabelCheckmarkElement::create("English", true);
  show({checked});
  // Accessory type 3 is the checkmark.
  EXPECT_EQ(cellAt<KWLabelElementCell>(0).cellAccessorytype(), 3);
  EXPECT_EQ(cellAt<KWLabelElementCell>(0).accessoryImageView().image(),
            currentAppTheme()->cell()->imgCheckmark());
  checked->setIsChecked(false);
  // The flag reaches the cell through a refresh, after which the cell is looked up again.
  ds->refresh();
  table->layoutIfNeeded();
  EXPECT_EQ(cellAt<KWLabelElementCell>(0).cellAccessorytype(), 0);
  // The image has to be cleared too, or an unchecked row would keep the old mark.
  EXPECT_EQ(cellAt<KWLabelElementCell>(0).accessoryImageView().image(), nullptr);
}

TEST_F(ElementRowsTest, SpacerShadowCheckAndLoadingRows) {
  auto spacer = KWSpacingElement::create();
  auto shadow = std::make_shared<KWShadowBorderElement>();
  auto tallShadow = std::make_shared<KWShadowBorderElement>();
  tallShadow->setHeight(12);
  auto check = KWRadioElement::create("One line");
  auto wrapped = KWRadioElement::create(std::string(100, 'w'));
  auto loading = std::make_shared<KWLoadingElement>();
  show({spacer, shadow, tallShadow, check, wrapped, loading});

  EXPECT_EQ(heightAt(0), 10);
  EXPECT_EQ(cellAt<RZElementCell>(0).backgroundColor(), Color::clear());
  EXPECT_TRUE(cellAt<RZElementCell>(0).bottomSeperator().isHidden());
  EXPECT_EQ(heightAt(1), 3);
  EXPECT_EQ(heightAt(2), 12);
  // The shadow keeps its height of 3 in a row made 12 high.
  EXPECT_EQ(cellAt<KWShadowBorderElementCell>(2).borderShadow().frame(), (Rect{0, 0, 375, 3}));

  // 17-point medium title: one line is 17 high; the label is 375 − 15 − 15 − 23 + 10 = 332 wide.
  EXPECT_EQ(heightAt(3), 10 + 17 + 10);
  // 39 characters fit on a line of 332 points, so 100 characters take three lines and the row is
  // 71 high.
  EXPECT_EQ(heightAt(4), 10 + 3 * 17 + 10);  // 100 × 8.5 = 850 points in 332: three lines
  auto& radio = cellAt<KWRadioElementCell>(4);
  // The image keeps its place at the right, 375 - 15 - 23 = 337, and is centred vertically at (71
  // - 23) / 2 = 24.
  EXPECT_EQ(radio.radioImage().frame(), (Rect{375 - 15 - 23, (heightAt(4) - 23) / 2, 23, 23}));
  EXPECT_EQ(radio.radioImage().image(), radio.radioOffImage());
  check->setChecked(true);
  ds->refresh();
  table->layoutIfNeeded();
  EXPECT_EQ(cellAt<KWRadioElementCell>(3).radioImage().image(), cellAt<KWRadioElementCell>(3).radioOnImage());
  // Checking the row swaps the image and leaves the height as it was.
  EXPECT_EQ(heightAt(3), 37);

  // The 25-point ring has 5 points above and below it.
  EXPECT_EQ(heightAt(5), 35);
  // The height does not depend on the width.
  EXPECT_EQ(loading->requiredHeightForWidth(1000), 35);
  auto& ring = cellAt<KWLoadingElementCell>(5);
  // Centred across the row: (375 - 25) / 2 = 175.
  EXPECT_EQ(ring.hud().frame(), (Rect{(375 - 25) / 2.0, 5, 25, 25}));
  EXPECT_TRUE(ring.hud().isSpinning());
}

}  // namespace
}  // namespace tolvan
