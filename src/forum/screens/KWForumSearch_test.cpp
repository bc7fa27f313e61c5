// The forum search screen with its tag chips, and the thread bottom bar:
// the chip's size and taps, the tag rows' numbers, the search states
// against the devserver (text, tag, clearing, a tag list refresh that keeps
// or drops the selection, the loading view), that only the current
// search's threads show, the bar's layout, counts and like; pictures.
#include <cmath>

#include <gtest/gtest.h>

#include "devserver/Faults.h"
#include "forum/KWForumManager.h"
#include "forum/screens/KWForumNavigatedScreenTestFixture.h"
#include "forum/screens/KWForumSearchTagView.h"
#include "forum/screens/KWForumSearchViewController.h"
#include "forum/screens/KWForumThreadBottomBar.h"
#include "forum/screens/KWForumThreadBottomBarIconView.h"
#include "forum/screens/KWForumThreadListLogicKinds.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeForum.h"
#include "ui/theme/KWThemedSearchBar.h"
#include "ui/views/KWWebLoadingView.h"

namespace tolvan {
namespace {

using platform::ui::Rect;
using platform::ui::Size;

class SearchTagTaps : public KWForumSearchTagViewDelegate {
 public:
  void forumSearchTagViewDidTap(KWForumSearchTagView& view) override {
    taps.push_back(view.forumTag().displayID);
  }
  std::vector<uint32_t> taps;
};

KWForumTag searchTag(const std::string& name, uint32_t id) {
  KWForumTag tag;
  tag.name = name;
  tag.displayID = id;
  return tag;
}

KWForumTagList searchTagList(std::vector<KWForumTag> tags) {
  KWForumTagList list;
  list.tagArr = std::move(tags);
  return list;
}

class KWForumSearchTest : public testing::KWForumNavigatedScreenTest {
 protected:
  void seedSearchForum() {
    const char* titles[] = {"Guide to the north gate", "Team wanted", "Guide: ranking up", "Patch notes"};
    for (uint64_t i = 1; i <= 4; ++i)
      api_->putThread(kForum, {{"thread_id", i},
                               {"author_uid", 42},
                               {"author_name", "Aino"},
                               {"create_time", 1700000000 + i},
                               {"update_time", 1700000000 + i},
                               {"title", titles[i - 1]},
                               {"content", "<p>Post " + std::to_string(i) + "</p>"},
                               {"attachments", "[]"},
                               {"like_count", i},
                               {"comment_count", 0},
                               {"view_count", 10 * i},
                               {"tags", nlohmann::json::array({i % 2 ? 1 : 2})}});
    api_->setTags(kForum, nlohmann::json::array({{{"name", "Guides"}, {"display_id", 1}},
                                                 {{"name", "Teams"}, {"display_id", 2}}}));
  }
  // The search screen pushed and laid out, its tags come.
  std::shared_ptr<KWForumSearchViewController> pushSearch(size_t tags) {
    auto screen = KWForumSearchViewController::create(hub_->screenContext(), kForum, std::nullopt, 7);
    nav_->pushViewController(screen, false);
    settle();
    EXPECT_TRUE(runUntil([&] { return screen->searchTagViewArr().size() == tags; }));
    settle();
    return screen;
  }
  std::vector<std::string> resultTitles(const KWForumSearchViewController& screen) {
    std::vector<std::string> out;
    for (const auto& t : screen.resultsDatasource()->threads()) out.push_back(t.title().value_or(""));
    return out;
  }
};

TEST_F(KWForumSearchTest, TagChipSizeThemeAndTaps) {
  auto taps = std::make_shared<SearchTagTaps>();
  auto chip = KWForumSearchTagView::create(searchTag("News", 3), taps);
  chip->layoutView();
  // 12-point text at 6 points a letter and 12 high, with 15 and 10 around it.
  EXPECT_EQ(chip->frame(), (Rect{0, 0, 24 + 30, 12 + 20}));
  EXPECT_EQ(chip->lblSearchTag().frame(), (Rect{15, 10, 24, 12}));
  EXPECT_TRUE(chip->clipsToBounds());
  EXPECT_DOUBLE_EQ(chip->layer()->cornerRadius(), 2);
  EXPECT_EQ(chip->lblSearchTag().textColor(), currentAppTheme()->forum()->colorTopBarItemText());
  EXPECT_EQ(chip->layer()->borderColor(), currentAppTheme()->forum()->colorTopBarItemBorder());
  chip->didTap();
  EXPECT_EQ(taps->taps, std::vector<uint32_t>{3});
  // An empty name: the margins alone. Without a delegate a tap does nothing.
  auto empty = KWForumSearchTagView::create(searchTag("", 4), {});
  empty->layoutView();
  EXPECT_EQ(empty->frame(), (Rect{0, 0, 30, 20}));
  empty->didTap();
  taps.reset();
  chip->didTap();
}

TEST_F(KWForumSearchTest, TagRowsLayout) {
  // Seven tags of 100 by 32 at 375: rows of three at 15, 130 and 245 (the
  // third ends exactly at W - 30), the seventh alone on a third row.
  const double caption = 12;
  const auto rows =
      KWForumSearchViewController::layoutTags(375, caption, std::vector<Size>(7, Size{100, 32}));
  ASSERT_EQ(rows.frames.size(), 7u);
  const double xs[] = {15, 130, 245, 15, 130, 245, 15};
  const double tops[] = {15, 15, 15, 62, 62, 62, 109};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_DOUBLE_EQ(rows.frames[i].x(), xs[i]) << i;
    EXPECT_DOUBLE_EQ(rows.frames[i].y(), caption + tops[i]) << i;
  }
  // The container is the lowest edge + 15: the caption's bottom + 156.
  EXPECT_DOUBLE_EQ(rows.bottom + 15, caption + 156);
  // A first tag wider than W - 45 starts a new row at once.
  const auto wide = KWForumSearchViewController::layoutTags(375, caption, {Size{331, 32}});
  EXPECT_DOUBLE_EQ(wide.frames[0].y(), caption + 30);
  EXPECT_DOUBLE_EQ(KWForumSearchViewController::layoutTags(375, caption, {Size{330, 32}}).frames[0].y(),
                   caption + 15);
}

TEST_F(KWForumSearchTest, SearchStatesTagsAndTheLoadingView) {
  seedSearchForum();
  auto screen = pushSearch(2);
  EXPECT_FALSE(screen->showNavigationBar());
  EXPECT_EQ(screen->navBar()->title(), "Search");
  EXPECT_EQ(screen->searchBar()->placeholder(), "Search threads");
  EXPECT_EQ(screen->lblSearchTag()->text(), "Popular searches");
  // Browsing: the bar, the search bar 7 in, the caption and tags below it.
  const double barBottom = screen->navBar()->frame().maxY();
  EXPECT_EQ(screen->searchBar()->frame(), (Rect{7, barBottom + 7, 375 - 14, 44}));
  const Rect container = screen->searchTagContainer()->frame();
  EXPECT_DOUBLE_EQ(container.y(), screen->searchBar()->frame().maxY() + 15);
  EXPECT_DOUBLE_EQ(screen->tableView()->frame().y(), container.maxY());
  EXPECT_EQ(screen->searchTagViewArr()[0]->frame(),
            (Rect{15, screen->lblSearchTag()->frame().maxY() + 15, 6 * 6 + 30, 32}));
  freshPictures("forum_search_tags");

  // The search key with nothing typed does nothing.
  auto& bar = *screen->searchBar();
  screen->searchButtonClicked(bar);
  EXPECT_FALSE(screen->currentLogic());

  // A text search: its threads over the tags' place, under the loading view
  // meanwhile (the answer is held past the settling below, on the clock).
  server().faults().set("GET", "/api/v2/forums/12/threads",
                        devserver::Fault::delayed(std::chrono::seconds(5)));
  bar.setText("Guide");
  screen->searchButtonClicked(bar);
  auto* text = dynamic_cast<KWForumThreadListLogicSearchByString*>(screen->currentLogic().get());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->searchString(), "Guide");
  EXPECT_TRUE(text->showUser());
  EXPECT_TRUE(text->showViewComment());
  settle();
  EXPECT_TRUE(screen->searchTagContainer()->isHidden());
  EXPECT_DOUBLE_EQ(screen->tableView()->frame().y(), container.y());
  EXPECT_TRUE(screen->loadingView()->isAnimating());
  EXPECT_DOUBLE_EQ(screen->loadingView()->frame().midY(), screen->tableView()->frame().midY());
  EXPECT_DOUBLE_EQ(screen->loadingView()->frame().midX(), 375.0 / 2);
  ASSERT_TRUE(runUntil([&] { return server().faults().heldAnswers() == 1; }));
  advance(std::chrono::milliseconds(5100));
  ASSERT_TRUE(runUntil([&] { return resultTitles(*screen).size() == 2; }));
  server().faults().clearAll();
  settle();
  EXPECT_FALSE(screen->loadingView()->isAnimating());
  EXPECT_EQ(resultTitles(*screen),
            (std::vector<std::string>{"Guide: ranking up", "Guide to the north gate"}));
  freshPictures("forum_search_results");

