// The reference table screen driven as a user would: the first page shows
// rows as tall as their texts, dragging to the end loads the next page (from
// inside the table's own cell placement), the last page stops the loading,
// and a screen that goes away while a page is on its way ends its request.
#include "ui/samples/KWSampleFeedViewController.h"

#include <gtest/gtest.h>

#include "platform/ui/Animation.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Window.h"
#include "rx/Subject.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWNavigationViewController.h"

namespace tolvan {
namespace {

using platform::ui::IndexPath;
using platform::ui::Rect;

KWSampleFeedPage page(size_t offset, size_t count, bool hasMore) {
  KWSampleFeedPage p;
  for (size_t i = offset; i < offset + count; ++i) {
    // Every third body runs over several lines.
    std::string body = "Body " + std::to_string(i);
    if (i % 3 == 0)
      for (int k = 0; k < 12; ++k) body += " and a few more words";
    p.items.push_back({"Row " + std::to_string(i), body});
  }
  p.hasMore = hasMore;
  return p;
}

class KWSampleFeedTest : public testing::UIWindowTest {
 protected:
  void SetUp() override { UIWindowTest::SetUp(); }
  void TearDown() override {
    input.reset();
    UIWindowTest::TearDown();
  }
  void show(KWSampleFeedViewController::PageLoader loader) {
    screen = KWViewController::make<KWSampleFeedViewController>(std::move(loader));
    window->setRootViewController(KWNavigationViewController::create(screen));
    window->layoutIfNeeded();
    runUntilIdle();
    input = std::make_unique<platform::ui::InputDriver>(window);
  }
  // Drags the feed up by most of a screen, as a finger would.
  void dragUp() {
    input->drag({187, 600}, {187, 100});
    // Any deceleration runs out on the test clock.
    for (int i = 0; i < 20; ++i) {
      advance(std::chrono::milliseconds(100));
      runUntilIdle();
    }
    window->layoutIfNeeded();
    runUntilIdle();
  }

  std::shared_ptr<KWSampleFeedViewController> screen;
  std::unique_ptr<platform::ui::InputDriver> input;
};

TEST_F(KWSampleFeedTest, RowsSizeThemselvesAndTheEndLoadsTheNextPage) {
  std::vector<size_t> asked;
  // Three pages of 12 rows; answered at once, so each next page arrives
  // while the table is placing the cell that asked for it.
  show([&asked](size_t offset) {
    asked.push_back(offset);
    return rx::Signal<KWSampleFeedPage>::just(page(offset, 12, offset < 24));
  });
  ASSERT_EQ(asked, std::vector<size_t>{0});
  auto& table = *screen->tableView();
  ASSERT_EQ(table.numberOfRows(0), 12);
  EXPECT_NE(input->findByText("Row 1"), nullptr);

  // A long body makes a taller row; each row is as tall as its cell says.
  const double longRow = table.rectForRow(IndexPath::forRow(0, 0)).height();
  const double shortRow = table.rectForRow(IndexPath::forRow(1, 0)).height();
  EXPECT_GT(longRow, shortRow + 20);
  for (const auto& cell : table.visibleCells()) {
    auto ip = table.indexPathForCell(cell.get());
    ASSERT_TRUE(ip);
    EXPECT_DOUBLE_EQ(table.rectForRow(*ip).height(), cell->sizeThatFits({375, 0}).height) << ip->row;
  }

  for (int i = 0; i < 40 && screen->hasMore(); ++i) dragUp();
  EXPECT_EQ(asked, (std::vector<size_t>{0, 12, 24}));
  EXPECT_FALSE(screen->hasMore());
  EXPECT_EQ(table.numberOfRows(0), 36);
  EXPECT_FALSE(table.lastUpdateWasInconsistent());
  dragUp();
  EXPECT_EQ(asked.size(), 3u);  // the last page said there is no more
  EXPECT_NE(input->findByText("Row 35"), nullptr);
}

TEST_F(KWSampleFeedTest, AFailedPageIsAskedAgainAndAClosedScreenEndsItsRequest) {
  // One subject per request, answered by the test.
  std::vector<rx::Subject<KWSampleFeedPage>> answers;
  show([&answers](size_t) {
    answers.emplace_back();
    return answers.back().signal().take(1);
  });
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(screen->isLoading());
  answers[0].sendError(platform::Error("test", 1));
  runUntilIdle();
  EXPECT_FALSE(screen->isLoading());
  EXPECT_EQ(screen->tableView()->numberOfRows(0), 0);

  screen->loadMore();
  ASSERT_EQ(answers.size(), 2u);
  ASSERT_EQ(answers[1].subscriberCount(), 1u);
  // The screen goes while its page is on its way: the request ends with it.
  window->setRootViewController(nullptr);
  screen.reset();
  runUntilIdle();
  EXPECT_EQ(answers[1].subscriberCount(), 0u);
  answers[1].sendNext(page(0, 3, true));
  runUntilIdle();
}

}  // namespace
}  // namespace tolvan
