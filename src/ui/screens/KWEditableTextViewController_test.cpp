// The editable text screen: limits in UTF-8 bytes, modes, saving rules and
// the box height; and the avatar view: kinds, borders, placeholder,
// dropped completions and the group mosaic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/ui/AlertController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LookCache.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/screens/KWEditableTextViewController.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

// Base for both groups of tests here. It puts the screen under test into a navigation controller
// in the test window, so that its view is loaded and its bar buttons can be looked at.
class EditScreensTest : public testing::UIWindowTest {
 protected:
  void SetUp() override { UIWindowTest::SetUp(); }
  // AvatarTest installs a shared image manager in its SetUp and relies on this to take it away
  // again, so it does not reach the next test.
  void TearDown() override {
    platform::webimage::WebImageManager::setShared(nullptr);
    UIWindowTest::TearDown();
  }
  // Moves time on by 10 steps of 100 ms, one second in all. Running until idle after each step
  // lets work queued by one step finish before the next one starts.
  void settle() {
    for (int i = 0; i < 10; ++i) {
      advance(std::chrono::milliseconds(100));
      runUntilIdle();
    }
  }
  // setUp runs before the screen enters the window, because viewDidLoad reads the text, the limit
  // and the mode once. Settings made on the returned screen come too late for that.
  std::shared_ptr<KWEditableTextViewController> open(
      const std::function<void(KWEditableTextViewController&)>& setUp) {
    auto vc = KWEditableTextViewController::create();
    setUp(*vc);
    window->setRootViewController(KWNavigationViewController::create(vc));
    settle();
    return vc;
  }
};

// The limit of 31 falls just after the first of the emoji's four bytes. Cutting there would leave
// a broken character, so the cut goes back to 30.
TEST_F(EditScreensTest, LongValueIsCutOnWholeCharactersAndOpensInEditMode) {
  // 30 bytes, then a 4-byte emoji at bytes 30–33, then more: 40 bytes.
  const std::string value = std::string(30, 'a') + "\xF0\x9F\x98\x80" + "bbbbbb";
  auto vc = open([&](KWEditableTextViewController& c) {
    c.setText(value);
    c.setCharLimit(31);
  });
  EXPECT_TRUE(vc->isEditable());
  EXPECT_EQ(vc->text(), std::string(30, 'a'));  // the emoji does not fit whole
  EXPECT_EQ(vc->editableTextView()->text(), std::string(30, 'a'));

  // The same 40 bytes over the same limit, but viewDidLoad cuts only when editing is allowed, and
  // neither a button nor a tap may open edit mode.
  auto readOnly = open([&](KWEditableTextViewController& c) {
    c.setText(value);
    c.setCharLimit(31);
    c.setAllowEdit(false);
  });
  EXPECT_FALSE(readOnly->isEditable());
  EXPECT_EQ(readOnly->text(), value);  // shown whole
  EXPECT_EQ(readOnly->navigationItem().rightBarButtonItem(), nullptr);
  readOnly->didTapTextView();
  EXPECT_FALSE(readOnly->isEditable());

  // With nothing set, the limit of 0 turns into 200. The width of 355 is a view 375 wide less 10
  // at both sides, and 104 is the height for a screen higher than 480.
  auto defaults = open([](KWEditableTextViewController&) {});
  EXPECT_EQ(defaults->charLimit(), 200u);
  EXPECT_EQ(defaults->editableTextView()->frame(), (Rect{10, 10, 355, 104}));
}

// Saves "Sam" three times, with the invalidate flag set for the second save alone, and then a
// changed value.
TEST_F(EditScreensTest, SavingReportsOnlyChangesUnlessInvalidated) {
  std::vector<std::string> reported;
  auto vc = open([&](KWEditableTextViewController& c) {
    c.setText("Sam");
    c.setStartInEditMode(true);
    c.setEditedCallback([&](const std::string& t) { reported.push_back(t); });
  });
  ASSERT_TRUE(vc->isEditable());
  // The draft equals text_, so this closes edit mode without calling back.
  vc->didTapSaveButton();
  EXPECT_FALSE(vc->isEditable());
  EXPECT_TRUE(reported.empty());
  // Set before the save, the flag lets an equal value through to the callback once;
  // didTapSaveButton then clears it.
  vc->invalidateCurrentInputOnce();
  vc->setToEditable();
  vc->didTapSaveButton();
  EXPECT_EQ(reported, std::vector<std::string>{"Sam"});
  vc->setToEditable();
  vc->didTapSaveButton();
  EXPECT_EQ(reported.size(), 1u);  // the flag was cleared

  vc->setToEditable();
  // This changes the draft in the box alone. The screen's text() stays "Sam" until the save
  // accepts the new value.
  vc->editableTextView()->setText("Samuel");
  vc->didTapSaveButton();
  EXPECT_EQ(reported.back(), "Samuel");
  EXPECT_EQ(vc->text(), "Samuel");
}