  // Clearing the text: the tags again and an empty table.
  bar.setText("");
  screen->textDidChange(bar, "");
  settle();
  EXPECT_FALSE(screen->currentLogic());
  EXPECT_FALSE(screen->searchTagContainer()->isHidden());
  EXPECT_TRUE(screen->resultsDatasource()->threads().empty());

  // A tag: its threads, its name in the search bar, which can still be edited.
  ASSERT_TRUE(platform::ui::InputDriver(window_).tapText("Teams"));
  settle();
  auto* tag = dynamic_cast<KWForumThreadListLogicTag*>(screen->currentLogic().get());
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->forumTag().displayID, 2u);
  EXPECT_EQ(screen->selectedTag(), screen->searchTagViewArr()[1]);
  EXPECT_EQ(bar.text(), "Teams");
  EXPECT_TRUE(screen->searchBarShouldBeginEditing(bar));
  ASSERT_TRUE(runUntil([&] { return resultTitles(*screen).size() == 2; }));
  // The same tag again does nothing.
  const auto logic = screen->currentLogic();
  screen->forumSearchTagViewDidTap(*screen->selectedTag());
  EXPECT_EQ(screen->currentLogic(), logic);

  // A refresh that keeps the tag (renamed): the new view is the selection,
  // the bar shows the new name, the results stay.
  screen->updateWithSearchTagList(searchTagList({searchTag("Guides", 1), searchTag("Team hunt", 2)}));
  ASSERT_EQ(screen->searchTagViewArr().size(), 2u);
  EXPECT_EQ(screen->selectedTag(), screen->searchTagViewArr()[1]);
  EXPECT_EQ(bar.text(), "Team hunt");
  EXPECT_EQ(screen->currentLogic(), logic);
  EXPECT_EQ(resultTitles(*screen).size(), 2u);
  // A refresh that drops it: no selection, the results and text stay, the bar edits again.
  screen->updateWithSearchTagList(searchTagList({searchTag("Guides", 1)}));
  EXPECT_FALSE(screen->selectedTag());
  EXPECT_EQ(bar.text(), "Team hunt");
  EXPECT_EQ(screen->currentLogic(), logic);
  EXPECT_TRUE(screen->searchBarShouldBeginEditing(bar));
  // No list changes nothing; an empty one leaves no tags and no container.
  screen->updateWithSearchTagList(std::nullopt);
  EXPECT_EQ(screen->searchTagViewArr().size(), 1u);
  screen->cancelButtonClicked(bar);
  EXPECT_EQ(bar.text(), "");
  EXPECT_FALSE(screen->currentLogic());
  screen->updateWithSearchTagList(searchTagList({}));
  settle();
  EXPECT_DOUBLE_EQ(screen->searchTagContainer()->frame().height(), 0);
  EXPECT_DOUBLE_EQ(screen->tableView()->frame().y(), screen->searchBar()->frame().maxY());
}

