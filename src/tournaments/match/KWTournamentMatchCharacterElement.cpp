/*
 * Shows one hero of a round as a table row. The element carries the hero, the team colour and the
 * result, and hands them to a cell on each binding; setHero fills the texts, clears the pictures
 * and starts one load per icon. Each load carries its kind, slot and address back to didLoadIcon,
 * which checks them against the hero now held in hero_. layoutSubviews places the top row from the
 * right edge inwards and gives the name what is left.
 */
#include "tournaments/match/KWTournamentMatchCharacterElement.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "tournaments/match/KWTournamentMatchCharacterAvatar.h"
#include "tournaments/match/KWTournamentMatchLook.h"
#include "tournaments/match/KWTournamentMatchStatsView.h"
#include "tournaments/screens/KWThemeTournament.h"
#include "ui/KWScreenLooks.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

using platform::ui::Rect;

namespace {

constexpr const char* kWinMVP = "tournament_VQ_winmvp_ic";
constexpr const char* kLossMVP = "tournament_VQ_lossmvp_ic";

std::string creepsText(double creeps) {
  // Creeps are a whole count; anything else shows as the server sent it.
  if (std::floor(creeps) == creeps && std::fabs(creeps) < 1e15)
    return std::to_string(static_cast<int64_t>(creeps));
  // Reached by fractions, by values of 1e15 and up and by NaN. std::to_string writes six decimals,
  // so 12.5 gives "12.500000".
  return std::to_string(creeps);
}

}  // namespace

KWTournamentMatchCharacterElementCell::KWTournamentMatchCharacterElementCell(
    platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier),
      avatar_(std::make_shared<KWTournamentMatchCharacterAvatar>()),
      mvpView_(std::make_shared<platform::ui::ImageView>(platform::ui::ImageAssets::shared().named(kWinMVP))),
      titleLbl_(kwTournamentLabel(12)),
      statsView_(std::make_shared<KWTournamentMatchStatsView>()),
      coinsView_(std::make_shared<KWTournamentMatchStatsIndividualView>("tournament_gamedetailopen_gold_ic")),
      creepsView_(
          std::make_shared<KWTournamentMatchStatsIndividualView>("tournament_gamedetailopen_minion_ic")),
      itemsViewCntr_(std::make_shared<platform::ui::View>()),
      skillsViewCntr_(std::make_shared<platform::ui::View>()) {
  contentView().addSubview(avatar_);
  titleLbl_->setTextColor(platform::ui::Color::fromRGBHex(0x282e3f));
  titleLbl_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
  contentView().addSubview(titleLbl_);
  contentView().addSubview(statsView_);
  contentView().addSubview(coinsView_);
  // Must match showCreeps_, which starts false: setShowCreeps returns early when the value is
  // unchanged and wouldn't hide the view.
  creepsView_->setHidden(true);
  contentView().addSubview(creepsView_);
  contentView().addSubview(itemsViewCntr_);
  for (auto& slot : items_) {
    slot = std::make_shared<platform::ui::ImageView>();
    slot->layer()->setCornerRadius(2.5);
    slot->setClipsToBounds(true);
    slot->setBackgroundColor(platform::ui::Color::rgb255(138, 144, 149, 0.2));
    itemsViewCntr_->addSubview(slot);
  }
  contentView().addSubview(skillsViewCntr_);
  for (auto& slot : spells_) {
    slot = std::make_shared<platform::ui::ImageView>();
    slot->layer()->setCornerRadius(2.5);
    slot->setClipsToBounds(true);
    skillsViewCntr_->addSubview(slot);
  }
  mvpView_->setHidden(true);
  // Added after the portrait, which it overlaps, so the badge lies on top.
  contentView().addSubview(mvpView_);
  // Runs last because it colours the title and the stats views, which must exist by then.
  configureTheme();
}

void KWTournamentMatchCharacterElementCell::setShowCreeps(bool show) {
  if (show == showCreeps_) return;
  showCreeps_ = show;
  creepsView_->setHidden(!show);
  setNeedsLayout();
}

