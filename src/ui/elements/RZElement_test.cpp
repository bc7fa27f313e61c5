// The element tree and its table data source: visible-row mapping with
// expanded children, expanded sets, animated toggles, the tap road, keys,
// copies, heights, headers and refreshes that keep expansion.
#include <limits>

#include <gtest/gtest.h>

#include "platform/ui/TableView.h"
#include "ui/UITestFixture.h"
#include "ui/elements/RZElement.h"
#include "ui/elements/RZElementCell.h"
#include "ui/elements/RZElementDynamicHeight.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using platform::ui::IndexPath;
using platform::ui::Rect;
using platform::ui::TableView;
using Elements = RZElement::Elements;

// Builds a row whose children are named after it: row("B", 2) has the children B.child0 and
// B.child1. The inner call passes no child count, so the recursion stops after one level.
std::shared_ptr<RZElement> row(const std::string& key = {}, size_t children = 0) {
  auto e = std::make_shared<RZElement>();
  e->setKey(key);
  if (children > 0) {
    Elements kids;
    for (size_t i = 0; i < children; ++i) kids.push_back(row(key + ".child" + std::to_string(i)));
    e->setChildren(kids);
  }
  return e;
}

// A row whose height does not depend on the width, so a test can choose an exact answer, including
// zero.
class FixedHeightRow : public RZElement, public RZElementDynamicHeight {
 public:
  explicit FixedHeightRow(double h) : h_(h) {}
  double requiredHeightForWidth(double) override { return h_; }

 private:
  double h_;
};

// Records the key of each row that reaches it, so a test sees both how often and for which row the
// selector ran.
class Receiver {
 public:
  void tapped(RZElement& e) { taps.push_back(e.key()); }
  std::vector<std::string> taps;
};

class RZElementTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    table = std::make_shared<TableView>(Rect{0, 0, 375, 667}, platform::ui::TableViewStyle::Plain);
  }

  // A, B (2 children), C (3 children), D in one section.
  std::shared_ptr<RZRootElement> abcd(bool expandB, bool expandC) {
    // Each call replaces the fixture's rows, so a to d refer to the tree built last.
    a = row("A");
    b = row("B", 2);
    c = row("C", 3);
    d = row("D");
    // Set before the rows have a root, so the expanded set has to come from setSections.
    b->setIsChildrenActive(expandB);
    c->setIsChildrenActive(expandC);
    auto root = std::make_shared<RZRootElement>();
    root->setSections({RZSectionElement::create({a, b, c, d})});
    return root;
  }

  std::shared_ptr<TableView> table;
  std::shared_ptr<RZElement> a, b, c, d;
};

TEST_F(RZElementTest, VisibleRowsMapToRowsAndChildrenOfExpandedRows) {
  auto root = abcd(true, true);
  // Four rows plus two children of B and three of C.
  ASSERT_EQ(root->numberOfRowsInSection(0), 9);
  const std::vector<std::shared_ptr<RZElement>> expected = {
      a, b, b->children()[0], b->children()[1], c, c->children()[0], c->children()[1], c->children()[2], d};
  for (int64_t r = 0; r < 9; ++r)
    EXPECT_EQ(root->elementAtIndexPath(IndexPath::forRow(r, 0)), expected[r]) << r;
  // The reverse mapping: A is 0, B 1 with children at 2 and 3, C 4 with children at 5 to 7, and D
  // 8.
  EXPECT_EQ(c->children()[1]->indexPathForTableView(*table), IndexPath::forRow(6, 0));
  EXPECT_EQ(d->indexPathForTableView(*table), IndexPath::forRow(8, 0));
  EXPECT_EQ(c->children()[0]->sectionElement(), root->sections()[0]);
  // One past the last visible row gives null.
  EXPECT_EQ(root->elementAtIndexPath(IndexPath::forRow(9, 0)), nullptr);

  // From here b and c are the rows of this second tree.
  auto onlyB = abcd(true, false);
  EXPECT_EQ(onlyB->numberOfRowsInSection(0), 6);
  EXPECT_EQ(onlyB->elementAtIndexPath(IndexPath::forRow(1, 0)), b);
  // A, B and B's two children come first, so C is at row 4.
  EXPECT_EQ(onlyB->elementAtIndexPath(IndexPath::forRow(4, 0)), c);
  // A row without a root has no index path.
  EXPECT_EQ(row()->indexPathForTableView(*table), std::nullopt);
}