TEST_F(KWForumSearchTest, OnlyTheCurrentSearchShowsItsThreads) {
  seedSearchForum();
  auto screen = pushSearch(2);
  auto& bar = *screen->searchBar();
  // The first search answers late; a second one is typed meanwhile.
  devserver::Fault slow = devserver::Fault::delayed(std::chrono::seconds(2));
  slow.queryContains = "keyword=Patch";
  server().faults().set("GET", "/api/v2/forums/12/threads", slow);
  bar.setText("Patch");
  screen->searchButtonClicked(bar);
  ASSERT_TRUE(runUntil([&] { return server().faults().heldAnswers() == 1; }));
  bar.setText("Team");
  screen->searchButtonClicked(bar);
  ASSERT_TRUE(runUntil([&] { return resultTitles(*screen).size() == 1; }));
  EXPECT_EQ(resultTitles(*screen), std::vector<std::string>{"Team wanted"});
  advance(std::chrono::milliseconds(2100));
  ASSERT_TRUE(runUntil([&] { return server().faults().heldAnswers() == 0; }));
  settle();
  EXPECT_EQ(resultTitles(*screen), std::vector<std::string>{"Team wanted"});
  // A search cleared while loading stops its loading view.
  server().faults().set("GET", "/api/v2/forums/12/threads",
                        devserver::Fault::delayed(std::chrono::seconds(2)));
  bar.setText("Guide");
  screen->searchButtonClicked(bar);
  EXPECT_TRUE(screen->loadingView()->isAnimating());
  screen->cancelButtonClicked(bar);
  EXPECT_FALSE(screen->loadingView()->isAnimating());
  advance(std::chrono::milliseconds(2100));
  settle();
  EXPECT_TRUE(screen->resultsDatasource()->threads().empty());
}

