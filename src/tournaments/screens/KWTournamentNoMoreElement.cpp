/*
 * Shows a short centred phrase whose opacity follows the row's visible flag. Binding a cell sets
 * the opacity directly and gives the row a weak pointer to the cell's fade block; a later
 * setVisible calls that block, which animates the content's layer. The row keeps the flag itself,
 * so a change made while no cell is bound is picked up at the next binding.
 */
#include "tournaments/screens/KWTournamentNoMoreElement.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {

KWTournamentNoMoreElementCell::KWTournamentNoMoreElementCell(platform::ui::TableViewCellStyle style,
                                                             const std::string& reuseIdentifier)
    : RZElementCell(style, reuseIdentifier), noMoreLbl_(std::make_shared<platform::ui::Label>()) {
  noMoreLbl_->setFont(KWTheme::fontOfSize(14));
  contentView().addSubview(noMoreLbl_);
  configureTheme();
}

void KWTournamentNoMoreElementCell::configureTheme() {
  RZElementCell::configureTheme();
  noMoreLbl_->setTextColor(kwAppThemeOf(this)->common()->primaryLighterTextColor());
}

void KWTournamentNoMoreElementCell::setContentOpacity(double opacity) {
  contentView().layer()->setOpacity(static_cast<float>(opacity));
}

const std::shared_ptr<KWTournamentNoMoreElementCell::Fade>&
KWTournamentNoMoreElementCell::visibleChangeCallback() {
  if (!visibleChangeCallback_) {
    // The cell owns this block, so a strong capture would form a cycle and keep the cell alive.
    auto weak = platform::weakSelf(this);
    visibleChangeCallback_ = std::make_shared<Fade>([weak](bool visible) {
      if (auto self = weak.lock()) self->fade(visible);
    });
  }
  return visibleChangeCallback_;
}

void KWTournamentNoMoreElementCell::fade(bool visible) {
  std::weak_ptr<platform::ui::Layer> weakLayer = contentView().layer();
  auto layer = weakLayer.lock();
  if (!layer) return;
  layer->removeAnimation(kFadeKey);
  auto animation = std::make_shared<platform::ui::BasicAnimation>("opacity");
  animation->setDuration(kFadeDuration);
  animation->fromValue = layer->opacity();
  animation->toValue = visible ? 1.0 : 0.0;
  // The animation has to stay on the layer past its end, because the completion looks it up by
  // kFadeKey and does nothing if it is gone.
  animation->setRemovedOnCompletion(false);
  // When the fade ends, what it shows becomes the layer's own opacity. A
  // fade replaced by a newer one ends unfinished and leaves the layer alone.
  animation->setCompletion([weakLayer](bool finished) {
    auto layer = weakLayer.lock();
    if (!finished || !layer || !layer->animationForKey(kFadeKey)) return;
    // The opacity is written before the animation is removed; in the other order the content could
    // jump back to the value the fade started from.
    layer->setOpacity(layer->presentationOpacity());
    layer->removeAnimation(kFadeKey);
  });
  layer->addAnimation(animation, kFadeKey);
}

void KWTournamentNoMoreElementCell::prepareForReuse() {
  RZElementCell::prepareForReuse();
  // The next request makes a new block, so the former row's weak pointer stays expired and cannot
  // fade the row shown next.
  visibleChangeCallback_.reset();
}

void KWTournamentNoMoreElementCell::layoutSubviews() {
  RZElementCell::layoutSubviews();
  const auto natural = noMoreLbl_->intrinsicContentSize();
  const auto b = bounds();
  // In a cell of 375 by 30, a label of 80 by 17 lands at x 147.5, y 6.5.
  noMoreLbl_->setFrame(platform::ui::Rect{(b.width() - natural.width) / 2, (b.height() - natural.height) / 2,
                                          natural.width, natural.height});
}

std::shared_ptr<RZElementCell> KWTournamentNoMoreElement::makeCell(const std::string& reuseIdentifier) const {
  return RZElementCell::make<KWTournamentNoMoreElementCell>(platform::ui::TableViewCellStyle::Value1,
                                                            reuseIdentifier);
}

std::shared_ptr<platform::ui::TableViewCell> KWTournamentNoMoreElement::cellForTableView(
    platform::ui::TableView& tableView) {
  auto cell = RZElement::cellForTableView(tableView);
  auto* own = dynamic_cast<KWTournamentNoMoreElementCell*>(cell.get());
  if (!own) return cell;
  if (type_ == 1) {
    own->noMoreLbl().setText(kwPhraseOf(&tableView, "ky_future_tournament"));
  } else if (type_ == 0) {
    own->noMoreLbl().setText(kwPhraseOf(&tableView, "ky_no_more"));
  }
  own->setContentOpacity(visible_ ? 1.0 : 0.0);
  visibleChangeCallback_ = own->visibleChangeCallback();
  // The label's frame depends on its text, which may just have changed, so the cell must be laid
  // out again.
  own->setNeedsLayout();
  return cell;
}

void KWTournamentNoMoreElement::setVisible(bool visible) {
  // Setting the same value again returns here, so repeated calls do not restart a running fade.
  if (visible == visible_) return;
  visible_ = visible;
  if (auto fade = visibleChangeCallback_.lock()) (*fade)(visible);
}

}  // namespace tolvan
