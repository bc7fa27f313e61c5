/*
 * Turns the datasource's state into the sections of its root element: sticky rows, the topic card
 * and the threads, or else the empty state or nothing. buildElementsWithDatasource remakes the
 * topic and sticky sections first, since the choice of the empty state depends on them. It then
 * walks the logic's threads, taking each row from threadElems_ or making it, and finishThreadRows
 * adds the rows around them. Tap handlers hold the datasource weakly and look up the navigation or
 * the delegate only when the tap comes.
 */
#include "forum/screens/KWForumThreadListElementBuilder.h"

#include "forum/screens/KWForumEmptyElement.h"
#include "forum/screens/KWForumNavigation.h"
#include "forum/screens/KWForumStickyElement.h"
#include "forum/screens/KWForumThreadElement.h"
#include "forum/screens/KWForumThreadListLogic.h"
#include "forum/screens/KWForumThreadLoadingElement.h"
#include "forum/screens/KWForumTopicElement.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TableView.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZRowGroup.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "util/KWAnalyticsModels.h"
#include "util/KWAnalyticsService.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {

using platform::ui::Rect;

namespace kwforumlist {

// Gives 0 in three cases: no navigation, no portalGameID callback set, or a callback that returns
// no value.
uint32_t portalGameID(const KWForumThreadListDatasource& datasource) {
  const auto& nav = datasource.navigation();
  if (!nav || !nav->services().portalGameID) return 0;
  return nav->services().portalGameID().value_or(0);
}

// Leaves the background alone when there is no table or no theme. `gap` is true for a list built
// of sections and false for the empty state and the missing logic.
void setTableBackground(const KWForumThreadListDatasource& datasource, bool gap) {
  auto table = datasource.tableView();
  auto theme = kwAppThemeOf(table.get());
  if (!table || !theme) return;
  table->setBackgroundColor(gap ? theme->common()->tableGapColor() : theme->common()->bgColor());
}

void showNoList(KWForumThreadListDatasource& datasource) {
  setTableBackground(datasource, false);
  datasource.rootElement()->setSections({});
}

// Reads the logic without a null check, so a caller must have made sure there is one, as
// buildElementsWithDatasource does.
void showEmptyState(KWForumThreadListDatasource& datasource) {
  const auto& logic = datasource.threadListLogic();
  auto section = RZSectionElement::create({});
  section->setRows({std::make_shared<KWForumEmptyElement>(portalGameID(datasource), logic->emptyViewType())});
  setTableBackground(datasource, false);
  datasource.rootElement()->setSections({section});
}

// The order matters: the loading row goes last and the title first before the group is closed, so
// that closing sees the final first and last rows. With 20 threads, a title and a fetch under way,
// the title is row 0, the threads are rows 1 to 20 and the loading row is row 21.
void finishThreadRows(KWForumThreadListDatasource& datasource,
                      std::vector<std::shared_ptr<RZElement>>& rows) {
  const auto& logic = datasource.threadListLogic();
  if (datasource.nextBatchState() == KWForumNextBatchStateFetching)
    rows.push_back(std::make_shared<KWForumThreadLoadingElement>());
  if (logic && logic->sectionTitle()) {
    auto title = std::make_shared<KWLabelElement>(*logic->sectionTitle());
    title->setTitleFont(KWTheme::fontOfSize(12));
    title->setCellContentPadding({11, 11, 11, 11});
    if (auto theme = kwAppThemeOf(datasource.tableView().get())) {
      title->setTitleColor(theme->common()->primaryLighterTextColor());
      title->setBackgroundColor(theme->common()->bgColor());
    }
    // Computed from the bounds at layout time, so the line follows the row's size: in a row 320
    // wide it starts at 12 and is 296 wide, leaving 12 on either side, one pixel high at the
    // bottom edge.
    title->setLayoutBottomSeperator([](const Rect& bounds, platform::ui::View& line) {
      line.setFrame(Rect{12, bounds.height() - KWTheme::pixel(), bounds.width() - 24, KWTheme::pixel()});
    });
    rows.insert(rows.begin(), title);
  }
  rz_closeRowGroup(rows);
}

}  // namespace kwforumlist

KWForumThreadListElementBuilder::KWForumThreadListElementBuilder() = default;
KWForumThreadListElementBuilder::~KWForumThreadListElementBuilder() = default;

namespace {

void openLink(const KWForumThreadListDatasource& datasource, const std::string& url) {
  const auto& nav = datasource.navigation();
  if (!nav || !nav->services().navigateToWebViewControllerWithURL) return;
  kw_subscribeEmpty(nav->services().navigateToWebViewControllerWithURL(url));
}

}  // namespace