TEST_F(KWForumSearchTest, BottomBarLayoutCountsAndLike) {
  api_->seedThreads(kForum, 1, 42);
  auto bar = KWForumThreadBottomBar::create(hub_->screenContext(), Rect{0, 0, 375, 44});
  root_->view()->addSubview(bar);
  bar->layoutIfNeeded();
  EXPECT_EQ(bar->commentView().frame(), (Rect{0, 0, 187.5, 44}));
  EXPECT_EQ(bar->likeView().frame(), (Rect{187.5, 0, 187.5, 44}));
  EXPECT_EQ(bar->divider().frame(), (Rect{187.5, 15, 0.5, 14}));
  EXPECT_EQ(bar->divider().backgroundColor(), currentAppTheme()->forum()->colorBottomBarDivider());
  EXPECT_EQ(bar->likeView().lbl().text(), "Like");

  auto& assets = platform::ui::ImageAssets::shared();
  struct Case {
    uint64_t likes, comments;
    bool liked;
    std::string likeText, commentText;
  };
  const std::vector<Case> cases = {
      {0, 0, false, "Like", "Comment"},
      {1, 0, true, "1", "Comment"},
      {12345678, 3, false, "12345678", "3"},
  };
  for (const auto& c : cases) {
    KWForumThreadBuilder b(KWForumThreadObjectID(kForum, 1, false));
    b.likeCount = c.likes;
    b.commentCount = c.comments;
    b.liked = c.liked;
    bar->setThread(KWForumThread(b));
    bar->layoutIfNeeded();
    auto& like = bar->likeView();
    EXPECT_EQ(like.lbl().text(), c.likeText);
    EXPECT_EQ(bar->commentView().lbl().text(), c.commentText);
    EXPECT_EQ(like.icon().image(),
              assets.named(c.liked ? "forum_bar_ic_like_active" : "forum_bar_ic_like_default"));
    EXPECT_EQ(like.lbl().textColor(), *platform::ui::Color::fromHex(c.liked ? "#eb3737" : "#676e76"));
    // Icon and label centred together, the icon 13 square, the label 5 after it.
    const double lw = like.lbl().frame().width();
    EXPECT_DOUBLE_EQ(lw, std::ceil(6.5 * c.likeText.size()));
    EXPECT_EQ(like.container().frame(), (Rect{(187.5 - (lw + 18)) / 2, (44 - 13) / 2.0, lw + 18, 13}));
    EXPECT_EQ(like.icon().frame(), (Rect{0, 0, 13, 13}));
    EXPECT_DOUBLE_EQ(like.lbl().frame().x(), 18);
  }
  freshPictures("forum_thread_bottom_bar");

  // A like: the icon pulses while it runs; the service's count and the liked
  // state show after, and the icon is back to its size.
  bar->setThread(KWForumThread(KWForumThreadBuilder(KWForumThreadObjectID(kForum, 1, false))));
  bar->didTapLike();
  EXPECT_TRUE(bar->isLiking());
  EXPECT_DOUBLE_EQ(bar->likeView().icon().transform().a, 1.5);
  ASSERT_TRUE(runUntil([&] { return !bar->isLiking(); }));
  EXPECT_TRUE(bar->thread()->liked());
  EXPECT_EQ(bar->likeView().lbl().text(), "1");
  EXPECT_EQ(api_->likes(7).count(1), 1u);
  EXPECT_DOUBLE_EQ(bar->likeView().icon().transform().a, 1);
  // A refused unlike leaves the bar as it was (the icon back to its size).
  server().faults().set("POST", "/api/thread/like/cancel/", devserver::Fault::withStatus(500));
  bar->didTapLike();
  ASSERT_TRUE(runUntil([&] { return !bar->isLiking(); }));
  EXPECT_TRUE(bar->thread()->liked());
  EXPECT_EQ(bar->likeView().lbl().text(), "1");
  EXPECT_DOUBLE_EQ(bar->likeView().icon().transform().a, 1);
  server().faults().clearAll();
  // A guest gets the login and sends nothing.
  signInAndInstall(0);
  const size_t before = server().requestLog().count("POST", "/api/thread/like/cancel/");
  bar->didTapLike();
  EXPECT_EQ(logins_, 1);
  EXPECT_FALSE(bar->isLiking());
  settle();
  EXPECT_EQ(server().requestLog().count("POST", "/api/thread/like/cancel/"), before);
}

}  // namespace
}  // namespace tolvan
