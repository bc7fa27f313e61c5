/*
 * Builds a button that takes its least size from its label: constraints keep room around the text,
 * and each layout pass turns the height it ends up with into the corner radius.
 */
#include "ui/views/KWRebrandOkayButton.h"

#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWTheme.h"

namespace tolvan {

using platform::ui::anchors;
using platform::ui::ConstraintMaker;

KWRebrandOkayButton::KWRebrandOkayButton(const platform::ui::Rect& frame) : KWTouchableOpacity(frame) {
  setBackgroundColor(platform::ui::Color::fromHex("#eb3737").value_or(platform::ui::Color::red()));
  okLbl_ = std::make_shared<platform::ui::Label>();
  okLbl_->setText(kwPhraseOf(this, "ky_bt_ok"));
  okLbl_->setFont(KWTheme::fontOfSize(13));
  okLbl_->setTextColor(platform::ui::Color::whiteColor());
  addSubview(okLbl_);
  okLbl_->makeConstraints([&](ConstraintMaker& make) {
    make.top().greaterThanOrEqualTo(anchors(this).top()).offset(10);
    make.bottom().lessThanOrEqualTo(anchors(this).bottom()).offset(-10);
    make.leading().greaterThanOrEqualTo(anchors(this).leading()).offset(24);
    make.trailing().lessThanOrEqualTo(anchors(this).trailing()).offset(-24);
    // The edges above are only limits, so a button made wider by its parent keeps the text centred
    // and unstretched.
    make.center().equalTo(this);
  });
}

void KWRebrandOkayButton::layoutSubviews() {
  KWTouchableOpacity::layoutSubviews();
  // The height is known only after layout; 36 points give a radius of 18.
  layer()->setCornerRadius(bounds().height() / 2);
}

}  // namespace tolvan
