/*
 * Rebuilds the chooser's rows from the stored games and selection each time the datasource asks
 * for them, and folds the list by animating the table's height. Setters store their value first
 * and then refresh, because the row builder reads the members and takes no arguments. A row tap
 * comes back through didSelectElement, which moves the selection and then notifies subscribers.
 * One flag, showing_, decides the table's height in every layout pass and whether a finished
 * fold-up may remove the view, so it is set before the animation that depends on it.
 */
#include "luckydraw/views/native/KWLuckyDrawGameSelectModal.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "luckydraw/KWLuckyDrawGameObject.h"
#include "luckydraw/views/native/KWLuckyDrawGameSelectElement.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "ui/KWScreenLooks.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

// Compares contents, not pointers, so a selection that came from another list still marks its row.
// Categories are compared in order: the same ones in a different sequence make the games unequal.
bool luckyDrawGamesEqual(const KWLuckyDrawGameObject& a, const KWLuckyDrawGameObject& b) {
  if (a.code != b.code || a.gameID != b.gameID || a.name != b.name || a.note != b.note ||
      a.versionStr != b.versionStr || a.isMobileGame != b.isMobileGame || a.hideInIndex != b.hideInIndex ||
      a.canDraw != b.canDraw || a.hasMultiServer != b.hasMultiServer ||
      a.categories.size() != b.categories.size())
    return false;
  for (size_t i = 0; i < a.categories.size(); ++i) {
    const auto* x = a.categories[i].get();
    const auto* y = b.categories[i].get();
    // Two null categories at the same index count as equal; a null against a real one does not.
    if (!x || !y) {
      if (x != y) return false;
      continue;
    }
    if (x->catID != y->catID || x->name != y->name || x->intro != y->intro || x->iconURL != y->iconURL ||
        x->bgColor != y->bgColor)
      return false;
  }
  return true;
}

// Finishes what the constructor cannot do: the datasource, the tap delegate and the theme
// registration need a shared pointer to the modal, which exists only after construction.
std::shared_ptr<KWLuckyDrawGameSelectModal> KWLuckyDrawGameSelectModal::create(
    const platform::ui::Rect& frame) {
  auto modal = std::make_shared<KWLuckyDrawGameSelectModal>(frame);
  // The modal owns the datasource that is given this closure, so a strong capture would form a
  // cycle.
  std::weak_ptr<KWLuckyDrawGameSelectModal> weak = modal;
  modal->datasource_ = RZElementsDatasource::create(modal->tableView_, [weak](RZRootElement& root) {
    auto self = weak.lock();
    if (!self) return;
    RZElement::Elements rows;
    for (const auto& game : self->games_) {
      // A null game still gets a row, but unmarked. If two listed games are equal in every field,
      // both are marked.
      const bool selected = self->selectedGame_ && game && luckyDrawGamesEqual(*self->selectedGame_, *game);
      auto row = std::make_shared<KWLuckyDrawGameSelectElement>(game, selected ? 1 : 0);
      row->addTarget(self, &KWLuckyDrawGameSelectModal::didSelectElement);
      rows.push_back(row);
    }
    // This row gets no target, so a tap on it selects nothing.
    auto blank = std::make_shared<RZElement>();
    blank->setBorderStyle(RZElementBorderStyleNone);
    rows.push_back(blank);
    auto section = std::make_shared<RZSectionElement>();
    section->setRows(rows);
    root.setSections({section});
  });
  modal->datasource_->buildElements();
  auto tap = std::make_shared<platform::ui::TapGestureRecognizer>();
  tap->setDelegate(modal);
  tap->addAction([weak](platform::ui::GestureRecognizer& g) {
    auto self = weak.lock();
    if (self && g.state() == platform::ui::GestureRecognizer::Recognized) self->dismiss();
  });
  modal->addGestureRecognizer(tap);
  kwRegisterThemeable(modal.get(), modal);
  modal->configureTheme();
  return modal;
}

