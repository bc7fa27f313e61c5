/*
 * Builds a row of avatar, two text labels and a bottom divider, and shares one localized phrase
 * out between the labels. The constructor makes the subviews before it calls setFbName and
 * configureTheme, since both dereference them. setFbName changes the texts and requests a layout;
 * layoutSubviews then measures the labels and places everything from the current bounds.
 * configureTheme sets colours alone, so a theme change needs no new measuring.
 */
#include "games/screens/KWGameConnectExplainView.h"

#include <algorithm>

#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWFBAvatarView.h"
#include "util/PhraseFormatter.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

std::shared_ptr<KWGameConnectExplainView> KWGameConnectExplainView::create(const Rect& frame) {
  auto view = std::make_shared<KWGameConnectExplainView>(frame);
  // Registration needs a shared_ptr to the view, which does not exist yet inside the constructor.
  // The aliasing pointer shares the view's ownership while pointing at its KWThemeable base.
  if (auto themes = kwThemesOf(view.get()))
    themes->registerThemeable(std::shared_ptr<KWThemeable>(view, view.get()));
  return view;
}

KWGameConnectExplainView::KWGameConnectExplainView(const Rect& frame) : View(frame) {
  avatar_ = KWFBAvatarView::create({0, 0, kAvatarSide, kAvatarSide});
  addSubview(avatar_);
  textContainer_ = std::make_shared<platform::ui::View>();
  addSubview(textContainer_);
  connectGreeting_ = std::make_shared<platform::ui::Label>();
  connectGreeting_->setFont(KWTheme::fontOfSize(16));
  connectGreeting_->setNumberOfLines(0);
  textContainer_->addSubview(connectGreeting_);
  connectExplain_ = std::make_shared<platform::ui::Label>();
  connectExplain_->setFont(KWTheme::fontOfSize(14));
  connectExplain_->setNumberOfLines(0);
  textContainer_->addSubview(connectExplain_);
  divider_ = std::make_shared<platform::ui::View>();
  addSubview(divider_);
  setFbName("");
  configureTheme();
}

void KWGameConnectExplainView::setFbName(const std::string& name) {
  fbName_ = name;
  const std::string text = formatPhrase(kwPhraseOf(this, "ky_label_game_connect_explain"), {name});
  // With "A\nB\nC" the greeting becomes "A" and the explanation "C", and "B" is not shown. With
  // one break, first and last are the same position and nothing is lost.
  const auto first = text.find('\n');
  const auto last = text.rfind('\n');
  // A phrase without a line break names both labels.
  connectGreeting_->setText(first == std::string::npos ? text : text.substr(0, first));
  connectExplain_->setText(last == std::string::npos ? text : text.substr(last + 1));
  setNeedsLayout();
}

Size KWGameConnectExplainView::sizeThatFits(Size size) const {
  return {size.width, 20 + kAvatarSide + 20};
}

void KWGameConnectExplainView::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  avatar_->setFrame({16, 20, kAvatarSide, kAvatarSide});
  const double textX = avatar_->frame().maxX() + 18;
  // textX is 16 + 68 + 18 = 102, so a 375 wide view leaves 250 for text. A view narrower than 125
  // would give a negative width, hence the floor of 0.
  const double textW = std::max(0.0, b.width() - 23 - textX);
  const double greetingH = connectGreeting_->sizeThatFits({textW, 1e6}).height;
  const double explainH = connectExplain_->sizeThatFits({textW, 1e6}).height;
  const double blockH = greetingH + 4 + explainH;
  // The avatar's middle is at 20 + 34 = 54, so a block 60 high starts at 24, and one 120 high
  // starts at -6, above the view's top edge.
  textContainer_->setFrame({textX, avatar_->frame().midY() - blockH / 2, textW, blockH});
  connectGreeting_->setFrame({0, 0, textW, greetingH});
  connectExplain_->setFrame({0, greetingH + 4, textW, explainH});
  divider_->setFrame({0, b.height() - KWTheme::pixel(), b.width(), KWTheme::pixel()});
}

void KWGameConnectExplainView::configureTheme() {
  const auto& common = *kwThemesOf(this)->app()->common();
  setBackgroundColor(common.bgColor());
  connectGreeting_->setTextColor(common.primaryTextColor());
  connectExplain_->setTextColor(common.primaryLighterTextColor());
  divider_->setBackgroundColor(common.cellSeparatorColor());
}

}  // namespace tolvan
