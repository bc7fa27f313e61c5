/*
 * Builds the page from elements: the datasource calls build for the rows at a refresh, and build
 * reads the tournament, the header flag and the theme at that moment. viewDidLoad makes the table
 * first, since the pull handler and the datasource both attach to it. A pull goes out through the
 * delegate's signal and comes back to the table as the end of its loading state.
 */
#include "tournaments/info/KWTournamentInfoViewController.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TableView.h"
#include "tournaments/match/KWTournamentSectionHeaderElement.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWPullToRefresh.h"

namespace tolvan {

KWTournamentInfoViewController::KWTournamentInfoViewController(KWTournament tournament)
    : tournament_(std::move(tournament)) {
  setTitlePhrase("ky_tournament_intro");
}

std::shared_ptr<KWTournamentInfoViewController> KWTournamentInfoViewController::initWithTournament(
    const KWTournament& tournament) {
  return KWViewController::make<KWTournamentInfoViewController>(tournament);
}

void KWTournamentInfoViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  tableView_ =
      std::make_shared<platform::ui::TableView>(view()->bounds(), platform::ui::TableViewStyle::Plain);
  tableView_->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth |
                                  platform::ui::AutoresizingFlexibleHeight);
  view()->addSubview(tableView_);
  // The page owns the table and the datasource, so callbacks holding the page strongly would form
  // a cycle and keep it alive.
  auto weak = platform::weakSelf(this);
  kwAddPullToRefresh(*tableView_, [weak] {
    if (auto self = weak.lock()) self->didPullToRefresh();
  });
  datasource_ = RZElementsDatasource::create(tableView_, [weak](RZRootElement& root) {
    if (auto self = weak.lock()) self->build(root);
  });
  datasource_->refresh();
  configureTheme();
}

void KWTournamentInfoViewController::didPullToRefresh() {
  auto weak = platform::weakSelf(this);
  // The answer may come after the page is gone, so the page is looked up again here.
  auto end = [weak] {
    auto self = weak.lock();
    if (self && self->tableView_) kwEndLoading(*self->tableView_);
  };
  auto delegate = delegate_.lock();
  // With no delegate no answer will come, so the pull ends at once instead of loading on.
  if (!delegate) {
    end();
    return;
  }
  delegate->fetchDataOnPullToRefreshFromVC(*this).subscribe(
      lifetime_, [end](const rx::Unit&) { end(); }, [end](const platform::Error&) { end(); });
}

void KWTournamentInfoViewController::build(RZRootElement& root) {
  RZElement::Elements rows;
  if (showIntroHeader_) {
    auto header = std::make_shared<KWTournamentSectionHeaderElement>(kwPhraseOf(this, "ky_tournament_intro"));
    header->setBorderStyle(RZElementBorderStyleNone);
    rows.push_back(header);
  }
  // An empty description still makes a row, so the section has at least one.
  auto description = KWLabelElement::create(tournament_.tournamentDescription);
  description->setTitleLineHeight(22);
  description->setBackgroundColor(kwAppThemeOf(this)->common()->bgColor());
  description->setCellContentPadding({12, 12, 20, 12});
  description->flushBottomSeperator();
  rows.push_back(description);
  root.setSections({RZSectionElement::create(std::move(rows))});
}

void KWTournamentInfoViewController::configureTheme() {
  KWViewController::configureTheme();
  // Before viewDidLoad has made the table there is nothing to colour.
  if (!tableView_) return;
  tableView_->setBackgroundColor(kwAppThemeOf(this)->common()->tableGapColor());
  // The description row takes its background in build, so a theme change needs the rows built
  // again.
  if (datasource_) datasource_->refresh();
}

}  // namespace tolvan