// Follows a draft through both refusals: first the empty check, then the caller's check. Neither
// may close edit mode.
TEST_F(EditScreensTest, EmptyAndRefusedValuesShowTheErrorAlert) {
  int verified = 0;
  auto vc = open([&](KWEditableTextViewController& c) {
    c.setText("name");
    c.setStartInEditMode(true);
    c.setAllowEmptyInput(false);
    c.setShouldTrimWhitespace(true);
    // Counts its calls, so the test can tell a draft that was refused before the check from one
    // the check itself refused.
    c.setVerifyEditedTextBlock([&](const std::string& t) {
      ++verified;
      return t != "bad";
    });
  });
  // Three spaces trim to an empty string because trimming is on, so the button goes off and the
  // save is refused.
  vc->editableTextView()->setText("   ");
  // Called directly, so the result does not depend on whether setting the text from code tells the
  // delegate.
  vc->enableSaveButton();
  EXPECT_FALSE(vc->navigationItem().rightBarButtonItem()->isEnabled());
  vc->didTapSaveButton();
  settle();
  // The pointer is borrowed from the presented controller, so it is fetched again after the first
  // alert has been dismissed.
  auto* alert = dynamic_cast<platform::ui::AlertController*>(vc->presentedViewController().get());
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), language().localizedPhrase("ky_edit_error_empty_input"));
  EXPECT_TRUE(vc->isEditable());
  // The empty check returns before the caller's check is reached.
  EXPECT_EQ(verified, 0);
  EXPECT_EQ(vc->editableTextView()->text(), "");  // the trimmed value stays in the box
  // The first alert has to be gone before the next save, or presentedViewController() could still
  // give the old one.
  alert->dismissViewController(false);
  settle();

  // The check compares with "bad" without spaces, so it refuses this draft only because the value
  // is trimmed before it is passed on.
  vc->editableTextView()->setText(" bad ");
  vc->didTapSaveButton();
  settle();
  alert = dynamic_cast<platform::ui::AlertController*>(vc->presentedViewController().get());
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), language().localizedPhrase("ky_invalid_input"));
  EXPECT_EQ(verified, 1);
  EXPECT_TRUE(vc->isEditable());
}

// Covers the return key as a second way to save, and the height at the very edge of the small
// screen size.
TEST_F(EditScreensTest, ReturnSavesASingleLineBoxAndSmallScreensGetALowBox) {
  std::vector<std::string> reported;
  auto vc = open([&](KWEditableTextViewController& c) {
    c.setStartInEditMode(true);
    c.setMultilineEnabled(false);
    c.setEditedCallback([&](const std::string& t) { reported.push_back(t); });
  });
  vc->editableTextView()->setText("tag");
  auto& box = *vc->editableTextView();
  // False means the newline is not put into the text. The box reports the return key to its
  // delegate instead, which runs didTapSaveButton; the value was empty before, so "tag" counts as
  // a change.
  EXPECT_FALSE(box.shouldChangeTextInRange(box.textView(), {}, "\n"));
  EXPECT_EQ(reported, std::vector<std::string>{"tag"});

  // A height of exactly 480 is not above 480, so it still gets the low box of 60.
  platform::ui::Screen::main().setMetrics({{320, 480}, 2, {20, 0, 0, 0}, 20});
  EXPECT_EQ(KWEditableTextViewController::textViewHeight(), 60);
}

