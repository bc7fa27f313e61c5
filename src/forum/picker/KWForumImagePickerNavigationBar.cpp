/*
 * Builds the bar above the picker's grid and places its parts by hand. `create` makes the bar,
 * connects its three controls and gives it its colours; from then on a tap leaves as a signal, and
 * whoever listens decides what it does. Two flags, access and hidden done, settle which parts are
 * visible, and `setHasPermission` is where they are applied. Colours come from `configureTheme`
 * and frames from `layoutSubviews`, which measures the texts again on every pass.
 */
#include "forum/picker/KWForumImagePickerNavigationBar.h"

#include "ui/KWScreenLooks.h"

#include <algorithm>

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/theme/KWThemeContentCreateBottomBar.h"
#include "ui/theme/KWThemeManager.h"
#include "util/PhraseLookup.h"

namespace tolvan {

using platform::ui::Button;
using platform::ui::Color;
using platform::ui::Label;

namespace {

// These two stay the same in light and dark; `configureTheme` replaces only the colour of a
// disabled done button.
const Color kButtonBlue = Color::fromRGBHex(0x0086ff);
const Color kHintRed = Color::fromRGBHex(0xeb3737);

}  // namespace

// The way to get a working bar: one built by the constructor alone sends no taps and has no theme
// colours. The wiring is done here because a weak reference to the bar needs the shared pointer
// that owns it, which does not exist yet inside the constructor.
std::shared_ptr<KWForumImagePickerNavigationBar> KWForumImagePickerNavigationBar::create(bool hasPermission) {
  auto bar = std::make_shared<KWForumImagePickerNavigationBar>(hasPermission);
  auto weak = platform::weakSelf(bar.get());
  // Ties one control to one subject, named by a member pointer so that the three buttons share the
  // code. The handler holds the bar weakly: the bar owns the control, and a strong reference back
  // would keep both alive for good. A tap that comes after the bar is gone does nothing.
  auto on = [weak](platform::ui::Control& c,
                   rx::Subject<rx::Unit> KWForumImagePickerNavigationBar::*subject) {
    c.addTarget(weak, platform::ui::ControlEventTouchUpInside, [weak, subject](platform::ui::Control&) {
      if (auto self = weak.lock()) ((*self).*subject).sendNext(rx::Unit{});
    });
  };
  on(*bar->cancel_, &KWForumImagePickerNavigationBar::didTapCancel_);
  on(*bar->done_, &KWForumImagePickerNavigationBar::didTapDone_);
  on(*bar->titleView_, &KWForumImagePickerNavigationBar::didTapTitle_);
  kwRegisterThemeable(bar.get(), bar);
  // Called directly for the first colours; the registration above is for the theme changes that
  // come later.
  bar->configureTheme();
  return bar;
}

KWForumImagePickerNavigationBar::KWForumImagePickerNavigationBar(bool hasPermission)
    : statusBarOverlay_(std::make_shared<platform::ui::View>()),
      contentView_(std::make_shared<platform::ui::View>()),
      cancel_(Button::make()),
      done_(Button::make()),
      titleView_(std::make_shared<platform::ui::Control>()),
      albumNameLbl_(std::make_shared<Label>()),
      lblSelectImage_(std::make_shared<Label>()),
      tapHereView_(std::make_shared<platform::ui::View>()),
      tapHereToChange_(std::make_shared<Label>()),
      downArrow_(std::make_shared<platform::ui::ImageView>()),
      bottomDivider_(std::make_shared<platform::ui::View>()),
      hasPermission_(hasPermission) {
  setAccessibilityIdentifier("KWForumImagePickerNavigationBar");
  cancel_->setTitle(kwPhraseOf(this, "ky_bt_cancel"));
  cancel_->setTitleColor(kButtonBlue);
  cancel_->titleLabel()->setFont(KWTheme::fontOfSize(14));
  cancel_->setAccessibilityIdentifier("KWForumImagePickerNavigationBar.cancel");
  done_->setTitle(kwPhraseOf(this, "ky_bt_done"));
  done_->setTitleColor(kButtonBlue);
  done_->titleLabel()->setFont(KWTheme::fontOfSize(14));
  done_->setAccessibilityIdentifier("KWForumImagePickerNavigationBar.done");
  done_->setEnabled(false);
  titleView_->setAccessibilityIdentifier("KWForumImagePickerNavigationBar.title");
  lblSelectImage_->setText(kwPhraseOf(this, "ky_select_image"));
  lblSelectImage_->setFont(KWTheme::fontOfSize(17));
  lblSelectImage_->setTextAlignment(platform::ui::TextAlignment::Center);
  albumNameLbl_->setFont(KWTheme::fontOfSize(17));
  albumNameLbl_->setTextAlignment(platform::ui::TextAlignment::Center);
  tapHereToChange_->setText(kwPhraseOf(this, "ky_tap_change"));
  tapHereToChange_->setFont(KWTheme::fontOfSize(10));
  tapHereToChange_->setTextColor(kHintRed);
  auto arrow = platform::ui::ImageAssets::shared().named("cameraroll_nav_ic_arrow_down");
  // As a template the arrow takes the tint colour set below instead of its own pixels. If the
  // asset is missing the image stays null, and the layout then reserves 12 by 12 for it.
  if (arrow) arrow = arrow->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
  downArrow_->setImage(arrow);
  downArrow_->setTintColor(kHintRed);
  // The title area takes the taps; what it holds only shows.
  for (auto* v : std::initializer_list<platform::ui::View*>{albumNameLbl_.get(), tapHereView_.get(),
                                                            tapHereToChange_.get(), downArrow_.get()})
    v->setUserInteractionEnabled(false);
  addSubview(statusBarOverlay_);
  addSubview(contentView_);
  // Added after the content view, which reaches down to the bar's lower edge, so the line is drawn
  // over it.
  addSubview(bottomDivider_);
  contentView_->addSubview(cancel_);
  contentView_->addSubview(done_);
  contentView_->addSubview(titleView_);
  contentView_->addSubview(lblSelectImage_);
  titleView_->addSubview(albumNameLbl_);
  titleView_->addSubview(tapHereView_);
  tapHereView_->addSubview(tapHereToChange_);
  tapHereView_->addSubview(downArrow_);
  // Comes last because it shows and hides views made above. `hideDone_` is still false here, so
  // done is visible exactly when access is given.
  setHasPermission(hasPermission);
}

// Static, so the height can be asked for before a bar exists.
double KWForumImagePickerNavigationBar::requiredHeight() {
  return KWThemedNavigationBar::requiredHeight();
}

platform::ui::Control& KWForumImagePickerNavigationBar::titleControl() const {
  return *titleView_;
}

std::string KWForumImagePickerNavigationBar::albumName() const {
  return albumNameLbl_->text();
}

void KWForumImagePickerNavigationBar::setAlbumName(const std::string& name) {
  albumNameLbl_->setText(name);
  // The name is centred by its measured width, so a new text needs new frames.
  setNeedsLayout();
}

// The title and the "ky_select_image" label replace each other, while cancel stays in both states.
// With access and `hideDone_` set, only done goes and the title remains; without access done is
// hidden whatever `hideDone_` says.
void KWForumImagePickerNavigationBar::setHasPermission(bool granted) {
  hasPermission_ = granted;
  done_->setHidden(!granted || hideDone_);
  tapHereView_->setHidden(!granted);
  titleView_->setHidden(!granted);
  lblSelectImage_->setHidden(granted);
}

// Runs at creation and may run again, so it only sets colours and leaves texts, visibility and
// frames alone.
void KWForumImagePickerNavigationBar::configureTheme() {
  const auto& theme = *kwAppThemeOf(this);
  const auto& common = *theme.common();
  setBackgroundColor(common.bgColor());
  done_->setTitleColor(theme.contentCreateBottomBar()->colorSendDisabled(),
                       platform::ui::ControlStateDisabled);
  lblSelectImage_->setTextColor(common.primaryTextColor());
  albumNameLbl_->setTextColor(common.primaryTextColor());
  bottomDivider_->setBackgroundColor(common.separatorColor());
}

void KWForumImagePickerNavigationBar::layoutSubviews() {
  View::layoutSubviews();
  const auto b = bounds();
  // The status bar's height when the layout is made; the content below it.
  const double statusBar = std::clamp(platform::ui::Screen::main().statusBarHeight(), 0.0, b.height());
  statusBarOverlay_->setFrame({0, 0, b.width(), statusBar});
  contentView_->setFrame({0, statusBar, b.width(), b.height() - statusBar});
  const double h = contentView_->frame().height();
  const double w = b.width();

  const auto cancelSize = cancel_->sizeThatFits({w, h});
  cancel_->setFrame({13, (h - cancelSize.height) / 2, cancelSize.width, cancelSize.height});
  const auto doneSize = done_->sizeThatFits({w, h});
  done_->setFrame({w - 5 - doneSize.width, (h - doneSize.height) / 2, doneSize.width, doneSize.height});
  // Centred, 5 points clear of cancel and of done, whichever is closer.
  const double side = std::max(cancel_->frame().maxX() + 5, w - done_->frame().x() + 5);
  // Two wide buttons can use up the whole width; the title then shrinks to nothing instead of
  // getting a negative width.
  const double titleW = std::max(0.0, w - 2 * side);
  titleView_->setFrame({(w - titleW) / 2, 0, titleW, h});
  const auto selectSize = lblSelectImage_->sizeThatFits({w, h});
  lblSelectImage_->setFrame({(w - selectSize.width) / 2, 0, selectSize.width, h});

  const auto nameSize = albumNameLbl_->sizeThatFits({titleW, h});
  // A long album name is cut to the title's width. It hangs 5 points from the top, and the hint
  // row below stands 5 points from the bottom.
  const double nameW = std::min(titleW, nameSize.width);
  albumNameLbl_->setFrame({(titleW - nameW) / 2, 5, nameW, nameSize.height});
  const auto hintSize = tapHereToChange_->sizeThatFits({titleW, h});
  const auto arrowSize = downArrow_->image() ? downArrow_->image()->size() : platform::ui::Size{12, 12};
  const double rowH = std::max(hintSize.height, arrowSize.height);
  const double rowW = std::min(titleW, hintSize.width + 5 + arrowSize.width);
  tapHereView_->setFrame({(titleW - rowW) / 2, h - 5 - rowH, rowW, rowH});
  // When the row is too narrow the hint gives way and the arrow keeps its size. A hint of 70 with
  // an arrow of 12 wants 87; in a title of 60 the row is 60 and the hint gets 60 - 5 - 12 = 43.
  // Under 17 points nothing is left for the hint.
  tapHereToChange_->setFrame({0, 0, std::max(0.0, rowW - 5 - arrowSize.width), rowH});
  downArrow_->setFrame({tapHereToChange_->frame().maxX() + 5, (rowH - arrowSize.height) / 2, arrowSize.width,
                        arrowSize.height});
  const double px = KWTheme::pixel();
  bottomDivider_->setFrame({0, b.height() - px, w, px});
}

}  // namespace tolvan