KWLuckyDrawGameSelectModal::KWLuckyDrawGameSelectModal(const platform::ui::Rect& frame)
    : View(frame),
      tableView_(std::make_shared<platform::ui::TableView>(platform::ui::TableViewStyle::Plain)) {
  setBackgroundColor(platform::ui::Color::white(0, 0.5));
  setClipsToBounds(true);
  tableView_->setTableFooterView(std::make_shared<platform::ui::View>());
  tableView_->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
  tableView_->setAccessibilityIdentifier("KWLuckyDrawGameSelectModal.list");
  addSubview(tableView_);
}

// Ends the stream, so subscribers learn that no more picks will follow.
KWLuckyDrawGameSelectModal::~KWLuckyDrawGameSelectModal() {
  didSelectGame_.sendCompleted();
}

void KWLuckyDrawGameSelectModal::setGames(std::vector<std::shared_ptr<KWLuckyDrawGameObject>> games) {
  games_ = std::move(games);
  // The selection is kept; if no new game equals it, no row is marked.
  if (datasource_) datasource_->refresh();
  setNeedsLayout();
}

void KWLuckyDrawGameSelectModal::setSelectedGame(std::shared_ptr<KWLuckyDrawGameObject> game) {
  selectedGame_ = std::move(game);
  if (datasource_) datasource_->refresh();
}

void KWLuckyDrawGameSelectModal::configureTheme() {
  tableView_->setBackgroundColor(kwAppThemeOf(this)->common()->bgColor());
}

void KWLuckyDrawGameSelectModal::layoutTable() {
  // Rows must be laid out before their total height is read. Three games give 3 × 54 + 44 = 206
  // points: a modal 500 high shows all 206, one 120 high shows 120 and the rest scrolls, and a
  // closed one shows 0.
  tableView_->layoutIfNeeded();
  const double content = tableView_->contentSize().height;
  const double height = showing_ ? std::min(content, bounds().height()) : 0;
  tableView_->setFrame({0, 0, bounds().width(), height});
}

void KWLuckyDrawGameSelectModal::layoutSubviews() {
  View::layoutSubviews();
  layoutTable();
}

void KWLuckyDrawGameSelectModal::showFromPoint(platform::ui::Point point) {
  showPoint_ = point;
  show();
}

void KWLuckyDrawGameSelectModal::show() {
  // Laying out while showing_ is still false puts a closed chooser's table at height 0, the start
  // of the unfolding. Setting the flag earlier would give the table its full height before the
  // animation.
  layoutIfNeeded();
  setAlpha(0);
  showing_ = true;
  auto weak = platform::weakSelf(this);
  View::animate(kAnimationDuration, [weak] {
    if (auto self = weak.lock()) {
      self->setAlpha(1);
      self->layoutTable();
    }
  });
}

void KWLuckyDrawGameSelectModal::dismiss() {
  // Cleared before the animation, since layoutTable then folds to 0 and the completion can tell
  // whether show ran in between.
  showing_ = false;
  auto weak = platform::weakSelf(this);
  View::animate(
      kAnimationDuration,
      [weak] {
        if (auto self = weak.lock()) {
          self->setAlpha(0);
          self->layoutTable();
        }
      },
      [weak](bool) {
        // Removed also when the fold-up was cut short; not when it was
        // opened again meanwhile.
        auto self = weak.lock();
        if (self && !self->showing_) self->removeFromSuperview();
      });
}

void KWLuckyDrawGameSelectModal::didSelectElement(RZElement& element) {
  auto* row = dynamic_cast<KWLuckyDrawGameSelectElement*>(&element);
  if (!row) return;
  // The selection changes before the send, so a subscriber that reads selectedGame() gets the new
  // one. The refresh may replace the rows, so the row is not touched after this call.
  setSelectedGame(row->game());
  didSelectGame_.sendNext(platform::sharedSelf(this));
}

bool KWLuckyDrawGameSelectModal::gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) {
  // Row taps reach the list; only the backdrop closes it.
  return !tableView_->frame().contains(recognizer.locationInView(this));
}

}  // namespace tolvan