// A user with fixed answers. Leaving out the avatar makes the view fall back to initials, and
// leaving out the name as well makes it fall back to the default picture.
class Person : public KWAvatarViewUser {
 public:
  Person(uint64_t id, std::optional<std::string> avatar, std::optional<std::string> name = std::nullopt)
      : id_(id), avatar_(std::move(avatar)), name_(std::move(name)) {}
  std::optional<std::string> avatar_avatarId() const override { return avatar_; }
  uint64_t avatar_userId() const override { return id_; }
  std::optional<std::string> avatar_displayName() const override { return name_; }

 private:
  uint64_t id_;
  std::optional<std::string> avatar_;
  std::optional<std::string> name_;
};

// A discussion whose owner and members are given apart, so a test can see where the owner ends up
// in the mosaic. The id is the same for every group.
class Group : public KWAvatarViewDiscussion {
 public:
  Group(uint64_t owner, std::vector<uint64_t> members) : owner_(owner), members_(std::move(members)) {}
  uint64_t discussionId() const override { return 9; }
  uint64_t ownerID() const override { return owner_; }
  std::vector<uint64_t> memberIDArr() const override { return members_; }

 private:
  uint64_t owner_;
  std::vector<uint64_t> members_;
};

// One flat grey, 10 by 10 pixels at scale 1, so reading the pixel in the middle tells which
// picture a view shows.
std::shared_ptr<platform::ui::Image> picture(int shade) {
  platform::ui::ImageContext context({10, 10}, 1);
  context.fill(platform::ui::Color::rgb255(shade, shade, shade), Rect(0, 0, 10, 10));
  return context.image();
}

// Gives avatar views a world of their own: an image manager, a table of known users and a stream
// of user changes, all under the test's control.
class AvatarTest : public EditScreensTest {
 protected:
  void SetUp() override {
    EditScreensTest::SetUp();
    // The manager is kept in the fixture for the services and checks, and also set as the shared
    // one.
    images = platform::webimage::WebImageManager::create(std::make_shared<platform::webimage::ImageCache>());
    platform::webimage::WebImageManager::setShared(images);
    // Thumbnails at an address nobody answers, pictures through the test's
    // image manager, the known users, their changes as the test sends them,
    // profile taps recorded.
    struct Services : KWAvatarViewServices {
      // Not owned. The services are held by the window, while the fixture they point to holds the
      // data, so they must not be used after the fixture is gone.
      AvatarTest* test = nullptr;
      // Has to build the same address as cache() below; otherwise a stored picture would not be
      // found and a load would start.
      std::optional<platform::URL> thumbnailURLForAvatarId(const std::string& id) const override {
        return platform::URL::parse("https://127.0.0.1:1/" + id + "_thumb");
      }
      void loadImage(const platform::URL& url,
                     std::function<void(std::shared_ptr<platform::ui::Image>)> done) const override {
        // The manager reports more than the view asks for; the wrapper passes on the image and
        // drops the rest.
        test->images->loadImage(url, platform::webimage::WebImageRetryFailed,
                                [done](const std::shared_ptr<platform::ui::Image>& image, const auto&, auto,
                                       const auto&) { done(image); });
      }
      void updateBasicInfoForUserIDs(const std::vector<uint64_t>&) const override {}
      std::map<uint64_t, std::shared_ptr<KWAvatarViewUser>> userVMsForUserIDs(
          const std::vector<uint64_t>& ids) const override {
        // Unknown ids are left out of the map instead of being given a null user, which is how a
        // member that is not stored looks to the view.
        std::map<uint64_t, std::shared_ptr<KWAvatarViewUser>> out;
        for (auto id : ids)
          if (test->known.count(id)) out[id] = test->known[id];
        return out;
      }
      platform::Subscription observeUserChanges(
          std::function<void(const KWAvatarUserChanges&)> f) const override {
        // Nothing arrives here until a test sends a change through userChanges, so late members
        // turn up at a chosen moment.
        return test->userChanges.signal().subscribeNext(std::move(f));
      }
      void navigateToUserProfile(uint64_t id) const override { test->profiles.push_back(id); }
      void openDiscussionChat(const KWAvatarViewDiscussion&) const override {}
      void openSystemChat() const override {}
      void openClanChat(const KWAvatarViewClan&) const override {}
    };
    auto services = std::make_shared<Services>();
    services->test = this;
    // The views find their services through the window they are in.
    window->setAttachment<KWAvatarViewServices>(services);
  }
  // An avatar view in the test's window.
  std::shared_ptr<KWAvatarView> makeAvatar() {
    // The size of 40 by 40 is behind the numbers checked later, such as the corner radius of 20
    // and the mosaic frames.
    auto view = KWAvatarView::create({0, 0, 40, 40});
    window->addSubview(view);
    return view;
  }
  // Stores a grey picture under the thumbnail address of this avatar id. Call it before the avatar
  // is set, so that the load ends with the stored picture.
  void cache(const std::string& avatarId, int shade) {
    images->saveImageToCache(picture(shade),
                             *platform::URL::parse("https://127.0.0.1:1/" + avatarId + "_thumb"));
  }
  std::shared_ptr<platform::webimage::WebImageManager> images;
  // The users the services can answer for. An id missing here is a member that is not stored yet.
  std::map<uint64_t, std::shared_ptr<KWAvatarViewUser>> known;
  rx::Subject<KWAvatarUserChanges> userChanges;
  std::vector<uint64_t> profiles;
};

