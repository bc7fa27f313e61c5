// The poll panel and its option rows in a 375 x 667 window with the
// fixed-metric font: the rows' text limit, validity and picture forms (one
// ad-hoc key per picture), restoring stored options, the panel's options,
// ids, limits, deadlines and categories, its wrapping choice rows and
// heights, the picture chain, and gallery pictures for eyes.
#include <gtest/gtest.h>

#include <set>

#include "forumv2/ForumV2ManagerTestFixture.h"
#include "forumv2/editor/poll/ForumV2NewOptionView.h"
#include "forumv2/editor/poll/ForumV2VoteButton.h"
#include "forumv2/editor/poll/ForumV2VoteImagePicking.h"
#include "forumv2/editor/poll/ForumV2VoteSeperator.h"
#include "forumv2/editor/poll/ForumV2VoteView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageManager.h"
#include "rx/Subject.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemedSwitch.h"

namespace tolvan::testing {
namespace {

using ImagePtr = std::shared_ptr<platform::ui::Image>;

// A one-colour 80 x 80 image made in memory. Two calls give two separate objects, so comparing the
// pointers tells one picture from another, even when the colour is the same.
ImagePtr pollPicture(const platform::ui::Color& color) {
  return platform::ui::Image::solid(color, {80, 80});
}

// What the panel told its editor.
struct PollRecorder : ForumV2VoteViewDelegate {
  // The counts run on over the whole test and are not reset, so a test that wants an exact number
  // takes the count beforehand and compares the difference.
  int layouts = 0;
  int contents = 0;
  std::vector<std::string> texts;
  void voteViewNeedsLayout(ForumV2VoteView&) override { ++layouts; }
  void voteViewDidChangeContent(ForumV2VoteView&) override { ++contents; }
  void voteViewDidChangeContentTextTo(ForumV2VoteView&, const std::string& t) override { texts.push_back(t); }
};

// Plays both sides of the panel: the editor, through `recorder_`, and the picker and image editor,
// through a port whose answers a test sends by hand. Because nothing answers by itself, a test can
// stop between a tap and its picture and change the panel in the meantime.
class ForumV2VoteViewTest : public ForumV2ManagerTest {
 protected:
  void SetUp() override {
    ForumV2ManagerTest::SetUp();
    ui_.emplace(tempDir());
    KWTestHub::install<ForumV2Manager>(*hub_, manager_);
    // As a local class of a member function it may reach the fixture's protected members. `test`
    // is a plain pointer back, so the port may be called only while the fixture lives.
    struct Picking : ForumV2VoteImagePicking {
      ForumV2VoteViewTest* test = nullptr;
      rx::Signal<std::vector<KWImageOrAsset>> presentImageSelect(
          const KWCameraImageSelectOpts& opts) override {
        test->pickerOpts_.push_back(opts);
        // `take(1)` ends the request after one answer. A subject does not replay old values, so a
        // test taps first and sends afterwards, and a second tap needs a second `sendNext`.
        return test->picked_.signal().take(1);
      }
      rx::Signal<ImagePtr> navigateToImageEditor(ImagePtr image) override {
        test->edited_.push_back(image);
        return test->editorAnswer_.signal().take(1);
      }
    };
    auto picking = std::make_shared<Picking>();
    picking->test = this;
    hub_->ports().provide<ForumV2VoteImagePicking>(picking);
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window_->makeKeyAndVisible();
    recorder_ = std::make_shared<PollRecorder>();
  }
  // Lets go of the panel and the window before `ui_`, whose themes the panel is registered with,
  // and leaves the base fixture's own teardown for last.
  void TearDown() override {
    panel_.reset();
    window_.reset();
    // The shared image manager is global to the process, and one test sets it to a cache in its
    // own temporary directory. Clearing it here, not in that test, also covers a test that left
    // early at a failed ASSERT.
    platform::webimage::WebImageManager::setShared(nullptr);
    KWTestHub::install<ForumV2Manager>(*hub_, std::shared_ptr<ForumV2Manager>());
    ui_.reset();
    ForumV2ManagerTest::TearDown();
  }
  // A panel on the window at `width`, as tall as it asks to be.
  ForumV2VoteView& show(double width = 375) {
    panel_ = ForumV2VoteView::create(hub_->screenContext());
    // The panel holds its delegate weakly, so the recorder has to be owned by the fixture. One
    // created just for this call would be gone before the first callback.
    panel_->setDelegate(recorder_);
    window_->addSubview(panel_);
    fit(width);
    return *panel_;
  }
  void fit(double width = 375) {
    // The choice buttons wrap by width, so the panel must have its width before
    // `preferredHeight()` is asked; the height of 10 is a placeholder that the next line replaces.
    panel_->setFrame({0, 0, width, 10});
    panel_->setFrame({0, 0, width, panel_->preferredHeight()});
    // Places the subviews now, so that frames read and taps sent right after this match the new
    // size.
    panel_->layoutIfNeeded();
  }
  // Looks the row up anew on each call: after a delete, the same index names the row that moved
  // up. `at` throws when there is no such row, instead of reading past the end.
  ForumV2VoteOptionView& row(size_t i) { return *panel_->optionsViews().at(i); }
  // The tap gives the row's field the focus, and the typed text then goes to the focused field. It
  // returns nothing because ASSERT needs a void function, and a failure leaves just this helper,
  // not the calling test.
  void type(ForumV2VoteOptionView& r, const std::string& text) {
    ASSERT_TRUE(driver().tap(r.textField()));
    ASSERT_TRUE(driver().typeText(text));
  }
  platform::ui::InputDriver& driver() {
    // Made on first use, because the window does not exist until `SetUp` has run.
    if (!driver_) driver_.emplace(window_);
    return *driver_;
  }
  static std::vector<std::string> contents(const std::vector<ForumV2VoteOption>& options) {
    std::vector<std::string> out;
    // The marker keeps an option without content apart from one whose content is an empty string.
    for (const auto& o : options) out.push_back(o.content.value_or("<none>"));
    return out;
  }