void KWForumThreadListElementBuilder::createTopicSection(const std::optional<KWForumTopic>& topic,
                                                         KWForumThreadListDatasource& datasource) {
  // A topic without comments counts as no topic. The reset matters beyond the display: a section
  // left from an earlier build would keep the empty state from showing.
  if (!topic || topic->commentCount == 0) {
    topicSection_.reset();
    return;
  }
  auto row = std::make_shared<KWForumTopicElement>(*topic);
  row->flushTopSeperator();
  row->flushBottomSeperator();
  if (topic->linkURL) {
    // Copied for the handler, which can run long after the caller's topic is gone.
    const std::string url = *topic->linkURL;
    auto weak = std::weak_ptr<KWForumThreadListDatasource>(platform::sharedSelf(&datasource));
    row->setOnTap([weak, url](RZElement&) {
      auto ds = weak.lock();
      if (!ds) return;
      openLink(*ds, url);
      const auto& nav = ds->navigation();
      if (nav && nav->services().logAnalytics)
        nav->services().logAnalytics(KWAnalyticsForumTopic(kwforumlist::portalGameID(*ds), url));
    });
  }
  topicSection_ = RZSectionElement::create({row});
}

void KWForumThreadListElementBuilder::createStickySection(
    const std::optional<std::vector<KWForumSticky>>& stickies, KWForumThreadListDatasource& datasource) {
  // Absent and empty stickies are treated alike, and the old section is dropped for the same
  // reason as in createTopicSection.
  if (!stickies || stickies->empty()) {
    stickySection_.reset();
    return;
  }
  auto weak = std::weak_ptr<KWForumThreadListDatasource>(platform::sharedSelf(&datasource));
  std::vector<std::shared_ptr<RZElement>> rows;
  for (const auto& sticky : *stickies) {
    auto row = std::make_shared<KWForumStickyElement>(sticky);
    // A sticky without a URL still gets its row, but no tap handler.
    if (sticky.url) {
      const std::string url = *sticky.url;
      row->setOnTap([weak, url](RZElement&) {
        if (auto ds = weak.lock()) openLink(*ds, url);
      });
    }
    rows.push_back(row);
  }
  rz_closeRowGroup(rows);
  stickySection_ = RZSectionElement::create(rows);
}

void KWForumThreadListElementBuilder::buildElementsWithDatasource(KWForumThreadListDatasource& datasource) {
  auto& root = *datasource.rootElement();
  createTopicSection(datasource.topic(), datasource);
  createStickySection(datasource.stickies(), datasource);
  const auto& logic = datasource.threadListLogic();
  if (!logic) return kwforumlist::showNoList(datasource);
  auto threadSection = RZSectionElement::create({});
  // The empty state needs all four conditions. Before the first batch has been fetched, an empty
  // list falls through to an empty thread section, so the user isn't told there is nothing while
  // the answer is pending. With no threads but a topic that has 3 comments, the topic section is
  // shown instead.
  if (logic->threads().empty() && !topicSection_ && !stickySection_ && datasource.fetchedFirstBatch()) {
    if (logic->showEmptyView()) {
      kwforumlist::showEmptyState(datasource);
      return;
    }
    // A list without an empty state (search, tags) shows an empty section,
    // never the rows of an earlier build.
  }
  kwforumlist::setTableBackground(datasource, true);
  std::vector<std::shared_ptr<RZElement>> rows;
  auto weak = std::weak_ptr<KWForumThreadListDatasource>(platform::sharedSelf(&datasource));
  const auto& special = datasource.specialUser();
  for (const auto& thread : logic->threads()) {
    // A reference into the map: for a new thread the lookup inserts a null entry, which the else
    // branch fills in place, so the row is cached without a second lookup.
    auto& row = threadElems_[thread];
    if (row) {
      // A row that was last in an earlier build gets its usual separator back.
      row->setLayoutBottomSeperator({});
      row->setBorderStyle(RZElementBorderStyleBottom);
      row->setLayoutTopSeperator({});
    } else {
      row = std::make_shared<KWForumThreadElement>(thread, KWScreenContext::of(logic->hub()));
      // Set only when the row is made. A cached row keeps these switches until
      // clearCachedElements() drops it.
      row->setDisplaySwitches(*logic);
      // The handler gets its element as an argument instead of capturing `row`; a captured shared
      // pointer would make the row own itself and never be freed.
      row->setOnTap([weak](RZElement& tapped) {
        auto ds = weak.lock();
        auto* element = dynamic_cast<KWForumThreadElement*>(&tapped);
        if (!ds || !element) return;
        if (auto d = ds->delegate().lock())
          d->forumThreadListDatasourceDidSelectThread(*ds, element->threadContent());
      });
    }
    // Set on cached rows too, because the special user and the owner's tag can differ from one
    // build to the next. Without a special user the flag goes back to false.
    row->setIsSpecialUser(special && special->isSpecialUser(thread.ownerUserID()));
    row->setForumUserTagID(thread.ownerTagID());
    rows.push_back(row);
  }
  kwforumlist::finishThreadRows(datasource, rows);
  threadSection->setRows(std::move(rows));
  std::vector<std::shared_ptr<RZSectionElement>> sections;
  // Sections appear in the order they are pushed: stickies, topic, threads. The thread section is
  // added even when it has no rows.
  if (stickySection_) sections.push_back(stickySection_);
  if (topicSection_) sections.push_back(topicSection_);
  sections.push_back(threadSection);
  root.setSections(std::move(sections));
}

}  // namespace tolvan
