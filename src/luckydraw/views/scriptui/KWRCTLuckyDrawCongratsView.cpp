/*
 * Builds, fills and lays out the congratulations card. The constructor styles the views and nests
 * them, setHistory puts an entry's texts in place and starts loading the prize's icon, and one
 * frame calculation serves both measuring and layout, so the reported height is the one the
 * content takes up. The OK button leads through didTapOk to a weakly held delegate. The icon
 * arrives later through a callback, which first checks that the card still shows the same prize.
 */
#include "luckydraw/views/scriptui/KWRCTLuckyDrawCongratsView.h"

#include "platform/foundation/WeakSelf.h"

#include <algorithm>

#include "luckydraw/KWLuckyDrawHistoryObject.h"
#include "luckydraw/views/KWLuckyDrawTextLine.h"
#include "luckydraw/views/KWThemeLuckyDraw.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawCardStyle.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/webimage/WebImageManager.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemePopover.h"
#include "ui/theme/KWThemeRoundActionButton.h"

namespace tolvan {

using platform::ui::Rect;
using platform::ui::Size;

// One layout pass worked out in advance. The container and the two lines are in the card's
// coordinates, the icon and the name in the prize row's, and the rest in the container's; height
// is the whole card's.
struct KWRCTLuckyDrawCongratsView::Frames {
  Rect container, title, leftLine, rightLine, prize, icon, name, desc, note, ok;
  double height = 0;
};

// Needed besides the constructor because the button's action captures a weak pointer, and that can
// be taken only once a shared pointer owns the card.
std::shared_ptr<KWRCTLuckyDrawCongratsView> KWRCTLuckyDrawCongratsView::create(const Rect& frame) {
  auto card = std::make_shared<KWRCTLuckyDrawCongratsView>(frame);
  std::weak_ptr<KWRCTLuckyDrawCongratsView> weak = card;
  // A strong capture would let the card keep itself alive through its own button. The subscription
  // is stored in the card, so it lasts as long as the card does.
  card->okTap_ = card->okButton_->addAction(platform::ui::ControlEventTouchUpInside, [weak](auto&) {
    if (auto self = weak.lock()) self->didTapOk();
  });
  return card;
}

KWRCTLuckyDrawCongratsView::KWRCTLuckyDrawCongratsView(const Rect& frame)
    : View(frame),
      background_(std::make_shared<platform::ui::ImageView>()),
      container_(std::make_shared<platform::ui::View>()),
      leftCongratsLine_(std::make_shared<platform::ui::View>()),
      rightCongratsLine_(std::make_shared<platform::ui::View>()),
      congratsLabel_(std::make_shared<platform::ui::Label>()),
      prizeView_(std::make_shared<platform::ui::View>()),
      prizeIcon_(std::make_shared<platform::ui::ImageView>()),
      prizeName_(std::make_shared<platform::ui::Label>()),
      descLabel_(std::make_shared<platform::ui::Label>()),
      footerLabel_(std::make_shared<platform::ui::Label>()),
      okButton_(platform::ui::Button::make()) {
  const auto& app = *kwAppThemeOf(this);
  const auto& popover = *app.popover();
  background_->setImage(luckyDrawCardImage(app.module<KWThemeLuckyDraw>()->imgRCTCongrats()));
  background_->setUserInteractionEnabled(true);
  container_->setBackgroundColor(platform::ui::Color::clear());
  for (const auto& line : {leftCongratsLine_, rightCongratsLine_})
    line->setBackgroundColor(popover.separatorColor());
  congratsLabel_->setTextColor(popover.primaryTextColor());
  congratsLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
  congratsLabel_->setFont(KWTheme::boldFontOfSize(17));
  prizeIcon_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
  prizeIcon_->setBackgroundColor(platform::ui::Color::clear());
  prizeName_->setFont(KWTheme::fontOfSize(15));
  prizeName_->setTextColor(popover.primaryTextColor());
  prizeName_->setNumberOfLines(0);
  for (const auto& label : {descLabel_, footerLabel_}) {
    label->setFont(KWTheme::fontOfSize(14));
    label->setTextColor(popover.primaryLighterTextColor());
    label->setNumberOfLines(0);
    // Both labels start with this phrase, and setHistory replaces it. A card that never gets an
    // entry goes on showing it.
    label->setText(kwPhraseOf(this, "ky_hud_purchase_success"));
  }
  okButton_->setTitle(kwPhraseOf(this, "ky_bt_ok"), platform::ui::ControlStateNormal);
  KWThemeRoundActionButton::themeActionButton(*okButton_, popover.separatorColor(),
                                              popover.primaryTextColor(), KWTheme::pixel(),
                                              app.common()->colorBtnHighlighted());
  okButton_->setAccessibilityIdentifier("KWRCTLuckyDrawCongratsView.ok");
  addSubview(background_);
  background_->addSubview(container_);
  // The lines hang on the background and not on the container, so their frames must include the
  // container's offset of 18 and 98.
  background_->addSubview(leftCongratsLine_);
  background_->addSubview(rightCongratsLine_);
  container_->addSubview(congratsLabel_);
  container_->addSubview(prizeView_);
  prizeView_->addSubview(prizeIcon_);
  prizeView_->addSubview(prizeName_);
  container_->addSubview(descLabel_);
  container_->addSubview(footerLabel_);
  container_->addSubview(okButton_);
}

// Gives 0 when the picture is missing; sizeThatFits then measures with a width of 0 and the frame
// widths clamp at 0.
double KWRCTLuckyDrawCongratsView::preferredWidth() {
  auto image = platform::ui::ImageAssets::shared().named("popup_success_bg");
  return image ? image->size().width : 0;
}

void KWRCTLuckyDrawCongratsView::setHistory(std::shared_ptr<KWLuckyDrawHistoryObject> history) {
  history_ = std::move(history);
  // A null entry is stored, but the texts and icon already shown stay as they are.
  if (!history_) return;
  const auto& prize = history_->prize;
  congratsLabel_->setText(history_->title);
  // An entry may come without a prize: the name and description are then empty and no icon is
  // requested.
  prizeName_->setText(prize ? prize->name : std::string());
  platform::ui::TextAttributes attributes;
  attributes.font = KWTheme::fontOfSize(14);
  attributes.foregroundColor = kwAppThemeOf(this)->popover()->primaryLighterTextColor();
  descLabel_->setAttributedText(luckyDrawTextLine(prize ? prize->desc : std::string(), attributes));
  footerLabel_->setAttributedText(luckyDrawTextLine(history_->note, attributes));
  // The new texts change the line breaks, so the frames have to be worked out again.
  setNeedsLayout();
  // Cleared before the request, so the previous prize's icon doesn't stay beside the new name
  // while the download runs or after it fails.
  prizeIcon_->setImage(nullptr);
  auto url = prize ? platform::URL::parse(prize->iconURL) : std::nullopt;
  auto manager = platform::webimage::WebImageManager::shared();
  if (!url || !manager) return;  // no icon: the area stays empty
  // The load may outlast the card; the weak pointer lets the card go and turns a late answer into
  // nothing.
  auto weak = platform::weakSelf(this);
  (void)manager->loadImage(
      *url, platform::webimage::WebImageRetryFailed,
      [weak](const std::shared_ptr<platform::ui::Image>& image, const std::optional<platform::Error>&,
             platform::webimage::ImageCacheType, const std::optional<platform::URL>& loaded) {
        auto self = weak.lock();
        // The entry may have changed while the picture was loading. If prize A's icon arrives
        // after prize B was set, the addresses differ and the picture is dropped.
        if (!self || !image || !loaded || !self->history_ || !self->history_->prize ||
            self->history_->prize->iconURL != loaded->absoluteString())
          return;
        self->prizeIcon_->setImage(image);
      });
}

void KWRCTLuckyDrawCongratsView::didTapOk() {
  // The delegate is held weakly; once it is gone, a tap does nothing.
  if (auto d = delegate_.lock()) d->congratsViewDidTapOk(*this);
}

// Works from top to bottom, each part starting at the bottom of the one before, so the order of
// the steps matters. It only measures and moves no view. For a width of 300, cw is 264 and inner
// is 244.
KWRCTLuckyDrawCongratsView::Frames KWRCTLuckyDrawCongratsView::framesForWidth(double width) const {
  Frames f;
  const double cw = std::max(0.0, width - 2 * kContainerSide);
  const double inner = std::max(0.0, cw - 2 * kLineGap);  // "at least 10 inside the container"
  f.container = {kContainerSide, kContainerTop, cw, 0};
  // In the container's coordinates from here on.
  const auto title = congratsLabel_->sizeThatFits({cw, 100000});
  // A title wider than the container is cut to its width; both lines then clamp to a width of 0
  // instead of going negative.
  const double titleWidth = std::min(title.width, cw);
  f.title = {(cw - titleWidth) / 2, 16, titleWidth, title.height};
  // The title's middle is in the container's coordinates, so the container's top is added; half a
  // pixel less centres the hairline on it. A title 20 high has its middle at 26, which puts the
  // line's centre at 124.
  const double lineY = kContainerTop + f.title.midY() - KWTheme::pixel() / 2;
  const double titleLeft = kContainerSide + f.title.minX();
  const double titleRight = kContainerSide + f.title.maxX();
  // With a width of 300 and a title 100 wide, the title spans 100 to 200 in the card. The left
  // line runs from 35 to 90 and the right one from 210 to 265, each 55 long.
  f.leftLine = {kContainerSide + kLineInset, lineY,
                std::max(0.0, titleLeft - kLineGap - (kContainerSide + kLineInset)), KWTheme::pixel()};
  f.rightLine = {titleRight + kLineGap, lineY,
                 std::max(0.0, kContainerSide + cw - kLineInset - (titleRight + kLineGap)), KWTheme::pixel()};
  // The room left beside the icon and the 16 between them: 244 - 42 - 16 = 186. A longer name
  // wraps.
  const double nameRoom = std::max(0.0, inner - kIconSide - 16);
  const auto name = prizeName_->sizeThatFits({nameRoom, 100000});
  const double nameWidth = std::min(name.width, nameRoom);
  // Icon and name are centred as one group. A name 80 wide makes a row of 138, which starts at 63
  // in a container of 264.
  const double rowWidth = kIconSide + 16 + nameWidth;
  const double rowHeight = std::max(kIconSide, name.height);
  f.prize = {(cw - rowWidth) / 2, f.title.maxY() + 22, rowWidth, rowHeight};
  // The lower of the two is centred against the higher: a name 54 high puts the icon at 6, and one
  // 18 high sits at 12 beside the icon.
  f.icon = {0, (rowHeight - kIconSide) / 2, kIconSide, kIconSide};
  f.name = {kIconSide + 16, (rowHeight - name.height) / 2, nameWidth, name.height};
  // The description and the note share one centred column as wide as the
  // wider of them needs: a short description never squeezes the note into
  // a word a line.
  const double column = std::min(inner, std::max(descLabel_->sizeThatFits({inner, 100000}).width,
                                                 footerLabel_->sizeThatFits({inner, 100000}).width));
  // Measured again at the final column, which can be narrower than inner, so that the height
  // belongs to the width the label really gets. Widths of 120 and 200 give a column of 200; a need
  // of 300 is cut to 244.
  const auto desc = descLabel_->sizeThatFits({column, 100000});
  f.desc = {(cw - column) / 2, f.prize.maxY() + 21, column, desc.height};
  const auto note = footerLabel_->sizeThatFits({column, 100000});
  f.note = {f.desc.minX(), f.desc.maxY() + 2, column, note.height};
  const double okHeight = KWThemeRoundActionButton::actionButtonHeight();
  f.ok = {kLineInset, f.note.maxY() + 17, std::max(0.0, cw - 2 * kLineInset), okHeight};
  // Known only now, since it depends on everything above. With the button ending at 200, the
  // container is 217 high and the card 98 + 217 + 10 = 325.
  f.container.size.height = f.ok.maxY() + 17;
  f.height = kContainerTop + f.container.height() + kContainerBottom;
  return f;
}

// Only the width counts; 0 or less selects the card picture's own width. The height passed in is
// not used.
Size KWRCTLuckyDrawCongratsView::sizeThatFits(Size size) const {
  const double width = size.width > 0 ? size.width : preferredWidth();
  return {width, framesForWidth(width).height};
}

void KWRCTLuckyDrawCongratsView::layoutSubviews() {
  View::layoutSubviews();
  // Uses the same calculation as sizeThatFits, so a card given its fitted size holds its content
  // exactly. The height of the bounds affects only the background; the content keeps its own
  // positions.
  const auto f = framesForWidth(bounds().width());
  background_->setFrame(bounds());
  container_->setFrame(f.container);
  leftCongratsLine_->setFrame(f.leftLine);
  rightCongratsLine_->setFrame(f.rightLine);
  congratsLabel_->setFrame(f.title);
  prizeView_->setFrame(f.prize);
  prizeIcon_->setFrame(f.icon);
  prizeName_->setFrame(f.name);
  descLabel_->setFrame(f.desc);
  footerLabel_->setFrame(f.note);
  okButton_->setFrame(f.ok);
}

}  // namespace tolvan