// A user without a picture shows the initials of its name on a colour of
// its own; one with a picture shows the picture.
TEST_F(AvatarTest, AUserWithoutAPictureShowsInitials) {
  // The names expect the first letter of the first and of the last word, in capitals: "de la" is
  // passed over in the third, extra spaces do not count, and a name without letters gives an empty
  // string.
  for (const auto& [name, initials] :
       std::vector<std::pair<std::string, std::string>>{{"Bastian Berg", "BB"},
                                                        {"aino", "A"},
                                                        {"  Émile   de la Tour ", "ÉT"},
                                                        {"-- !", ""},
                                                        {"陈 小明", "陈小"}})
    EXPECT_EQ(kwAvatarInitials(name), initials) << name;
  auto view = makeAvatar();
  view->setUser(std::make_shared<Person>(10003, std::nullopt, "Bastian"));
  view->layoutIfNeeded();
  EXPECT_FALSE(view->singleAvatar()->image());
  // The label is the first subview of the image view. The pointer is used again after later
  // setUser calls, so the view is expected to keep this label and hide it, not make a new one.
  auto* label = dynamic_cast<platform::ui::Label*>(view->singleAvatar()->subviews().at(0).get());
  ASSERT_TRUE(label);
  EXPECT_FALSE(label->isHidden());
  EXPECT_EQ(label->text(), "B");
  EXPECT_EQ(label->frame(), (platform::ui::Rect{0, 0, 40, 40}));
  const auto colour = view->singleAvatar()->backgroundColor();
  // The same user keeps its colour; a picture replaces the initials.
  view->setUser(std::make_shared<Person>(10003, std::nullopt, "Bastian"));
  EXPECT_EQ(view->singleAvatar()->backgroundColor(), colour);
  // Stored before the user is set, so the load can end within settle() without a server.
  cache("c", 90);
  view->setUser(std::make_shared<Person>(3, "c", "Chidi"));
  settle();
  EXPECT_TRUE(label->isHidden());
  ASSERT_TRUE(view->singleAvatar()->image());
  // The grey of 90 shows that this is the stored picture and not the default one.
  EXPECT_EQ(view->singleAvatar()->image()->colorAt(5, 5), platform::ui::Color::rgb255(90, 90, 90));
  // No name: the theme's default picture.
  view->setUser(std::make_shared<Person>(4, std::nullopt));
  EXPECT_EQ(view->singleAvatar()->image(), currentAppTheme()->avatar()->iconDefault());
}