TEST_F(RZElementTest, ExpandedSetsStayOrderedAndAreRebuiltBySetSections) {
  auto root = std::make_shared<RZRootElement>();
  // Out of order and with 2 given twice: the set must come out sorted and without the duplicate.
  for (uint64_t r : {5, 2, 7, 2}) root->registerActiveElement(r, 0);
  EXPECT_EQ(root->elementWithActiveChildren().at(0), (std::vector<uint64_t>{2, 5, 7}));
  root->unregisterActiveElement(5, 0);
  root->unregisterActiveElement(1, 3);  // no set for the section: nothing
  EXPECT_EQ(root->elementWithActiveChildren().at(0), (std::vector<uint64_t>{2, 7}));

  auto tree = abcd(true, true);
  // A copy of the list, so setSections is not handed a reference to the tree's own sections.
  auto sections = tree->sections();
  tree->setSections(sections);
  // A second identical call must rebuild the set; appending would list rows 1 and 2 twice.
  tree->setSections(sections);
  EXPECT_EQ(tree->elementWithActiveChildren().at(0), (std::vector<uint64_t>{1, 2}));
  EXPECT_EQ(tree->numberOfRowsInSection(0), 9);
  // Collapsing through the flag updates the set at once.
  b->setIsChildrenActive(false);
  // B's two children leave the nine visible rows.
  EXPECT_EQ(tree->numberOfRowsInSection(0), 7);
}

TEST_F(RZElementTest, AnimatedCollapseDeletesExactlyTheChildRows) {
  // The root made by abcd is temporary; setSections links the rows to the data source's root,
  // which toggling relies on.
  auto ds = RZElementsDatasource::create(
      table, [this](RZRootElement& root) { root.setSections(abcd(false, true)->sections()); });
  ds->refresh();
  table->layoutIfNeeded();
  // Only C is expanded: four rows plus its three children.
  ASSERT_EQ(table->numberOfRows(0), 7);

  // C is at row 2, so rows 3 to 5 are deleted and D moves up from 6 to 3.
  c->toggleExpansion(*table, true);
  EXPECT_FALSE(table->lastUpdateWasInconsistent());
  EXPECT_EQ(table->numberOfRows(0), 4);
  table->layoutIfNeeded();
  EXPECT_EQ(ds->rootElement()->elementAtIndexPath(IndexPath::forRow(3, 0)), d);
  // The cell is cast to its table cell base so that both pointers have the same type. It also
  // shows that D's weak cell link matches what the table displays.
  EXPECT_EQ(table->cellForRow(IndexPath::forRow(3, 0)),
            static_cast<platform::ui::TableViewCell*>(d->cell().get()));

  c->expandChildrenInTableView(*table, true);
  EXPECT_FALSE(table->lastUpdateWasInconsistent());
  EXPECT_EQ(table->numberOfRows(0), 7);
  c->expandChildrenInTableView(*table, true);  // already expanded: nothing
  EXPECT_EQ(table->numberOfRows(0), 7);

  a->toggleExpansion(*table, true);  // no children: no change
  EXPECT_FALSE(a->isChildrenActive());
}

TEST_F(RZElementTest, TapRunsTheSelectorOrTheBlockOnALaterTurn) {
  auto receiver = std::make_shared<Receiver>();
  auto root = abcd(false, false);
  int blockTaps = 0;
  a->addTarget(receiver, &Receiver::tapped);
  // Row A gets a selector and a block, to show which of them runs; D has only a block.
  a->setOnTap([&](RZElement&) { ++blockTaps; });
  d->setOnTap([&](RZElement&) { ++blockTaps; });

  a->selectedCellForTableView(*table);
  EXPECT_TRUE(receiver->taps.empty());  // queued, not inside the selection
  runUntilIdle();
  EXPECT_EQ(receiver->taps, std::vector<std::string>{"A"});
  EXPECT_EQ(blockTaps, 0);  // the selector wins over the block

  d->selectedCellForTableView(*table);
  runUntilIdle();
  EXPECT_EQ(blockTaps, 1);

  // A target gone by the time the queued call runs: nothing is called.
  a->selectedCellForTableView(*table);
  // The row holds its target weakly, so this ends the receiver's life between the tap and the
  // queued call.
  receiver.reset();
  runUntilIdle();
  // Still 1: A's own block is not used as a substitute, because the selector was chosen at tap
  // time.
  EXPECT_EQ(blockTaps, 1);

  // A tap on an expandable row toggles it at once, without animation.
  b->selectedCellForTableView(*table);
  EXPECT_TRUE(b->isChildrenActive());
}

