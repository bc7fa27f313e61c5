// The schedule list's rows and its badge on the 375-point test phone: the
// day header's text and colours, the row heights, the tournament row's
// layout, the no-more row's fade, the match row per state with its badges,
// the empty row, and the back-to-anchor badge's faces and spin. Pictures go
// to the UI gallery (for eyes).
#include <gtest/gtest.h>

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "tournaments/screens/KWThemeTournament.h"
#include "tournaments/screens/KWTournamentBackToAnchorBtn.h"
#include "tournaments/screens/KWTournamentDateSectionHeaderView.h"
#include "tournaments/screens/KWTournamentElement.h"
#include "tournaments/screens/KWTournamentMatchElement.h"
#include "tournaments/screens/KWTournamentMatchEmptyElement.h"
#include "tournaments/screens/KWTournamentMatchEmptyView.h"
#include "tournaments/screens/KWTournamentNoMoreElement.h"
#include "tournaments/screens/TournamentScreensTestSupport.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"

namespace tolvan::testing {
namespace {

using platform::ui::Rect;

// Each test gets its own table and pins the clock, because header texts and match times depend on
// the current day. Tests put elements in with show(), then read the bound cells back through
// cellAt().
class TournamentScheduleRowsTest : public UITest {
 protected:
  // The wall clock is fixed before any row or header is made. The day-header test relies on it:
  // day 0 has to read "Today" and the day after it "Monday". MatchRowsByState starts from the same
  // number to place a match eight hours ahead.
  void SetUp() override {
    UITest::SetUp();
    clock().setWallTime(platform::WallTime(std::chrono::seconds(1773576000)));
    table_ =
        std::make_shared<platform::ui::TableView>(Rect{0, 0, 375, 667}, platform::ui::TableViewStyle::Plain);
  }
  // Releases the datasource before the table it fills, then runs the queued work while the base
  // fixture is still up.
  void TearDown() override {
    ds_.reset();
    table_.reset();
    runUntilIdle();
    UITest::TearDown();
  }
  // The rows in one section, shown in the table.
  void show(RZElement::Elements rows, std::shared_ptr<platform::ui::View> header = nullptr) {
    // The builder captures the rows and the header by value, so they stay alive for as long as the
    // datasource keeps the lambda. On a second call the new datasource is created on the same
    // table before the assignment releases the old one.
    ds_ = RZElementsDatasource::create(table_, [rows, header](RZRootElement& root) {
      auto section = RZSectionElement::create(rows);
      if (header) section->setHeaderView(header);
      root.setSections({section});
    });
    ds_->refresh();
    // Layout has to follow the refresh, so that the table has cells for cellAt() to find.
    table_->layoutIfNeeded();
    runUntilIdle();
  }
  // Gives null when the row has no cell or its cell is of another type, so callers assert the
  // pointer before using it. The cell is laid out here because the tests read frames straight
  // away.
  template <class Cell>
  Cell* cellAt(int64_t row) {
    auto* cell = dynamic_cast<Cell*>(table_->cellForRow(platform::ui::IndexPath::forRow(row, 0)));
    if (cell) cell->layoutIfNeeded();
    return cell;
  }
  std::shared_ptr<platform::ui::TableView> table_;
  std::shared_ptr<RZElementsDatasource> ds_;
};

// Compares today's header with the next day's: today takes its colours from the tournament theme
// module, the other day from the common theme, with a clear bottom border.
TEST_F(TournamentScheduleRowsTest, DayHeadersMarkToday) {
  auto today = KWTournamentDateSectionHeaderView::initWithDate(scheduleDay(0));
  auto tomorrow = KWTournamentDateSectionHeaderView::initWithDate(scheduleDay(1));
  EXPECT_EQ(today->lbl().text(), formattedDayAndMonth(scheduleDay(0)) + " Today");
  EXPECT_EQ(tomorrow->lbl().text(), formattedDayAndMonth(scheduleDay(1)) + " Monday");
  const auto& theme = *currentAppTheme();
  EXPECT_EQ(today->backgroundColor(), theme.module<KWThemeTournament>()->todayHeaderColor());
  EXPECT_EQ(today->lbl().textColor(), theme.module<KWThemeTournament>()->todayTextColor());
  EXPECT_EQ(today->topBorder().backgroundColor(), theme.module<KWThemeTournament>()->todayBorderColor());
  EXPECT_EQ(tomorrow->backgroundColor(), theme.common()->tableGapColor());
  EXPECT_EQ(tomorrow->lbl().textColor(), theme.common()->primaryTextColor());
  EXPECT_EQ(tomorrow->bottomBorder().backgroundColor(), platform::ui::Color::clear());
  // The colours follow the theme; the heights are fixed at any width.
  themes().setCurrentThemeType(KWThemeTypeDark);
  // The theme is fetched again after the switch, so the header is held to the dark theme's colour
  // and not to the one checked above.
  EXPECT_EQ(today->backgroundColor(), currentAppTheme()->module<KWThemeTournament>()->todayHeaderColor());
  for (double width : {320.0, 375.0, 768.0}) {
    EXPECT_EQ(today->requiredHeightForWidth(width), 30);
    EXPECT_EQ(KWTournamentElement(KWTournamentBasicInfo{}).requiredHeightForWidth(width), 42);
    EXPECT_EQ(KWTournamentNoMoreElement().requiredHeightForWidth(width), 30);
    EXPECT_EQ(KWTournamentMatchElement(scheduleMatch(1)).requiredHeightForWidth(width), 90);
    // The empty row is the exception to the fixed heights: it is a square, 320 high at a width of
    // 320 and 768 high at 768.
    EXPECT_EQ(KWTournamentMatchEmptyElement().requiredHeightForWidth(width), width);
  }
}

// Follows one no-more row through binding, fading in, an interrupted fade and reuse. The steps
// build on each other, so their order matters.
TEST_F(TournamentScheduleRowsTest, TournamentRowAndNoMoreRows) {
  auto tournament = std::make_shared<KWTournamentElement>(KWTournamentBasicInfo{501, "Spring Cup", ""});
  auto start = std::make_shared<KWTournamentNoMoreElement>();
  auto end = std::make_shared<KWTournamentNoMoreElement>();
  // Type 1 selects the text for the end of the list; a row left at its default type reads "No
  // earlier matches".
  end->setType(1);
  show({tournament, start, end});
  auto* cell = cellAt<KWTournamentElementCell>(0);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->title().text(), "Spring Cup");
  EXPECT_EQ(cell->cellAccessorytype(), 1);
  // In a row 42 high, 10 above the icon plus its 22 leaves 10 below, so the icon is centred
  // vertically.
  EXPECT_EQ(cell->icon()->frame(), (Rect{10, 10, 22, 22}));
  EXPECT_DOUBLE_EQ(cell->title().frame().maxX(), cell->contentView().bounds().width() - 40);
  auto* startCell = cellAt<KWTournamentNoMoreElementCell>(1);
  auto* endCell = cellAt<KWTournamentNoMoreElementCell>(2);
  ASSERT_TRUE(startCell && endCell);
  EXPECT_EQ(startCell->noMoreLbl().text(), "No earlier matches");
  EXPECT_EQ(endCell->noMoreLbl().text(), "More matches to be announced");
  // Bound while not visible: transparent at once, no fade.
  auto& layer = *startCell->contentView().layer();
  EXPECT_EQ(layer.opacity(), 0);
  EXPECT_FALSE(layer.animationForKey(KWTournamentNoMoreElementCell::kFadeKey));
  // The row is already invisible, so setting the same value again must not start an animation.
  start->setVisible(false);
  EXPECT_FALSE(layer.animationForKey(KWTournamentNoMoreElementCell::kFadeKey));
  // A fade in over 0.2 s, replaced halfway by a fade out from the model opacity.
  start->setVisible(true);
  ASSERT_TRUE(layer.animationForKey(KWTournamentNoMoreElementCell::kFadeKey));
  // 100 ms is half of the 0.2 s fade, so the opacity on screen should be about 0.5. The tolerance
  // of 0.05 leaves room for timing.
  advance(std::chrono::milliseconds(100));
  runUntilIdle();
  EXPECT_NEAR(layer.presentationOpacity(), 0.5, 0.05);
  start->setVisible(false);
  auto fade = std::dynamic_pointer_cast<const platform::ui::BasicAnimation>(
      layer.animationForKey(KWTournamentNoMoreElementCell::kFadeKey));
  ASSERT_TRUE(fade);
  // During the fade in only the presentation opacity has moved; the model opacity is still 0. The
  // replacing fade starts from the model value, so it runs from 0 to 0 and not from about 0.5.
  EXPECT_EQ(std::get<double>(*fade->fromValue), 0);
  EXPECT_EQ(std::get<double>(*fade->toValue), 0);
  start->setVisible(true);
  // 300 ms is longer than the 0.2 s fade, so by now it has ended: the model opacity holds the
  // final 1 and the animation is gone from the layer.
  advance(std::chrono::milliseconds(300));
  runUntilIdle();
  EXPECT_EQ(layer.opacity(), 1);
  EXPECT_FALSE(layer.animationForKey(KWTournamentNoMoreElementCell::kFadeKey));
  // After the cell's reuse the row changes without a fade; the next binding takes the value.
  startCell->prepareForReuse();
  // The element tells its cell about changes through this callback. Reuse has to clear it, or a
  // row that has left the cell would go on fading whatever the cell shows next. That is why the
  // opacity below stays 1 after the row turns invisible.
  EXPECT_FALSE(start->visibleChangeCallback());
  start->setVisible(false);
  EXPECT_EQ(layer.opacity(), 1);
}

// One row per state, all bound at once: not started, playing, ended, and one with a very long team
// name. Which parts are hidden, and the pill's text and border, follow from the state.
TEST_F(TournamentScheduleRowsTest, MatchRowsByState) {
  auto coming = scheduleMatch(1);
  coming.matchTime = platform::WallTime(std::chrono::seconds(1773576000 + 8 * 3600));
  auto live = scheduleMatch(2, KWTournamentMatchStatePlaying);
  // Only the first team's score is set here; the second label is still expected to read "0", not
  // to be blank.
  live.team1Score = 1;
  auto ended = scheduleMatch(3, KWTournamentMatchStateEnded);
  ended.team1Score = 2;
  ended.team2Score = 1;
  ended.team1Win = true;
  auto longName = scheduleMatch(4);
  longName.team1->teamName = "The Extremely Long Named Esports Collective";
  show({std::make_shared<KWTournamentMatchElement>(coming), std::make_shared<KWTournamentMatchElement>(live),
        std::make_shared<KWTournamentMatchElement>(ended),
        std::make_shared<KWTournamentMatchElement>(longName)});
  auto* notStarted = cellAt<KWTournamentMatchElementCell>(0);
  auto* playing = cellAt<KWTournamentMatchElementCell>(1);
  auto* over = cellAt<KWTournamentMatchElementCell>(2);
  auto* longRow = cellAt<KWTournamentMatchElementCell>(3);
  ASSERT_TRUE(notStarted && playing && over && longRow);

  EXPECT_FALSE(notStarted->vsContainer().isHidden());
  EXPECT_EQ(notStarted->lblVS().text(), "VS");
  EXPECT_EQ(notStarted->lblTime().text(), formatted24HTimeOnly(*coming.matchTime));
  EXPECT_TRUE(notStarted->lblTeam1Score().isHidden());
  EXPECT_TRUE(notStarted->btnTournamentDetails().isHidden());
  // A team without a win has a badge of zero width, so the badge takes no room beside the name.
  EXPECT_EQ(notStarted->team1WinnerBadge().frame().width(), 0);

  EXPECT_TRUE(playing->vsContainer().isHidden());
  EXPECT_EQ(playing->lblTeam1Score().text(), "1");
  EXPECT_EQ(playing->lblTeam2Score().text(), "0");
  EXPECT_EQ(playing->btnTournamentDetails().currentTitle(), "\u2022 LIVE");
  // The live pill's red is a fixed colour, unlike the ended pill's border, which comes from the
  // theme and has to change with it.
  EXPECT_EQ(playing->btnTournamentDetails().layer()->borderColor(),
            platform::ui::Color::fromRGBHex(0xff0000));

  EXPECT_EQ(over->btnTournamentDetails().currentTitle(), "Ended");
  EXPECT_EQ(over->btnTournamentDetails().layer()->borderColor(),
            currentAppTheme()->module<KWThemeTournament>()->colorMatchDetailBtnBorder());
  EXPECT_GT(over->team1WinnerBadge().frame().width(), 0);
  // The winner's badge sits 3 points to the right of the name label's edge, so it moves with the
  // length of the name.
  EXPECT_DOUBLE_EQ(over->team1WinnerBadge().frame().minX(), over->lblTeam1().frame().maxX() + 3);
  EXPECT_EQ(over->team2WinnerBadge().frame().width(), 0);
  // The theme recolours a finished match's pill.
  themes().setCurrentThemeType(KWThemeTypeDark);
  EXPECT_EQ(over->btnTournamentDetails().layer()->borderColor(),
            currentAppTheme()->module<KWThemeTournament>()->colorMatchDetailBtnBorder());

  // The centre column is at least 110 wide; a long name stops 10 points short of it.
  const auto centre = longRow->centerContentContainer().frame();
  EXPECT_GE(centre.width(), 110);
  // The label's bounds are converted to the content view's coordinates, so that its right edge can
  // be compared with the centre column's left edge. The 1e-9 below absorbs rounding.
  const auto name = longRow->lblTeam1().convertRect(longRow->lblTeam1().bounds(), &longRow->contentView());
  EXPECT_LE(name.maxX(), centre.minX() - 10 + 1e-9);
  // No icon URL: the default team picture.
  runUntilIdle();
  EXPECT_EQ(notStarted->team1IconView()->image(),
            platform::ui::ImageAssets::shared().named("tournament_nav_ic_default_team"));
  // A two-word name too wide for one line takes two, whole, rather than "Night…".
  auto twoWords = scheduleMatch(5, KWTournamentMatchStateEnded);
  twoWords.team1->teamName = "Nightfall Bearcats";
  twoWords.team1Score = 2;
  twoWords.team1Win = true;
  // This replaces the four rows above, so the cell pointers taken from them are not read after
  // this point.
  show({std::make_shared<KWTournamentMatchElement>(twoWords)});
  auto* wrapped = cellAt<KWTournamentMatchElementCell>(0);
  ASSERT_TRUE(wrapped);
  auto& label = wrapped->lblTeam1();
  // Measured with practically unlimited width, this is the height of a single line and the unit
  // for the two-line check.
  const double oneLine = label.sizeThatFits({1e5, 1e5}).height;
  // Guards the test's own premise: if the name fitted on one line, the height checks below would
  // say nothing about wrapping.
  ASSERT_LT(label.frame().width(), label.intrinsicContentSize().width) << "the name fits on one line";
  EXPECT_GE(label.frame().height(), 2 * oneLine - 1);
  // The text needs no more height at this width than the label has, so no part of the name is cut
  // off.
  EXPECT_LE(label.sizeThatFits({label.frame().width(), 1e5}).height, label.frame().height() + 1e-9);
}

TEST_F(TournamentScheduleRowsTest, EmptyRowShowsItsPictureOverItsText) {
  auto empty = std::make_shared<KWTournamentMatchEmptyElement>();
  auto picture = platform::ui::ImageAssets::shared().named("tournament_img_gamedidntstart");
  empty->setIcon(picture);
  // A picture and a URL are both set on purpose. The picture wins, and the cell is expected to
  // carry no URL.
  empty->setIconURL(platform::URL::parse("https://pictures.test/other.png"));
  empty->setEmptyText("No matches scheduled yet.");
  show({empty});
  auto* cell = cellAt<KWTournamentMatchEmptyElementCell>(0);
  ASSERT_TRUE(cell);
  // The row is as high as the table is wide, hence 375.
  EXPECT_EQ(cell->frame().height(), 375);
  EXPECT_EQ(cell->borderStyle(), RZElementBorderStyleNone);
  EXPECT_FALSE(cell->iconURL());
  EXPECT_EQ(cell->emptyView().icon()->image(), picture);
  EXPECT_EQ(cell->emptyView().emptyLbl().text(), "No matches scheduled yet.");
  // The inner view gets its own layout pass before the frames of its container and icon are read.
  cell->emptyView().layoutIfNeeded();
  EXPECT_EQ(cell->emptyView().container().frame().minY(), 70);
  EXPECT_EQ(cell->emptyView().icon()->frame().size, (platform::ui::Size{150, 150}));
}

TEST_F(TournamentScheduleRowsTest, BackToAnchorBadgeFacesAndSpin) {
  KWTournamentBackToAnchorBtn badge;
  // A fresh badge reports mode 0 but has no title yet. Setting mode 0 in the loop below does give
  // it the "Refresh" face.
  EXPECT_EQ(badge.mode(), 0u);
  EXPECT_EQ(badge.titleLabel().text(), "");
  // The radius is half of the badge's height of 28, which makes its ends round.
  EXPECT_EQ(badge.layer()->cornerRadius(), 14);
  auto& assets = platform::ui::ImageAssets::shared();
  const auto refresh = assets.named(KWTournamentBackToAnchorBtn::kRefreshImage);
  const auto today = assets.named(KWTournamentBackToAnchorBtn::kBackToTodayImage);
  struct Face {
    uint32_t mode;
    std::shared_ptr<platform::ui::Image> image;
    bool turned;
    const char* title;
  };
  // Modes 0 and 1 share the refresh face, 2 and 3 the today face, and only 3 turns the icon. The
  // order goes into and out of 3 twice, to show that the turn is undone by 2 as well as by 1.
  for (const Face& f : {Face{3, today, true, "Today"}, Face{2, today, false, "Today"},
                        Face{3, today, true, "Today"}, Face{1, refresh, false, "Refresh"},
                        Face{2, today, false, "Today"}, Face{0, refresh, false, "Refresh"}}) {
    badge.setMode(f.mode);
    EXPECT_EQ(badge.icon().image(), f.image) << f.mode;
    // Compares two booleans: the transform must be the identity exactly when the face is not
    // turned.
    EXPECT_EQ(badge.icon().transform() == platform::ui::AffineTransform::identity(), !f.turned) << f.mode;
    EXPECT_EQ(badge.titleLabel().text(), f.title) << f.mode;
  }
  // Spin: added once; the same mode again keeps it; another mode stops it
  // (the stored value stays) and a later set starts it again.
  auto& layer = *badge.icon().layer();
  badge.setAnimation(1);
  auto spin = layer.animationForKey(KWTournamentBackToAnchorBtn::kRotationKey);
  ASSERT_TRUE(spin);
  badge.setAnimation(1);
  // The same animation object is still on the layer, so the second call did not restart the spin.
  EXPECT_EQ(layer.animationForKey(KWTournamentBackToAnchorBtn::kRotationKey), spin);
  // The loop ended on mode 0, so this sets the same mode again and the spin goes on.
  badge.setMode(0);
  EXPECT_TRUE(layer.animationForKey(KWTournamentBackToAnchorBtn::kRotationKey));
  badge.setMode(2);
  EXPECT_FALSE(layer.animationForKey(KWTournamentBackToAnchorBtn::kRotationKey));
  EXPECT_EQ(badge.animation(), 1u);
  // The stored value is already 1, so a setter that skipped equal values would leave the icon
  // still. The spin has to be added again whenever the layer lacks it.
  badge.setAnimation(1);
  EXPECT_TRUE(layer.animationForKey(KWTournamentBackToAnchorBtn::kRotationKey));
  // A mode above 3 is stored as given and shows the today face. Being a change of mode, it also
  // stops the spin.
  badge.setMode(4);
  EXPECT_EQ(badge.mode(), 4u);
  EXPECT_EQ(badge.icon().image(), today);
  EXPECT_EQ(badge.titleLabel().text(), "Today");
  EXPECT_FALSE(layer.animationForKey(KWTournamentBackToAnchorBtn::kRotationKey));
  badge.setAnimation(0);
  // The width follows the content: 15 + icon + 6 + title + 28.
  const double expected = 15 + badge.icon().intrinsicContentSize().width + 6 +
                          badge.titleLabel().intrinsicContentSize().width + 28;
  EXPECT_DOUBLE_EQ(badge.intrinsicContentSize().width, expected);
  EXPECT_EQ(badge.intrinsicContentSize().height, 28);
}

// Draws the rows, the empty row and the badge in both themes. It has no expectations of its own;
// the pictures are there to be looked at.
TEST_F(TournamentScheduleRowsTest, GalleryOfTheRows) {
  for (KWThemeType type : {KWThemeTypeLight, KWThemeTypeDark}) {
    themes().setCurrentThemeType(type);
    GalleryFonts fonts;
    auto live = scheduleMatch(2, KWTournamentMatchStatePlaying);
    live.team1Score = 1;
    auto ended = scheduleMatch(3, KWTournamentMatchStateEnded);
    ended.team1Score = 2;
    ended.team1Win = true;
    auto coming = scheduleMatch(4);
    coming.matchTime = platform::clock().now();
    auto end = std::make_shared<KWTournamentNoMoreElement>();
    end->setType(1);
    // Set before the row is bound. A row bound while invisible is transparent and would be missing
    // from the picture.
    end->setVisible(true);
    show({std::make_shared<KWTournamentElement>(KWTournamentBasicInfo{501, "Spring Cup", ""}),
          std::make_shared<KWTournamentMatchElement>(live), std::make_shared<KWTournamentMatchElement>(ended),
          std::make_shared<KWTournamentMatchElement>(coming), end},
         KWTournamentDateSectionHeaderView::initWithDate(scheduleDay(0)));
    writeGalleryPicture(*table_, "tournament_schedule_rows");
    auto empty = std::make_shared<KWTournamentMatchEmptyElement>();
    empty->setIcon(platform::ui::ImageAssets::shared().named("tournament_img_gamedidntstart"));
    empty->setEmptyText("No matches scheduled yet.");
    // Replaces the rows in the same table, so the picture of the full list has to be written
    // before this.
    show({empty});
    writeGalleryPicture(*table_, "tournament_schedule_empty");
    auto board = galleryBoard(60);
    auto badge = std::make_shared<KWTournamentBackToAnchorBtn>();
    badge->setMode(3);
    // The size is read after the mode is set, because the title that comes with the mode is part
    // of the width.
    const auto size = badge->intrinsicContentSize();
    badge->setFrame(Rect{20, 16, size.width, size.height});
    board->addSubview(badge);
    writeGalleryPicture(*board, "tournament_back_to_anchor");
  }
}

}  // namespace
}  // namespace tolvan::testing