// Uses one view for several users in a row, as a list does, and checks that what belonged to an
// earlier user does not stay or come back.
TEST_F(AvatarTest, UserAvatarPlaceholderAndReuse) {
  auto view = makeAvatar();
  view->setUser(std::make_shared<Person>(7, std::nullopt));
  // Checked without settle(): with neither a picture nor a name the default has to be there at
  // once.
  EXPECT_EQ(view->singleAvatar()->image(), currentAppTheme()->avatar()->iconDefault());
  EXPECT_FALSE(images->isRunning());  // nothing to load

  cache("b", 200);
  // The address for "a" does not answer, so its load may end after the view has moved on to the
  // next user. That late result must not touch the picture of "b".
  view->setUser(std::make_shared<Person>(1, "a"));  // not cached: a load starts
  view->setUser(std::make_shared<Person>(2, "b"));  // reused for another user at once
  settle();
  EXPECT_EQ(view->singleAvatar()->image()->colorAt(5, 5), platform::ui::Color::rgb255(200, 200, 200));
  // The load of "a" has to be over before the next step, or the check that a file address starts
  // no load would see this one still running.
  ASSERT_TRUE(runUntil([&] { return !images->isRunning(); }));

  view->setAvatarURL(platform::URL::parse("file:///etc/passwd"));
  EXPECT_EQ(view->singleAvatar()->image(), currentAppTheme()->avatar()->iconDefault());
  EXPECT_FALSE(images->isRunning());  // only web addresses are loaded

  // Setting an address took the place of user 2, so a tap must not open the profile of the user
  // shown before.
  view->didTapAvatar();
  EXPECT_TRUE(profiles.empty());  // a URL avatar opens nothing
  view->setUser(std::make_shared<Person>(42, std::nullopt));
  view->didTapAvatar();
  EXPECT_EQ(profiles, std::vector<uint64_t>{42});
  // Turning profile navigation off also stops the view from taking touches.
  view->setShouldNavigateToProfile(false);
  EXPECT_FALSE(view->isUserInteractionEnabled());
}

// Checks the look of the picture after one layout pass, then that it follows a change of border,
// theme and kind.
TEST_F(AvatarTest, BordersOpacityAndKinds) {
  auto view = makeAvatar();
  view->setType(KWAvatarView::Guest);
  view->setShowBorder(true);
  view->setSingleBorderWidth(2);
  view->setSingleBorderColor(platform::ui::Color::red());
  view->setShouldOpaque(true);
  view->layoutIfNeeded();
  EXPECT_EQ(view->singleAvatar()->image(), currentAppTheme()->avatar()->iconGuest());
  // Half of the 40 point side, which makes the square a circle.
  EXPECT_EQ(view->singleAvatar()->layer()->cornerRadius(), 20);
  EXPECT_EQ(view->singleAvatar()->layer()->borderWidth(), 2);
  EXPECT_EQ(view->layer()->opacity(), 0.5);
  // The width of 2 set above is still stored; switching the border off has to win over it.
  view->setShowBorder(false);
  view->layoutIfNeeded();
  EXPECT_EQ(view->singleAvatar()->layer()->borderWidth(), 0);

  // The kind is not set again after the switch, so the view has to take up the new theme's picture
  // by itself.
  themes().setCurrentThemeType(0);
  EXPECT_EQ(view->singleAvatar()->image(), currentAppTheme()->avatar()->iconGuest());
  view->setType(KWAvatarView::None);
  EXPECT_TRUE(view->singleAvatar()->isHidden());
}

