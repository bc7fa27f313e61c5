/*
 * Loads one team and shows it as a table with a description section and a member section.
 * initWithTeamID() starts the request and then wires up the datasource; the reply lands in
 * didReceiveTeam(), which stores the team, rebuilds the rows through refresh() and build(), and
 * tells the delegate. The reply may come before or after the view is loaded, so the steps that
 * touch the view check for it. Member taps go to the screen services, while scroll distances pass
 * on to the delegate.
 */
#include "tournaments/team/TournamentTeamDetailsViewController.h"

#include <any>

#include "hub/KWClientStream.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/TableView.h"
#include "tournaments/data/KWTournamentManager.h"
#include "tournaments/screens/KWTournamentScreenServices.h"
#include "tournaments/team/KWTournamentTeamInfoHeaderElement.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/ViewHud.h"
#include "webapi/KWRequestRetryConfig.h"
#include "webapi/KWRequestRetryHelper.h"

namespace tolvan {

TournamentTeamDetailsViewController::TournamentTeamDetailsViewController(
    uint64_t teamID, std::weak_ptr<TournamentTeamDetailsViewControllerDelegate> delegate,
    KWScreenContext context)
    : teamID_(teamID),
      delegate_(std::move(delegate)),
      context_(std::move(context)),
      tableView_(std::make_shared<platform::ui::TableView>(platform::ui::Rect{},
                                                           platform::ui::TableViewStyle::Plain)) {
  tableView_->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth |
                                  platform::ui::AutoresizingFlexibleHeight);
  tableView_->setAccessibilityIdentifier("TournamentTeamDetailsViewController.table");
}

TournamentTeamDetailsViewController::~TournamentTeamDetailsViewController() {
  // released_ feeds the retry configuration made in startRequest(); a value followed by completion
  // signals there that the page is gone.
  released_.sendNext(rx::Unit());
  released_.sendCompleted();
}

std::shared_ptr<TournamentTeamDetailsViewController> TournamentTeamDetailsViewController::initWithTeamID(
    uint64_t teamID, std::weak_ptr<TournamentTeamDetailsViewControllerDelegate> delegate,
    KWScreenContext context) {
  auto page = KWViewController::make<TournamentTeamDetailsViewController>(teamID, std::move(delegate),
                                                                          std::move(context));
  // The request starts while datasource_ is still null, which is why refresh() has to check for
  // it.
  page->startRequest();
  // The page owns the datasource that is given the build block, so the block holds the page
  // weakly; a strong capture could let the page keep itself alive.
  auto weak = platform::weakSelf(page.get());
  page->datasource_ =
      TournamentTeamDetailsDatasource::initWithTableView(page->tableView_, [weak](RZRootElement& root) {
        if (auto self = weak.lock()) self->build(root);
      });
  page->datasource_->setDelegate(std::static_pointer_cast<TournamentTeamDetailsDatasourceDelegate>(page));
  return page;
}

void TournamentTeamDetailsViewController::startRequest() {
  auto weak = platform::weakSelf(this);
  auto hub = context_.hub();
  const uint64_t teamID = teamID_;
  // The hub is captured weakly and looked up when the block runs; with no hub or no manager the
  // block returns nullopt instead of a signal. The team travels as std::any, the value type of the
  // helper's signal, and the subscriber casts it back.
  retryHelper_ = KWRequestRetryHelper::create(
      [hub, teamID]() -> std::optional<rx::Signal<std::any>> {
        auto h = hub.lock();
        auto tournaments = h ? h->manager<KWTournamentManager>() : nullptr;
        if (!tournaments) return std::nullopt;
        return tournaments->requestTournamentTeam(teamID, false).map([](const KWTournamentTeamDetails& team) {
          return std::any(team);
        });
      },
      std::make_shared<KWRequestRetryConfigReachability>(released_.signal()), {}, {});
  retryHelper_->signal().subscribe(lifetime_, [weak](const std::any& value) {
    auto self = weak.lock();
    const auto* team = std::any_cast<KWTournamentTeamDetails>(&value);
    if (self && team) self->didReceiveTeam(*team);
  });
  retryHelper_->startRequest();
}