void KWTournamentMatchCharacterElementCell::setHero(const KWTournamentMatchRoundHero& hero,
                                                    bool inWinningTeam) {
  // Stored before any load starts, since didLoadIcon judges each finished load by hero_.
  hero_ = hero;
  // A hero without stats is shown from a default-constructed value, so the lines below need no
  // check.
  const auto stats = hero.stats.value_or(KWTournamentMatchRoundHeroStats{});
  // An absent creeps count hides the creeps view and gives its room to the others; a count of 0
  // still shows.
  setShowCreeps(stats.creepsCount.has_value());
  titleLbl_->setText(hero.name);
  statsView_->setKillsCount(static_cast<int64_t>(stats.killsCount));
  statsView_->setDeathsCount(static_cast<int64_t>(stats.deathsCount));
  statsView_->setAssistsCount(static_cast<int64_t>(stats.assistsCount));
  coinsView_->setText(stats.coinsCount);
  creepsView_->setText(stats.creepsCount ? creepsText(*stats.creepsCount) : std::string("0"));
  avatar_->setLevel(std::to_string(hero.level));
  mvpView_->setHidden(!hero.isMVP);
  // Chosen on each call, because a reused cell may still hold the other team's badge.
  mvpView_->setImage(platform::ui::ImageAssets::shared().named(inWinningTeam ? kWinMVP : kLossMVP));
  setNeedsLayout();

  // Must come before the loads: a picture delivered at once would otherwise be wiped again. Slots
  // the new hero doesn't fill stay empty.
  avatar_->setImage(nullptr);
  for (auto& slot : items_) slot->setImage(nullptr);
  for (auto& slot : spells_) slot->setImage(nullptr);
  auto weak = platform::weakSelf(this);
  // Kind and index travel with the request because the loader hands back just the picture and its
  // address.
  auto load = [weak](Icon kind, size_t index, const std::string& url) {
    kwTournamentLoadIcon(url, [weak, kind, index](const std::shared_ptr<platform::ui::Image>& image,
                                                  const std::string& loaded) {
      if (auto self = weak.lock()) self->didLoadIcon(kind, index, loaded, image);
    });
  };
  load(Icon::hero, 0, hero.iconURL);
  // Items past the sixth are ignored: of 8 items the first 6 load, and with 3 items slots 3 to 5
  // stay blank.
  if (hero.items)
    for (size_t i = 0; i < std::min<size_t>(hero.items->size(), kItemSlots); ++i)
      load(Icon::item, i, (*hero.items)[i].iconURL);
  if (hero.spells)
    for (size_t i = 0; i < std::min<size_t>(hero.spells->size(), kSpellSlots); ++i)
      load(Icon::spell, i, (*hero.spells)[i].iconURL);
}

// Takes a finished load only if the current hero has the same address in the same place. A null
// picture leaves the slot as it is.
void KWTournamentMatchCharacterElementCell::didLoadIcon(Icon kind, size_t index, const std::string& url,
                                                        const std::shared_ptr<platform::ui::Image>& image) {
  if (!hero_ || !image) return;
  switch (kind) {
    case Icon::hero:
      if (hero_->iconURL == url) avatar_->setImage(image);
      break;
    case Icon::item:
      // The index is checked again because the hero may have changed since the request: a load for
      // item 4 finds no such item when the new hero has 3. The address check then rejects an old
      // picture for a slot that is still in use.
      if (hero_->items && index < hero_->items->size() && index < items_.size() &&
          (*hero_->items)[index].iconURL == url)
        items_[index]->setImage(image);
      break;
    case Icon::spell:
      if (hero_->spells && index < hero_->spells->size() && index < spells_.size() &&
          (*hero_->spells)[index].iconURL == url)
        spells_[index]->setImage(image);
      break;
  }
}

void KWTournamentMatchCharacterElementCell::configureTheme() {
  RZElementCell::configureTheme();
  // The theme must already hold the KWThemeTournament module when a cell is built, since the
  // constructor calls this too.
  const auto& t = *kwAppThemeOf(this)->module<KWThemeTournament>();
  setBackgroundColor(t.characterBgColor());
  contentView().setBackgroundColor(t.characterBgColor());
  titleLbl_->setTextColor(t.characterTitleColor());
  statsView_->setColor(t.statsGrey());
  coinsView_->setColor(t.statsGrey());
  creepsView_->setColor(t.statsGrey());
}

void KWTournamentMatchCharacterElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto b = contentView().bounds();
  // In a row 75 points high the portrait runs from 20 to 55; the name starts 2 points above its
  // top, and both slot rows end at its bottom.
  const Rect portrait{10, (b.height() - kPortrait) / 2, kPortrait, kPortrait};
  avatar_->setFrame(portrait);
  // The winning badge's size is used for either badge, whichever picture mvpView_ holds.
  const auto mvp = platform::ui::ImageAssets::shared().named(kWinMVP);
  const auto mvpSize = mvp ? mvp->size() : platform::ui::Size{0, 0};
  mvpView_->setFrame(
      Rect{portrait.midX() - mvpSize.width / 2, portrait.minY() - 5, mvpSize.width, mvpSize.height});

  const auto name = kwTournamentNaturalSize(*titleLbl_);
  const double nameX = portrait.maxX() + 15, nameY = portrait.minY() - 2;
  const double midY = nameY + name.height / 2;
  double right = b.width() - 10;
  // Sets a view at its natural size with its right edge at trailing, centred on the name's line,
  // and returns its left edge for the next view.
  auto place = [midY](platform::ui::View& v, double trailing) {
    const auto s = kwTournamentNaturalSize(v);
    v.setFrame(Rect{trailing - s.width, midY - s.height / 2, s.width, s.height});
    return trailing - s.width;
  };
  // The order is right to left, with 12 points between views. In a 320-point row with creeps 30,
  // coins 50 and stats 60 wide, their left edges are 280, 218 and 146. Without creeps the coins
  // take the rightmost place.
  if (showCreeps_) right = place(*creepsView_, right) - 12;
  right = place(*coinsView_, right) - 12;
  const double statsX = place(*statsView_, right);
  // The name gives way first: it ends at least 10 points before the stats and shrinks to 0 if no
  // room is left. With the stats at 146 and the name at 60 it gets at most 76 points, and a longer
  // one is cut at its tail.
  titleLbl_->setFrame(
      Rect{nameX, nameY, std::max(0.0, std::min(name.width, statsX - 10 - nameX)), name.height});

  // Six slots take 6 * 20 + 5 * 7 = 155 points.
  const double slotsW = kItemSlots * kSlot + (kItemSlots - 1) * kSlotGap;
  itemsViewCntr_->setFrame(Rect{nameX, portrait.maxY() - kSlot, slotsW, kSlot});
  for (size_t i = 0; i < items_.size(); ++i)
    items_[i]->setFrame(Rect{i * (kSlot + kSlotGap), 0, kSlot, kSlot});
  const double spellsW = kSpellSlots * kSlot + (kSpellSlots - 1) * kSlotGap;
  // Two slots take 47 points, ending 10 points from the right edge: in a 320-point row they start
  // at 263, clear of the items, which end at 215.
  skillsViewCntr_->setFrame(Rect{b.width() - 10 - spellsW, portrait.maxY() - kSlot, spellsW, kSlot});
  for (size_t i = 0; i < spells_.size(); ++i)
    spells_[i]->setFrame(Rect{i * (kSlot + kSlotGap), 0, kSlot, kSlot});
}

KWTournamentMatchCharacterElement::KWTournamentMatchCharacterElement(KWTournamentMatchRoundHero hero,
                                                                     platform::ui::Color color,
                                                                     bool inWinningTeam)
    : hero_(std::move(hero)), color_(color), inWinningTeam_(inWinningTeam) {}

std::shared_ptr<RZElementCell> KWTournamentMatchCharacterElement::makeCell(
    const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWTournamentMatchCharacterElementCell>(platform::ui::TableViewCellStyle::Value1,
                                                                    reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWTournamentMatchCharacterElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  // Runs on each request for a cell, so a reused one takes over this row's hero and colour. A cell
  // of another type is returned untouched.
  if (auto* own = dynamic_cast<KWTournamentMatchCharacterElementCell*>(cell.get())) {
    own->setHero(hero_, inWinningTeam_);
    own->avatar().setColor(color_);
  }
  return cell;
}

}  // namespace tolvan