TEST_F(RZElementTest, UniqueIdentifierFallsBackToTheDescription) {
  auto keyed = row("privacy");
  auto keyless = row("");
  EXPECT_EQ(keyed->uniqueIdentifier(), "privacy");
  EXPECT_EQ(keyless->uniqueIdentifier(), keyless->description());
  // Both rows are alive during the comparison, so their addresses, and with them their
  // descriptions, differ.
  EXPECT_NE(keyless->uniqueIdentifier(), row("")->uniqueIdentifier());
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // check; the address after it varies.
  EXPECT_EQ(keyless->description().rfind("<RZElement: ", 0), 0u);
}

TEST_F(RZElementTest, KeyLookupSearchesRowsThenTheirChildrenAndLogsAMiss) {
  auto root = abcd(false, false);
  EXPECT_EQ(root->elementForKey("C"), c);
  // B is collapsed here, so the lookup by key also reaches children that are not visible.
  EXPECT_EQ(root->elementForKey("B.child1"), b->children()[1]);
  KWLogCapture log;
  EXPECT_EQ(root->elementForKey("nothing"), nullptr);
  EXPECT_TRUE(log.contains("No element with key found:nothing"));
}

TEST_F(RZElementTest, CopyingARootRebuildsLinksAndExpandedSets) {
  auto root = abcd(true, false);
  // Has to outlive the copy's check below, since targetAnswersSelector is false once the target is
  // gone.
  auto receiver = std::make_shared<Receiver>();
  b->addTarget(receiver, &Receiver::tapped);
  b->setTopSeparatorColor(platform::ui::Color::red());
  root->sections()[0]->setHeaderText("Header");
  root->sections()[0]->setHeaderHeight(30);

  // copy() returns the base type, so the result is cast back to the root class.
  auto copy = std::static_pointer_cast<RZRootElement>(root->copy());
  ASSERT_EQ(copy->numberOfSections(), 1);
  // B has index 1 in its section and is the only expanded row.
  EXPECT_EQ(copy->elementWithActiveChildren().at(0), std::vector<uint64_t>{1});
  EXPECT_EQ(copy->numberOfRowsInSection(0), 6);
  const auto& section = copy->sections()[0];
  EXPECT_EQ(section->headerText(), "Header");
  EXPECT_EQ(section->headerHeight(), std::nullopt);  // heights are not copied
  auto bCopy = section->rows()[1];
  EXPECT_NE(bCopy, b);
  EXPECT_EQ(bCopy->key(), "B");
  EXPECT_NE(bCopy->children()[0], b->children()[0]);  // deep
  EXPECT_EQ(bCopy->children()[0]->key(), "B.child0");
  // The copied row must point at the new root, not at the one it was copied from.
  EXPECT_EQ(bCopy->rootElement(), copy);
  EXPECT_TRUE(bCopy->targetAnswersSelector());
  EXPECT_EQ(bCopy->topSeparatorColor(), std::nullopt);  // colours are not copied
}

// Moving rows in place gives the order the moves name, or changes nothing.
TEST_F(RZElementTest, SectionMovesRowsToTheirFinalPlacesOrRefuses) {
  // Each move is a pair of the row's old index and its final index, both counted against the whole
  // list and not step by step.
  struct Case {
    std::vector<std::pair<size_t, size_t>> moves;
    std::string order;  // keys after, "" when refused
  };
  // In the two-move case D goes to 0 and B to 4, and the unmoved A, C and E fill places 1 to 3 in
  // their old order, giving DACEB.
  const Case cases[] = {
      {{{4, 0}}, "EABCD"},                                         // the last row to the top
      {{{0, 4}}, "BCDEA"},                                         // and back down
      {{{3, 0}, {1, 4}}, "DACEB"},                                 // two at once, final places
      {{{2, 2}}, "ABCDE"},         {{}, "ABCDE"}, {{{5, 0}}, ""},  // out of range
      {{{1, 0}, {1, 2}}, ""},                                      // one row named twice
      {{{1, 0}, {2, 0}}, ""},                                      // one place named twice
  };
  // This c is the test case and hides the fixture's row of the same name.
  for (const auto& c : cases) {
    auto root = std::make_shared<RZRootElement>();
    Elements rows;
    for (char k : std::string("ABCDE")) rows.push_back(row(std::string(1, k)));
    auto section = RZSectionElement::create(rows);
    root->setSections({section});
    const bool moved = section->moveRows(c.moves);
    std::string order;
    for (const auto& r : section->rows()) order += r->key();
    EXPECT_EQ(moved, !c.order.empty()) << c.order;
    // A refused call must leave the order untouched, even when some of its moves would be valid on
    // their own.
    EXPECT_EQ(order, c.order.empty() ? "ABCDE" : c.order);
    // Checked after accepted and refused moves alike: the rows stay linked to their root.
    for (const auto& r : section->rows()) EXPECT_EQ(r->rootElement(), root);
  }
}