// Goes from a group of two to one of six in the same view, then lets a missing member arrive.
TEST_F(AvatarTest, GroupMosaicShowsOwnerFirstAndFillsLateMembers) {
  for (uint64_t id : {1, 2}) known[id] = std::make_shared<Person>(id, "m" + std::to_string(id));
  cache("m1", 10);
  cache("m2", 20);
  auto view = makeAvatar();
  // The owner is 2 and the other member 1, so sorting by id would give the wrong order; the owner
  // comes first.
  view->setDiscussion(std::make_shared<Group>(2, std::vector<uint64_t>{1}));
  settle();
  EXPECT_EQ(view->groupAvatarIDArr(), (std::vector<uint64_t>{2, 1}));
  const auto& cells = view->imgGroupArr();
  // The mosaic keeps four cells whatever the size of the group and hides those it does not need.
  ASSERT_EQ(cells.size(), 4u);
  const auto unknown = currentAppTheme()->avatar()->iconDefault();
  for (size_t i : {0, 1}) {
    EXPECT_FALSE(cells[i]->isHidden());
    EXPECT_NE(cells[i]->image(), nullptr);
    EXPECT_NE(cells[i]->image(), unknown);  // the members' own pictures
  }
  EXPECT_TRUE(cells[2]->isHidden());  // two members: the rest of the mosaic is bare
  EXPECT_TRUE(cells[3]->isHidden());
  view->layoutIfNeeded();
  // Two cells of 17 with gaps of 2 fill the side: 2 + 17 + 2 + 17 + 2 = 40. The second cell
  // therefore starts at 2 + 17 + 2 = 21.
  EXPECT_EQ(cells[1]->frame(), (Rect{21, 2, 17, 17}));

  // The owner and five members make six ids, and the mosaic takes the first four: 1, 2, 3 and 4.
  view->setDiscussion(std::make_shared<Group>(1, std::vector<uint64_t>{2, 3, 4, 5, 6}));
  EXPECT_EQ(view->groupAvatarIDArr(), (std::vector<uint64_t>{1, 2, 3, 4}));
  settle();
  EXPECT_FALSE(cells[3]->isHidden());
  EXPECT_EQ(cells[2]->image(), unknown);  // member 3 is not stored yet
  cache("m3", 30);
  KWAvatarUserChanges changes;
  // Member 3 is not added to known, so the view has to take the user from the change itself.
  changes.inserted[3] = std::make_shared<Person>(3, "m3");
  userChanges.sendNext(changes);
  settle();
  EXPECT_NE(cells[2]->image(), nullptr);
  EXPECT_NE(cells[2]->image(), unknown);
}