void TournamentTeamDetailsViewController::didReceiveTeam(const KWTournamentTeamDetails& team) {
  // Stored first, because build() reads team_. If the view is not loaded yet, the rows wait for
  // viewDidLoad(), but the delegate hears of the team at once.
  team_ = team;
  if (isViewLoaded()) refresh();
  if (auto delegate = delegate_.lock())
    delegate->tournamentTeamDetailsViewControllerDidUpdateTeamInfo(*this, team);
  if (isViewLoaded()) hudHideInView(*this);
}

void TournamentTeamDetailsViewController::setSafeAreaInsetBottom(double inset) {
  safeAreaInsetBottom_ = inset;
  tableView_->setContentInset({0, 0, inset, 0});
}

void TournamentTeamDetailsViewController::viewDidLoad() {
  KWViewController::viewDidLoad();
  tableView_->setFrame(view()->bounds());
  view()->addSubview(tableView_);
  // A team that came before the view needs no loading sign, and didReceiveTeam() has by then
  // passed its chance to hide one.
  if (!team_) hudShowLoadingInView(*this);
  configureTheme();
}

void TournamentTeamDetailsViewController::configureTheme() {
  KWViewController::configureTheme();
  tableView_->setBackgroundColor(kwAppThemeOf(context_)->common()->tableGapColor());
  // build() puts theme colours into the elements, so a theme change needs the rows built again.
  // The call from viewDidLoad() also gives the table its first rows.
  refresh();
}

void TournamentTeamDetailsViewController::refresh() {
  if (datasource_ && isViewLoaded()) datasource_->refresh();
}

void TournamentTeamDetailsViewController::build(RZRootElement& root) {
  if (!team_) {
    root.setSections({});
    return;
  }
  const auto& common = *kwAppThemeOf(context_)->common();
  auto description = KWLabelElement::create(team_->teamDescription);
  description->setTitleLineHeight(22);
  description->setBackgroundColor(common.bgColor());
  description->setCellContentPadding({12, 12, 20, 12});
  description->flushBottomSeperator();
  auto intro = RZSectionElement::create({description});
  intro->setFooterHeight(10);

  RZElement::Elements rows;
  auto header =
      std::make_shared<KWTournamentTeamInfoHeaderElement>(kwPhraseOf(context_, "ky_team_member_list"));
  header->setBorderStyle(RZElementBorderStyleBoth);
  header->flushTopSeperator();
  rows.push_back(header);
  // Rows keep their delegate as a weak pointer, so passing self does not tie the page's life to
  // them.
  auto self = std::static_pointer_cast<KWTournamentTeamMemberElementDelegate>(platform::sharedSelf(this));
  if (team_->memberArr)
    for (const auto& member : *team_->memberArr)
      rows.push_back(std::make_shared<KWTournamentTeamMemberElement>(member, self));
  // The title row is in rows even for a team without members, so back() is valid; in that case the
  // title row itself gets the flush.
  rows.back()->flushBottomSeperator();
  root.setSections({intro, RZSectionElement::create(std::move(rows))});
}

void TournamentTeamDetailsViewController::tournamentTeamMemberElementDidTapLive(
    KWTournamentTeamMemberElement& element) {
  // Channel 0 names no channel: the button is not shown for it, and a tap
  // that reaches here anyway opens nothing.
  const auto channel = kwTournamentMemberLiveChannel(element.teamMember());
  // The check has already turned the double into a whole uint64_t, so a channel of 1.5 or 0 ends
  // here with nothing opened.
  if (channel) context_.port<KWTournamentScreenServices>()->openLiveChannel(*channel);
}

void TournamentTeamDetailsViewController::tournamentTeamMemberElementDidTapAssist(
    KWTournamentTeamMemberElement& element) {
  const auto& member = element.teamMember();
  if (kwTournamentMemberHasAssist(member))
    context_.port<KWTournamentScreenServices>()->openWebPage(member.assistURL);
}

void TournamentTeamDetailsViewController::tournamentTeamDetailsDatasourceDidScroll(
    TournamentTeamDetailsDatasource&, double distance) {
  if (auto delegate = delegate_.lock())
    delegate->tournamentTeamDetailsViewControllerDidScroll(*this, distance);
}

}  // namespace tolvan