TEST_F(RZElementTest, DataSourceHeights) {
  auto plain = row("plain");
  auto zero = std::make_shared<FixedHeightRow>(0);
  auto tall = std::make_shared<FixedHeightRow>(80);
  auto ds = RZElementsDatasource::create(table, [&](RZRootElement& root) {
    root.setSections({RZSectionElement::create({plain, zero, tall})});
  });
  ds->refresh();
  // A row that does not compute its own height gets the default, 44 until another is set.
  EXPECT_EQ(ds->heightForRow(*table, IndexPath::forRow(0, 0)), 44);
  ds->setDefaultCellHeight(60);
  EXPECT_EQ(ds->heightForRow(*table, IndexPath::forRow(0, 0)), 60);
  // A negative height brings back the default of 44.
  ds->setDefaultCellHeight(-1);
  EXPECT_EQ(ds->defaultCellHeight(), 44);
  {
    KWLogCapture log;
    // A computed height of zero is replaced by the default and logged.
    EXPECT_EQ(ds->heightForRow(*table, IndexPath::forRow(1, 0)), 44);
    EXPECT_TRUE(log.contains("HEIGHT IS ZERO"));
  }
  EXPECT_EQ(ds->heightForRow(*table, IndexPath::forRow(2, 0)), 80);
  table->layoutIfNeeded();
  // The table's own layout must use the computed height too, not just the direct query.
  EXPECT_EQ(table->rectForRow(IndexPath::forRow(2, 0)).height(), 80);
}

class DynamicHeader : public platform::ui::View, public RZElementDynamicHeight {
 public:
  // Depends on the width so that the test can tell it was passed on: a table 375 wide gives 15.
  double requiredHeightForWidth(double width) override { return width / 25; }
};

TEST_F(RZElementTest, DataSourceSectionHeadersAndFooters) {
  auto bare = RZSectionElement::create({row()});
  auto coloured = RZSectionElement::create({row()});
  coloured->setSectionColor(platform::ui::Color::blue());
  coloured->setFooterHeight(12);
  coloured->setFooterText("Footer");
  auto dynamic = RZSectionElement::create({row()});
  dynamic->setHeaderView(std::make_shared<DynamicHeader>());
  // A fixed height next to a view that computes one, to show which wins.
  dynamic->setHeaderHeight(99);
  auto ds = RZElementsDatasource::create(table, [&](RZRootElement& root) {
    root.setSections({bare, coloured, dynamic});
  });
  ds->refresh();

  // A section without header settings gets a tiny positive height rather than exactly zero.
  EXPECT_EQ(ds->heightForHeader(*table, 0), 2.2250738585072014e-308);
  EXPECT_EQ(ds->heightForFooter(*table, 1), 12);
  EXPECT_EQ(ds->heightForHeader(*table, 2), 15);  // the view's own answer beats headerHeight
  ds->setDefaultSectionHeaderHeight(8);
  // The default applies to the section that sets no height of its own.
  EXPECT_EQ(ds->heightForHeader(*table, 0), 8);
  EXPECT_EQ(ds->titleForFooter(*table, 1), "Footer");

  auto blank = ds->viewForHeader(*table, 0);
  ASSERT_NE(blank, nullptr);
  // Without a header view or colour the section still gets a view, but one that is empty and
  // clear.
  EXPECT_EQ(blank->frame(), Rect{});
  EXPECT_EQ(blank->backgroundColor(), platform::ui::Color::clear());
  EXPECT_NE(ds->viewForHeader(*table, 0), blank);  // a new view every time
  // The section colour ends up on the footer view made for it.
  EXPECT_EQ(ds->viewForFooter(*table, 1)->backgroundColor(), platform::ui::Color::blue());
  EXPECT_EQ(ds->viewForHeader(*table, 2), dynamic->headerView());
}