  // Optional so that it can be built after the base fixture's `SetUp` and dropped before its
  // `TearDown`, which a plain member could not do.
  std::optional<UITestEnvironment> ui_;
  std::shared_ptr<platform::ui::Window> window_;
  std::optional<platform::ui::InputDriver> driver_;
  std::shared_ptr<ForumV2VoteView> panel_;
  std::shared_ptr<PollRecorder> recorder_;
  rx::Subject<std::vector<KWImageOrAsset>> picked_;
  rx::Subject<ImagePtr> editorAnswer_;
  std::vector<KWCameraImageSelectOpts> pickerOpts_;
  std::vector<ImagePtr> edited_;
};

TEST_F(ForumV2VoteViewTest, OptionTextsAreCutAtThirtyCharactersBetweenGraphemes) {
  show();
  // Typing a 31st character, and pasting past the limit, leave the first 30.
  type(row(0), std::string(30, 'a'));
  // Row 0 still has the focus from `type`, so the character goes there without another tap.
  driver().typeText("b");
  EXPECT_EQ(row(0).content(), std::string(30, 'a'));
  type(row(1), std::string(45, 'x'));
  EXPECT_EQ(row(1).content(), std::string(30, 'x'));
  // A family emoji (seven code points) counts once and is never split.
  const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
  // The row is at its limit with 30 characters, so it is emptied first to make room for the next
  // text.
  row(1).setContent("");
  type(row(1), std::string(29, 'y') + family + family);
  // 29 letters and one family make 30; the second family would be the 31st and goes as a whole.
  // Counting bytes or code points would have cut inside the first one.
  EXPECT_EQ(row(1).content(), std::string(29, 'y') + family);
  // The editor hears each text, to count it against the limit.
  ASSERT_FALSE(recorder_->texts.empty());
  // The delegate is given the text after the cut, not the text as typed.
  EXPECT_EQ(recorder_->texts.back(), std::string(29, 'y') + family);
}

// Walks one row through its text form and then its picture form, since what makes a row valid and
// what it sends both depend on the form it is in.
TEST_F(ForumV2VoteViewTest, RowValidityByTypeAndTheFormsAnOptionIsSentIn) {
  show();
  auto& r = row(0);
  struct Case {
    std::string text;
    bool valid;
  };
  // Blank means nothing but white space, yet space around a letter does no harm. `setContent` does
  // not shorten as typing does: 31 letters stay in the row and make it invalid, where 30 are still
  // valid.
  const Case cases[] = {{"", false},
                        {"   ", false},
                        {" a ", true},
                        {std::string(30, 'z'), true},
                        {std::string(31, 'z'), false},
                        {"\ta\t", true}};
  for (const auto& c : cases) {
    r.setContent(c.text);
    EXPECT_EQ(r.isTextValid(), c.valid) << "'" << c.text << "'";
  }
  // Sent with its spaces.
  r.setContent(" a ");
  EXPECT_EQ(r.makeVoteOption(4).content, " a ");
  // The number passed in becomes the option's id unchanged; numbering is left to the caller.
  EXPECT_EQ(r.makeVoteOption(4).optionID, 4u);
  // A text option's picture is ignored.
  r.setImage(KWImageOrAsset::withImage(pollPicture(platform::ui::Color::black()), "https://cdn.test/a.png"));
  EXPECT_FALSE(r.makeVoteOption(0).media);
  // An image option needs only its picture; its empty text goes as it is.
  r.setImageVisiable(true);
  r.setContent("");
  EXPECT_TRUE(r.isValid());
  auto sent = r.makeVoteOption(0);
  EXPECT_EQ(sent.content, "");
  ASSERT_TRUE(sent.media);
  // The image was given together with its address, so the address is sent and no ad-hoc key is
  // needed.
  EXPECT_EQ(*sent.media, ForumV2Media::remoteImage("https://cdn.test/a.png"));
  // A photo-library asset goes by its identifier.
  r.setImage(KWImageOrAsset::withAsset("asset-42"));
  EXPECT_EQ(*r.makeVoteOption(0).media, ForumV2Media::albumImage("asset-42"));
  auto& empty = row(1);
  empty.setImageVisiable(true);
  EXPECT_FALSE(empty.isValid());
}

TEST_F(ForumV2VoteViewTest, APictureHeldInMemoryIsSavedOnceUntilItChanges) {
  show();
  auto& r = row(0);
  r.setImageVisiable(true);
  // Without an address there is nothing to refer to the picture by, so reading the option has to
  // store it under a key.
  r.setImage(KWImageOrAsset::withImage(pollPicture(platform::ui::Color::black())));
  const auto first = r.makeVoteOption(0);
  ASSERT_TRUE(first.media && first.media->adhocKey());
  // `rfind` with position 0 can match only at the start, so this tests the prefix.
  EXPECT_EQ(first.media->adhocKey()->adhocImageStoreKey().rfind("forumV2Adhoc_", 0), 0u);
  // Reading the poll again (the editor does on every edit) keeps the key and stores nothing.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(*r.makeVoteOption(0).media, *first.media);
  // Four reads so far, the first and the three in the loop, and one stored image. A key made on
  // each read would have left four.
  EXPECT_EQ(images_.size(), 1u);
  // A new picture gets a key of its own.
  r.setImage(KWImageOrAsset::withImage(pollPicture(platform::ui::Color::whiteColor())));
  const auto second = r.makeVoteOption(0);
  ASSERT_TRUE(second.media && second.media->adhocKey());
  EXPECT_FALSE(*second.media == *first.media);
  // The count grows to 2 because replacing a row's picture does not remove the one stored before
  // it.
  EXPECT_EQ(images_.size(), 2u);
}

TEST_F(ForumV2VoteViewTest, StoredRemotePicturesComeBackOthersDoNot) {
  auto images = platform::webimage::WebImageManager::create(
      std::make_shared<platform::webimage::ImageCache>(tempDir() / "images"));
  platform::webimage::WebImageManager::setShared(images);
  const std::string url = "https://cdn.test/option.png";
  const auto picture = pollPicture(platform::ui::Color::rgb255(200, 40, 40));
  // Put in the cache under its address before the panel asks for it, so the row can get its
  // picture without a network.
  images->saveImageToCache(picture, *platform::URL::parse(url));
  auto& panel = show();
  // The ids 3, 8 and 9 are chosen to differ from the row positions, so that the renumbering
  // further down shows.
  panel.setVoteOptions({{"Red", 3, ForumV2Media::remoteImage(url)},
                        {"Album", 8, ForumV2Media::albumImage("asset-1")},
                        {"Saved", 9, ForumV2Media::adhocImage({platform::UUID::random()})}});
  panel.setOptionImageVisiable(true);
  // The picture arrives after the setters have returned, so the test lets the loop run until the
  // row has it.
  ASSERT_TRUE(runUntil([&] { return row(0).hasImage(); }));
  EXPECT_EQ(row(0).imageView().image(), picture);
  EXPECT_GE(recorder_->contents, 1);
  EXPECT_FALSE(row(1).hasImage());
  EXPECT_FALSE(row(2).hasImage());
  // Read back: the same address, ids numbered anew over the valid rows.
  const auto options = panel.voteOptions();
  // In picture form a row without a picture is not valid, so \"Album\" and \"Saved\" drop out in
  // spite of their texts, and the stored id 3 becomes 0.
  ASSERT_EQ(options.size(), 1u);
  EXPECT_EQ(options[0].optionID, 0u);
  EXPECT_EQ(*options[0].media, ForumV2Media::remoteImage(url));
}

TEST_F(ForumV2VoteViewTest, ANewPanelAndTheOptionsItSendsNumberedOverValidRows) {
  auto& panel = show();
  auto data = panel.voteData();
  EXPECT_TRUE(data.options.empty());
  EXPECT_FALSE(data.multipleChoice);
  // Three days: 3 x 86400 seconds.
  EXPECT_EQ(data.validPeriod, 259200);
  EXPECT_EQ(panel.optionsViews().size(), 2u);
  EXPECT_EQ(panel.optionsTypeLbl().text(), "Text options");

  ASSERT_TRUE(driver().tap(*panel.lastOption().btn()));
  ASSERT_EQ(panel.optionsViews().size(), 3u);
  // The middle row stays blank on purpose. Ids count the rows sent, not the rows shown, so B in
  // the third row gets 1, not 2.
  row(0).setContent("A");
  row(2).setContent("B");
  const auto options = panel.voteOptions();
  EXPECT_EQ(contents(options), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(options[0].optionID, 0u);
  EXPECT_EQ(options[1].optionID, 1u);
  // Picture options keep the texts; only rows with a picture are sent.
  ASSERT_TRUE(driver().tap(panel.switchOptionTypeBtn()));
  EXPECT_TRUE(panel.isOptionImageVisiable());
  EXPECT_EQ(panel.optionsTypeLbl().text(), "Picture options");
  EXPECT_EQ(row(0).content(), "A");
  // Two rows have texts, but none has a picture, and in this form the picture alone decides.
  EXPECT_TRUE(panel.voteOptions().empty());
  row(2).setImage(KWImageOrAsset::withAsset("asset-7"));
  EXPECT_EQ(contents(panel.voteOptions()), (std::vector<std::string>{"B"}));
  EXPECT_EQ(row(2).imageView().frame().size, (platform::ui::Size{40, 40}));
}

TEST_F(ForumV2VoteViewTest, TwoToSixRowsWithTheAddRowAndDeleteButtonsFollowingTheCount) {
  auto& panel = show();
  // With two rows a delete does nothing and the buttons look inactive.
  ASSERT_TRUE(driver().tap(row(0).btn()));
  EXPECT_EQ(panel.optionsViews().size(), 2u);
  EXPECT_FALSE(row(0).isDeleteEnabled());
  // Two rows and four adds reach the maximum of six. Each add makes the panel taller, so it is
  // fitted again every time.
  for (int i = 0; i < 4; ++i) {
    panel.addOption();
    fit();
  }
  EXPECT_EQ(panel.optionsViews().size(), 6u);
  EXPECT_TRUE(panel.lastOption().isHidden());
  // Hiding alone would leave a gap; the height of 0 takes the add row out of the panel's height as
  // well.
  EXPECT_EQ(panel.lastOption().preferredHeight(), 0);
  EXPECT_TRUE(row(5).isDeleteEnabled());
  panel.addOption();
  EXPECT_EQ(panel.optionsViews().size(), 6u);
  // A marked text shows that the tapped row itself went, and not merely the last one.
  row(3).setContent("gone");
  ASSERT_TRUE(driver().tap(row(3).btn()));
  EXPECT_EQ(panel.optionsViews().size(), 5u);
  EXPECT_FALSE(panel.lastOption().isHidden());
  EXPECT_EQ(panel.lastOption().preferredHeight(), 63);
  for (size_t i = 0; i < 5; ++i) EXPECT_NE(row(i).content(), "gone");
  while (panel.optionsViews().size() > 2) panel.deleteOptionWithSender(&row(0).btn());
  EXPECT_FALSE(row(1).isDeleteEnabled());
  // A button that is no row's changes nothing.
  platform::ui::Button stray;
  // Brings the count to three, where deleting is allowed. The stray button is therefore turned
  // down for belonging to no row, not because of the minimum of two.
  panel.addOption();
  panel.deleteOptionWithSender(&stray);
  EXPECT_EQ(panel.optionsViews().size(), 3u);
  // The number of rows changes nine times here: four adds, four deletes and one more add. This is
  // a lower bound, so further layout calls do not fail it.
  EXPECT_GE(recorder_->layouts, 8);
}

TEST_F(ForumV2VoteViewTest, SettingOptionsPadsToTwoAndShowsMoreThanSixWhole) {
  auto& panel = show();
  panel.setVoteOptions({});
  EXPECT_EQ(panel.optionsViews().size(), 2u);
  EXPECT_FALSE(panel.lastOption().isHidden());
  panel.setVoteOptions({{"Only", 5, std::nullopt}});
  ASSERT_EQ(panel.optionsViews().size(), 2u);
  EXPECT_EQ(row(0).content(), "Only");
  EXPECT_EQ(row(1).content(), "");
  // The padding row does not lift the panel above its minimum, so neither of the two can be
  // deleted.
  EXPECT_FALSE(row(0).isDeleteEnabled());
  std::vector<ForumV2VoteOption> seven;
  // Seven options from \"a\" with id 10 to \"g\" with id 16, one more than the add row would
  // allow.
  for (uint32_t i = 0; i < 7; ++i) seven.push_back({std::string(1, char('a' + i)), i + 10, std::nullopt});
  panel.setVoteOptions(seven);
  EXPECT_EQ(panel.optionsViews().size(), 7u);
  EXPECT_TRUE(panel.lastOption().isHidden());
  EXPECT_TRUE(row(6).isDeleteEnabled());
  const auto read = panel.voteOptions();
  ASSERT_EQ(read.size(), 7u);
  // Ids 10 to 16 come back as 0 to 6.
  EXPECT_EQ(read[6].optionID, 6u);
}

TEST_F(ForumV2VoteViewTest, DeadlinesSelectTheShortestThatIsNotShorterAndTapsStoreTheirPeriod) {
  auto& panel = show();
  const auto buttons = panel.deadlineButtons();
  EXPECT_TRUE(buttons[0]->isSelected());
  struct Case {
    int64_t seconds;
    size_t selected;
  };
  // Both sides of the limits: 259200 is exactly three days and still selects the first button,
  // while one second more needs the week. 1209600 is two weeks, and 1209601 goes on to the month.
  const Case cases[] = {{0, 0}, {259200, 0}, {259201, 1}, {604800, 1}, {1209600, 2}, {1209601, 3}};
  for (const auto& c : cases) {
    panel.setValidPeriod(c.seconds);
    // Selecting a button does not round the value; 259201 stays 259201 although the week is shown.
    EXPECT_EQ(panel.validPeriod(), c.seconds);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(buttons[i]->isSelected(), i == c.selected) << c.seconds;
  }
  // A tap on the chosen button keeps the stored period, even one between two buttons.
  ASSERT_TRUE(driver().tap(*buttons[3]));
  EXPECT_EQ(panel.validPeriod(), 1209601);
  // Moves the selection back to the first button, so that the next tap is a real change and stores
  // the month's own period, 30 x 86400 = 2592000.
  panel.setValidPeriod(0);
  ASSERT_TRUE(driver().tap(*buttons[3]));
  EXPECT_EQ(panel.validPeriod(), 2592000);
  ASSERT_TRUE(driver().tap(*buttons[3]));
  EXPECT_EQ(panel.validPeriod(), 2592000);
  ASSERT_TRUE(driver().tap(*buttons[1]));
  EXPECT_EQ(panel.voteData().validPeriod, 604800);
  EXPECT_FALSE(buttons[3]->isSelected());
  // Multiple choice follows its switch.
  ASSERT_TRUE(driver().tap(panel.multipleChoiceSwitch()));
  EXPECT_TRUE(panel.voteData().multipleChoice);
  EXPECT_TRUE(panel.multipleChoiceSwitch().isOn());
  panel.setMultipleChoiceEnabled(false);
  EXPECT_FALSE(panel.multipleChoiceSwitch().isOn());
}

TEST_F(ForumV2VoteViewTest, CategoryButtonsFollowTheIdAndAnUnknownIdKeepsTheSelection) {
  auto& panel = show();
  EXPECT_TRUE(panel.categoryBtns().empty());
  // Set before there are categories: the id is kept, and its button is selected once the list
  // arrives.
  panel.setCategoryID(5);
  panel.setCategories({{0, "stored name"}, {5, "Guides"}});
  // The category section has grown, and the taps below need the new buttons in place.
  fit();
  ASSERT_EQ(panel.categoryBtns().size(), 2u);
  // Id 0 has a fixed title; the name that came with it is not shown.
  EXPECT_EQ(panel.categoryBtns()[0]->currentTitle(), "No category");
  EXPECT_TRUE(panel.categoryBtns()[1]->isSelected());
  // No category has id 9. `categoryID()` reports it all the same, while the button of 5 stays
  // selected, so the id and the button shown can differ until the next tap.
  panel.setCategoryID(9);
  EXPECT_EQ(panel.categoryID(), 9u);
  EXPECT_TRUE(panel.categoryBtns()[1]->isSelected());
  ASSERT_TRUE(driver().tap(*panel.categoryBtns()[0]));
  EXPECT_EQ(panel.categoryID(), 0u);
  EXPECT_TRUE(panel.categoryBtns()[0]->isSelected());
  EXPECT_FALSE(panel.categoryBtns()[1]->isSelected());
  ASSERT_TRUE(driver().tap(*panel.categoryBtns()[1]));
  EXPECT_EQ(panel.categoryID(), 5u);
}

TEST_F(ForumV2VoteViewTest, SectionsStackAndChoiceRowsWrapByFortyTwoPerLine) {
  auto& panel = show();
  const double px = KWTheme::pixel(), S = 2 * px + 10;
  // Counts the lines by the distinct top edges of the buttons, which works because buttons on one
  // line share exactly the same top.
  const auto lines = [](const std::vector<std::shared_ptr<ForumV2VoteButton>>& buttons) {
    std::set<double> ys;
    for (const auto& b : buttons) ys.insert(b->frame().minY());
    return ys.size();
  };
  EXPECT_EQ(panel.topSeperator().frame(), (platform::ui::Rect{0, 0, 375, S}));
  // A header of 40, two rows of 63 and the add row of 63 make 229; the second row then starts at
  // 40 + 63 = 103.
  EXPECT_EQ(panel.optionsView().frame(), (platform::ui::Rect{0, S, 375, 40 + 2 * 63 + 63}));
  EXPECT_EQ(row(1).frame(), (platform::ui::Rect{0, 103, 375, 63}));
  EXPECT_EQ(panel.multipleChoiceView().frame().minY(), panel.midSeperator().frame().maxY());
  EXPECT_EQ(panel.multipleChoiceSwitch().frame(), (platform::ui::Rect{375 - 12 - 51, 12, 51, 31}));
  EXPECT_EQ(panel.mcDdlSeparator().frame(),
            (platform::ui::Rect{12, panel.multipleChoiceView().frame().maxY(), 351, px}));
  // Text rows: the field from the delete button to 12 before the edge.
  EXPECT_EQ(row(0).textField().frame(), (platform::ui::Rect{39, 22.5, 375 - 27 - 24, 20}));
  EXPECT_EQ(row(0).separator().frame().maxX(), 375 - 12);

  // Many categories wrap; each further line adds 42.
  std::vector<ForumV2CategoryItem> many;
  for (uint32_t i = 0; i < 9; ++i) many.push_back({i + 1, "Category " + std::to_string(i + 1)});
  panel.setCategories(many);
  fit();
  const size_t n = lines(panel.categoryBtns());
  // Without a wrap the next check would say no more than that one line is 54 high.
  ASSERT_GT(n, 1u);
  // Three lines, for example, would be 54 + 2 x 42 = 138.
  EXPECT_EQ(panel.categoryView().frame().height(), 54 + 42.0 * double(n - 1));
  const size_t deadlineLines = lines(panel.deadlineButtons());
  EXPECT_EQ(panel.deadlineView().frame().height(), 54 + 42.0 * double(deadlineLines - 1));
  // The height the editor gives the panel adds up its sections (inner hairlines aside).
  const double expected = S + px + 40 + 2 * 63 + 63 + S + 54 + panel.deadlineView().frame().height() +
                          panel.categoryView().frame().height();
  EXPECT_DOUBLE_EQ(panel.preferredHeight(), expected);

  // A narrower panel wraps further, also without its options section.
  panel.hideOptions();
  fit(240);
  EXPECT_GT(lines(panel.deadlineButtons()), deadlineLines);
  EXPECT_EQ(panel.deadlineView().frame().height(), 54 + 42.0 * double(lines(panel.deadlineButtons()) - 1));
  // With the options gone, multiple choice moves up to just below the top separator.
  EXPECT_EQ(panel.multipleChoiceView().frame().minY(), S);
  EXPECT_DOUBLE_EQ(panel.preferredHeight(),
                   S + 54 + panel.deadlineView().frame().height() + panel.categoryView().frame().height());
  // Wide enough for one line, the gap between buttons grows to share the room, and never shrinks back.
  fit(1000);
  EXPECT_EQ(lines(panel.deadlineButtons()), 1u);
  const double wideGap = panel.btnLRPadding();
  EXPECT_GT(wideGap, 10);
  // The last button ends 15 + 6 before the edge, at 979. The gap is a computed share of the free
  // room, hence a tolerance and not an exact comparison.
  EXPECT_NEAR(panel.deadlineButtons()[3]->frame().maxX(), 1000 - 15 - 6, 1e-9);
  fit(375);
  // The gap depends on widths the panel had earlier, so the checks at 375 and 240 have to come
  // before the one at 1000.
  EXPECT_EQ(panel.btnLRPadding(), wideGap);
}

TEST_F(ForumV2VoteViewTest, APictureComesFromThePickerThroughTheImageEditor) {
  auto& panel = show();
  panel.setOptionImageVisiable(true);
  fit();
  // Switching the form may already have been reported, so the chain is measured from here.
  const int contentsBefore = recorder_->contents;
  // Nothing picked: the row keeps no picture and the editor is not opened.
  ASSERT_TRUE(driver().tap(row(0).imageView()));
  ASSERT_EQ(pickerOpts_.size(), 1u);
  EXPECT_EQ(pickerOpts_[0].limit, 1);
  EXPECT_EQ(pickerOpts_[0].resourceType, 0u);
  // An empty answer ends this pick; the next attempt starts with a new tap.
  picked_.sendNext({});
  EXPECT_TRUE(edited_.empty());
  EXPECT_FALSE(row(0).hasImage());

  const auto original = pollPicture(platform::ui::Color::black());
  const auto result = pollPicture(platform::ui::Color::rgb255(30, 120, 220));
  ASSERT_TRUE(driver().tap(row(0).imageView()));
  picked_.sendNext({KWImageOrAsset::withImage(original)});
  ASSERT_EQ(edited_.size(), 1u);
  EXPECT_EQ(edited_[0], original);
  editorAnswer_.sendNext(result);
  ASSERT_TRUE(row(0).hasImage());
  EXPECT_EQ(row(0).imageView().image(), result);
  // The whole chain reports one change, when the edited picture lands on the row; the original
  // that was picked is not reported.
  EXPECT_EQ(recorder_->contents, contentsBefore + 1);
  ASSERT_TRUE(row(0).makeVoteOption(0).media);
  EXPECT_TRUE(row(0).makeVoteOption(0).media->adhocKey());

  // The editor giving nothing back keeps the picture.
  ASSERT_TRUE(driver().tap(row(0).imageView()));
  picked_.sendNext({KWImageOrAsset::withImage(original)});
  editorAnswer_.sendNext(nullptr);
  // A null answer from the image editor is ignored, so cancelling does not clear a picture the row
  // already had.
  EXPECT_EQ(row(0).imageView().image(), result);
  // A row deleted while its picture is being picked is left alone.
  panel.addOption();
  ASSERT_TRUE(driver().tap(row(2).imageView()));
  // Weak, so that the test itself does not keep the deleted row alive.
  std::weak_ptr<ForumV2VoteOptionView> gone = panel.optionsViews().back();
  panel.deleteOptionWithSender(&row(2).btn());
  picked_.sendNext({KWImageOrAsset::withImage(original)});
  editorAnswer_.sendNext(result);
  EXPECT_EQ(panel.optionsViews().size(), 2u);
  // The panel holds on to the last row it deleted, so the row may still exist here; if it does,
  // the late answers must not have reached it.
  if (auto kept = gone.lock()) EXPECT_FALSE(kept->hasImage());
}

TEST_F(ForumV2VoteViewTest, GalleryPicturesOfThePanel) {
  GalleryFonts fonts;
  for (auto theme : {KWThemeType(1), KWThemeType(0)}) {
    // Set before the panel is created, so the panel takes this theme from the start; each round
    // builds a panel of its own.
    ui_->themes->setCurrentThemeType(theme);
    auto& panel = show();
    panel.setCategories({{0, ""}, {3, "Guides"}, {4, "Events"}, {5, "Fan art"}});
    panel.setCategoryID(3);
    panel.addOption();
    row(0).setContent("Morning matches");
    row(1).setContent("Evening matches");
    fit();
    auto board = galleryBoard(panel.frame().height());
    // Moves the panel from the window to the board, which was given its height from the fitted
    // panel.
    board->addSubview(panel_);
    writeGalleryPicture(*board, "forumv2_poll_text");
    panel.setOptionImageVisiable(true);
    // One row gets a picture and the others stay empty, so both looks appear side by side.
    row(0).setImage(KWImageOrAsset::withImage(galleryPhoto(80, 80, 1)));
    panel.setValidPeriod(1209600);
    panel.setMultipleChoiceEnabled(true);
    fit();
    writeGalleryPicture(*board, "forumv2_poll_pictures");
  }
}

}  // namespace
}  // namespace tolvan::testing