// Gives the largest gap in one colour channel over all pixels, from 0 to 255. Pictures of
// different size give 256, more than a real gap can be, so they cannot pass as alike.
int avatarLargestDifference(const platform::ui::Image& a, const platform::ui::Image& b) {
  if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) return 256;
  int most = 0;
  for (int y = 0; y < a.pixelHeight(); ++y) {
    for (int x = 0; x < a.pixelWidth(); ++x) {
      const auto p = a.pixelAt(x, y), q = b.pixelAt(x, y);
      most = std::max(
          {most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
    }
  }
  return most;
}

// A list's initials avatars are drawn once per look and copied after that:
// each look (initials, colour, ring) keeps its own picture, and the copy
// matches the same circle and label drawn directly.
TEST_F(AvatarTest, InitialsLooksAreDrawnOncePerLookAndCopiedAlike) {
  // Entries left by earlier drawing on this thread would spoil the count checked at the end.
  platform::ui::LookCache::forThisThread().clear();
  // Builds the same circle and label from plain views and draws them. It reads frames, colours and
  // border from the avatar as it is now, so the avatar has to be laid out first.
  auto direct = [](const KWAvatarView& avatar) {
    const auto& single = *avatar.singleAvatar();
    auto plain = std::make_shared<platform::ui::ImageView>();
    plain->setFrame(single.frame());
    plain->setBackgroundColor(single.backgroundColor());
    plain->setClipsToBounds(true);
    plain->layer()->setCornerRadius(single.layer()->cornerRadius());
    plain->layer()->setBorderWidth(single.layer()->borderWidth());
    plain->layer()->setBorderColor(single.layer()->borderColor());
    const auto& initials = dynamic_cast<const platform::ui::Label&>(*single.subviews().at(0));
    auto text = std::make_shared<platform::ui::Label>(initials.frame());
    text->setFont(initials.font());
    text->setTextColor(initials.textColor());
    text->setTextAlignment(initials.textAlignment());
    text->setText(initials.text());
    plain->addSubview(text);
    return platform::ui::ViewRenderer::render(*plain, 2);
  };
  struct Look {
    uint64_t id;
    std::string name;
    bool ring;
  };
  // (The ring first: its colour stays on the layer after it, at no width.)
  const std::vector<Look> looks = {{10003, "Bastian", true},
                                   {10003, "Bastian", false},
                                   {10004, "Bastian", false},  // another colour
                                   {10003, "Chidi Okafor", false}};
  // A single view goes through all looks, so a picture left over from the look before would show
  // up as a difference.
  auto view = makeAvatar();
  std::vector<std::shared_ptr<platform::ui::Image>> firsts;
  for (int pass = 0; pass < 2; ++pass) {  // the second pass copies every picture
    for (size_t i = 0; i < looks.size(); ++i) {
      view->setShowBorder(looks[i].ring);
      view->setSingleBorderWidth(looks[i].ring ? 2 : 0);
      // Set for looks without a ring as well, so the first two looks differ in the ring's width
      // and not in its colour.
      view->setSingleBorderColor(platform::ui::Color::rgb255(255, 204, 0));
      // A new object each time, with the same id and name in both passes: the copy has to be found
      // by the look, not by the user object.
      view->setUser(std::make_shared<Person>(looks[i].id, std::nullopt, looks[i].name));
      view->layoutIfNeeded();
      auto drawn = platform::ui::ViewRenderer::render(*view->singleAvatar(), 2);
      // A gap of 1 in a channel is let through as rounding; more would mean that the copy differs
      // from the direct drawing.
      EXPECT_LE(avatarLargestDifference(*drawn, *direct(*view)), 1) << looks[i].name << ", pass " << pass;
      if (pass == 0) firsts.push_back(drawn);
    }
  }
  // Four looks drawn twice leave four entries: the second pass adds none, and neither do the
  // direct drawings.
  EXPECT_EQ(platform::ui::LookCache::forThisThread().entries(), looks.size());
  // Compares the six pairs of the four looks. Two alike would mean that one look was given
  // another's picture.
  for (size_t i = 0; i < firsts.size(); ++i) {
    for (size_t j = i + 1; j < firsts.size(); ++j)
      EXPECT_GT(avatarLargestDifference(*firsts[i], *firsts[j]), 1) << i << " and " << j;
  }
  // A picture is drawn as it is, never from a look.
  cache("c", 90);
  view->setUser(std::make_shared<Person>(3, "c", "Chidi"));
  settle();
  (void)platform::ui::ViewRenderer::render(*view->singleAvatar(), 2);
  EXPECT_EQ(platform::ui::LookCache::forThisThread().entries(), looks.size());
}

// A member without a picture shows its initial on its own colour, as on its
// own; a cell of no member stays dark, also when the view is reused.
TEST_F(AvatarTest, GroupMosaicCellsOfMembersWithoutPicturesShowAnInitial) {
  // Users 1 and 2 have a name alone, user 3 has a picture too, and user 9 is left out, so the four
  // cells cover the three cases.
  known[1] = std::make_shared<Person>(1, std::nullopt, "Aino");
  known[2] = std::make_shared<Person>(2, std::nullopt, "Émile Berg");
  known[3] = std::make_shared<Person>(3, "m3", "Chidi");
  cache("m3", 30);
  // Shows user 2 alone, to compare its colour with that of its cell in the mosaic.
  auto single = makeAvatar();
  single->setUser(known[2]);
  auto view = makeAvatar();
  // The owner goes first, so cells 0 to 3 stand for users 1, 2, 3 and 9.
  view->setDiscussion(std::make_shared<Group>(1, std::vector<uint64_t>{2, 3, 9}));
  settle();
  const auto& cells = view->imgGroupArr();
  // A hidden label may still hold the text of an earlier user, so it counts as no initial.
  auto initialOf = [&](size_t i) {
    auto* label = dynamic_cast<platform::ui::Label*>(cells[i]->subviews().at(0).get());
    return label && !label->isHidden() ? label->text() : std::string();
  };
  EXPECT_EQ(initialOf(0), "A");
  EXPECT_EQ(initialOf(1), "É");
  EXPECT_EQ(cells[1]->backgroundColor(), single->singleAvatar()->backgroundColor());
  EXPECT_EQ(initialOf(2), "");  // a picture
  EXPECT_NE(cells[2]->image(), nullptr);
  EXPECT_EQ(initialOf(3), "");  // member 9 is not stored: the default picture
  EXPECT_EQ(cells[3]->image(), currentAppTheme()->avatar()->iconDefault());
  // The same view now shows one member with a picture. Cell 0 has to lose its "A" and cell 1 its
  // "É", although nothing new is put into cell 1.
  view->setDiscussion(std::make_shared<Group>(3, std::vector<uint64_t>{}));
  settle();
  EXPECT_EQ(initialOf(0), "");
  EXPECT_EQ(initialOf(1), "");
  EXPECT_TRUE(cells[1]->isHidden());
}

}  // namespace
}  // namespace tolvan