TEST_F(RZElementTest, RefreshKeepsExpansionByKeyAndTheScrollPosition) {
  int builds = 0;
  // Assigned on each build, so after the second refresh it refers to the new row and not to the
  // expanded one.
  std::shared_ptr<RZElement> keyless;
  auto ds = RZElementsDatasource::create(table, [&](RZRootElement& root) {
    ++builds;
    Elements rows;
    for (int i = 0; i < 20; ++i) rows.push_back(row("filler" + std::to_string(i)));
    auto keyed = row("group", 2);
    keyless = row("", 2);
    keyless->setKey("");
    rows.insert(rows.begin(), {keyed, keyless});
    root.setSections({RZSectionElement::create(rows)});
  });
  ds->refresh();
  ASSERT_EQ(table->numberOfRows(0), 22);
  ds->rootElement()->elementForKey("group")->setIsChildrenActive(true);
  keyless->setIsChildrenActive(true);
  // The flags were changed directly on the rows, so the table has to be told to read the counts
  // again.
  table->reloadData();
  table->layoutIfNeeded();
  table->setContentOffset({0, 100});

  ds->refresh();
  // The builder runs once per refresh, so the rows below are new objects and expansion can only
  // carry over by key.
  EXPECT_EQ(builds, 2);
  EXPECT_TRUE(ds->rootElement()->elementForKey("group")->isChildrenActive());
  EXPECT_FALSE(keyless->isChildrenActive());  // a new keyless row starts collapsed
  // The 22 rows plus the two children of the keyed group; the keyless row adds none.
  EXPECT_EQ(table->numberOfRows(0), 24);
  EXPECT_EQ(table->contentOffset().y, 100);
}

TEST_F(RZElementTest, SelectionDeselectsBeforeTheTapActionRuns) {
  auto tapped = row("tapped");
  // Starts as true so that the test also fails if the tap block never runs.
  bool selectedWhenTapped = true;
  tapped->setOnTap([&](RZElement&) { selectedWhenTapped = table->indexPathForSelectedRow().has_value(); });
  auto ds = RZElementsDatasource::create(
      table, [&](RZRootElement& root) { root.setSections({RZSectionElement::create({tapped})}); });
  ds->setAutoDeselect(true);
  ds->refresh();
  table->layoutIfNeeded();
  table->userSelectRow(IndexPath::forRow(0, 0));
  // The tap block is queued, so the result is known only after the loop has run.
  runUntilIdle();
  EXPECT_FALSE(selectedWhenTapped);
}

TEST_F(RZElementTest, ReloadElementsScrollAndLastElement) {
  auto inTree = row("in");
  auto ds = RZElementsDatasource::create(table, [&](RZRootElement& root) {
    // The second section is empty on purpose, for the checks on the last element.
    root.setSections({RZSectionElement::create({inTree}), RZSectionElement::create({})});
  });
  // Asked before the first refresh, while the tree is still empty.
  EXPECT_TRUE(ds->isScrollAtBottom());  // no sections yet
  EXPECT_TRUE(ds->isEmpty());
  ds->refresh();
  table->layoutIfNeeded();
  EXPECT_FALSE(ds->isEmpty());
  EXPECT_EQ(ds->indexPathOfLastElement(), std::nullopt);  // the last section is empty
  EXPECT_FALSE(ds->isScrollAtBottom());

  auto before = table->cellForRow(IndexPath::forRow(0, 0));
  // The second row is not in the tree and has no index path; it must not disturb the reload of the
  // first.
  reloadElements(*table, {inTree, row("out")});
  EXPECT_FALSE(table->lastUpdateWasInconsistent());
  table->layoutIfNeeded();
  // After the reload the row's cell link must name the cell now shown.
  EXPECT_EQ(table->cellForRow(IndexPath::forRow(0, 0)),
            static_cast<platform::ui::TableViewCell*>(inTree->cell().get()));
  (void)before;

  auto detached = RZElementsDatasource::create([](RZRootElement& root) { root.setSections({}); });
  detached->refresh();  // no table: only the tree is rebuilt
  EXPECT_EQ(detached->rootElement()->numberOfSections(), 0);
}

}  // namespace
}  // namespace tolvan
