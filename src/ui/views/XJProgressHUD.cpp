/*
 * Builds the themed boxes on top of the platform HUD. The functions that show a box first remove
 * what the view already has, without a fade, then create a HUD registered for theme changes, set
 * its look and lay it out at once. Loading boxes get theirs from configureLoadingHUDView, success
 * and error boxes from showIconBox. Where a delay above 0 applies, the hide is scheduled last; the
 * progress and recording boxes have none and stay until they are dismissed. Without a theme the
 * colours are left as they are.
 */
#include "ui/views/XJProgressHUD.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/KWScreenLooks.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeHud.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/views/KWLoadingHUDView.h"

namespace tolvan {

using platform::ui::ProgressHUD;
using platform::ui::View;

namespace {

// Null when no theme manager is found for the view, so callers must check the result before they
// read a colour.
std::shared_ptr<const KWThemeHud> hudTheme(const View* view) {
  auto themes = kwThemesOf(view);
  return themes ? themes->app()->hud() : nullptr;
}

// Never returns null: an asset that is not found gives an image view without an image, so callers
// that need the image's size must check image(). With templ the picture is drawn in the view's
// tint colour instead of its own colours.
std::shared_ptr<platform::ui::ImageView> iconView(const char* asset, bool templ) {
  auto image = platform::ui::ImageAssets::shared().named(asset);
  if (image && templ) image = image->withRenderingMode(platform::ui::ImageRenderingMode::AlwaysTemplate);
  return std::make_shared<platform::ui::ImageView>(image);
}

}  // namespace

// Use this and not the constructor alone: registration needs the shared pointer, which does not
// exist yet while the constructor runs.
std::shared_ptr<XJProgressHUD> XJProgressHUD::create() {
  auto hud = std::make_shared<XJProgressHUD>();
  kwRegisterThemeable(hud.get(), hud);
  hud->configureTheme();
  return hud;
}

XJProgressHUD::XJProgressHUD() {
  label().setFont(KWTheme::fontOfSize(14));
  detailsLabel().setFont(KWTheme::fontOfSize(14));
}

// Only recolours what is there, so it can run again at any time without touching texts, mode or a
// scheduled hide.
void XJProgressHUD::configureTheme() {
  auto theme = hudTheme(this);
  if (!theme) return;
  setContentColor(theme->colorText());
  if (auto image = std::dynamic_pointer_cast<platform::ui::ImageView>(customView())) {
    image->setTintColor(theme->colorIconTint());
  }
  // The text-less loading HUD keeps its clear box.
  if (bezelView().backgroundColor().a > 0) bezelView().setBackgroundColor(theme->colorBG());
}

// Goes by the type of the custom view and not by text or colour, so the text-less form counts as
// loading too. The guard in ViewHud.cpp relies on this; giving the loading box another kind of
// custom view would switch that guard off.
bool XJProgressHUD::isLoadingHUD() const {
  return dynamic_cast<KWLoadingHUDView*>(customView().get()) != nullptr;
}

// The HUD is already on the view when the caller sets its look, which is why the callers end with
// a layout pass.
std::shared_ptr<XJProgressHUD> XJProgressHUD::addTo(View& view) {
  auto hud = create();
  hud->showInView(view, true);
  return hud;
}

// Shared by the shown loading boxes and the detached one from loadingHUD. It sets the default
// phrase, which showLoadingHUD may replace afterwards, and a label font of 12 in place of the
// constructor's 14.
void XJProgressHUD::configureLoadingHUDView(XJProgressHUD& hud) {
  hud.setRemoveFromSuperViewOnHide(true);
  hud.label().setText(kwPhraseOf(&hud, "ky_hud_loading"));
  hud.label().setFont(KWTheme::fontOfSize(12));
  auto theme = hudTheme(&hud);
  if (theme) hud.setContentColor(theme->colorText());
  hud.setMode(Mode::CustomView);
  const auto size = KWLoadingHUDView::commonSize();
  hud.setCustomView(std::make_shared<KWLoadingHUDView>(platform::ui::Rect{0, 0, size.width, size.height}));
  hud.setSquare(true);
  hud.setBezelStyle(BezelStyle::SolidColor);
  if (theme) hud.bezelView().setBackgroundColor(theme->colorBG());
  hud.setNeedsLayout();
}

std::shared_ptr<XJProgressHUD> XJProgressHUD::showLoadingHUD(const std::optional<std::string>& text,
                                                             View& view, double hideAfterDelay) {
  // Removed without animation, so that the old box is not still fading under the new one.
  ProgressHUD::hideHUDForView(view, false);
  auto hud = addTo(view);
  configureLoadingHUDView(*hud);
  // Only a missing text falls back to the phrase; an empty string is taken as given and leaves the
  // label empty.
  hud->label().setText(text ? *text : kwPhraseOf(hud.get(), "ky_hud_loading"));
  hud->layoutIfNeeded();
  if (hideAfterDelay > 0) hud->hideAnimated(true, hideAfterDelay);
  return hud;
}

std::shared_ptr<XJProgressHUD> XJProgressHUD::showLoadingHUD(const std::optional<std::string>& text,
                                                             View& view) {
  return showLoadingHUD(text, view, kLoadingDelay);
}

std::shared_ptr<XJProgressHUD> XJProgressHUD::showLoadingHUDInView(View& view) {
  return showLoadingHUD(std::nullopt, view);
}

std::shared_ptr<XJProgressHUD> XJProgressHUD::showLoadingHUDInViewWithoutTimeout(View& view) {
  return showLoadingHUD(kwPhraseOf(&view, "ky_hud_loading"), view, 0);
}

// Starts as a normal loading box, with its 20-second limit, and is stripped afterwards. The order
// is needed because the setup paints the bezel and fills the label. The bezel's alpha of 0 is also
// the mark by which configureTheme knows to leave it clear on a theme change.
std::shared_ptr<XJProgressHUD> XJProgressHUD::showLoadingHUDWithoutTextInView(View& view) {
  auto hud = showLoadingHUD(std::nullopt, view, kLoadingDelay);
  hud->bezelView().setBackgroundColor(platform::ui::Color::clear());
  hud->backgroundView().setBackgroundColor(platform::ui::Color::clear());
  hud->label().setText("");
  hud->setNeedsLayout();
  hud->layoutIfNeeded();
  return hud;
}

// Belongs to no view, has an empty frame and no scheduled hide: the caller has to place it, show
// it and take it down.
std::shared_ptr<XJProgressHUD> XJProgressHUD::loadingHUD() {
  auto hud = create();
  hud->setFrame({});
  configureLoadingHUDView(*hud);
  return hud;
}

// Common path of the success and error boxes, which differ only in asset and delay. Text and
// detail are each optional, and a missing one leaves its label untouched.
std::shared_ptr<XJProgressHUD> XJProgressHUD::showIconBox(const char* asset,
                                                          const std::optional<std::string>& text,
                                                          const std::optional<std::string>& detailText,
                                                          View& view, double delay) {
  // Clears every HUD of the view, a loading one included, so a result takes the place of the
  // loading box without a separate hide call.
  ProgressHUD::hideAllHUDsForView(view, false);
  auto hud = addTo(view);
  hud->setRemoveFromSuperViewOnHide(true);
  auto theme = hudTheme(hud.get());
  if (theme) hud->setContentColor(theme->colorText());
  // A lower bound, so that short messages give boxes of the same size while longer ones can still
  // grow.
  hud->setMinSize({140, 125});
  if (text) hud->label().setText(*text);
  if (detailText) hud->detailsLabel().setText(*detailText);
  hud->setMode(Mode::CustomView);
  // Loaded as a template because the tint set below, and again by configureTheme, would not colour
  // it otherwise.
  auto icon = iconView(asset, true);
  icon->setFrame({0, 0, 45, 45});
  if (theme) icon->setTintColor(theme->colorIconTint());
  hud->setCustomView(icon);
  hud->setBezelStyle(BezelStyle::SolidColor);
  if (theme) hud->bezelView().setBackgroundColor(theme->colorBG());
  hud->setNeedsLayout();
  hud->layoutIfNeeded();
  // With a delay of 0 or less the box stays until it is dismissed.
  if (delay > 0) hud->hideAnimated(true, delay);
  return hud;
}

std::shared_ptr<XJProgressHUD> XJProgressHUD::showErrorHUD(const std::optional<std::string>& text,
                                                           const std::optional<std::string>& detailText,
                                                           View& view, double delay) {
  return showIconBox("general_popup_icon_error", text, detailText, view, delay);
}

std::shared_ptr<XJProgressHUD> XJProgressHUD::showErrorHUD(const std::optional<std::string>& text,
                                                           const std::optional<std::string>& detailText,
                                                           View& view) {
  return showErrorHUD(text, detailText, view, kErrorDelay);
}

std::shared_ptr<XJProgressHUD> XJProgressHUD::showErrorHUD(const std::optional<std::string>& text,
                                                           View& view) {
  return showErrorHUD(text, std::nullopt, view);
}

std::shared_ptr<XJProgressHUD> XJProgressHUD::showSuccessHUD(const std::optional<std::string>& text,
                                                             const std::optional<std::string>& detailText,
                                                             View& view) {
  return showIconBox("general_popup_icon_success", text, detailText, view, kSuccessDelay);
}

std::shared_ptr<XJProgressHUD> XJProgressHUD::showSuccessHUD(const std::optional<std::string>& text,
                                                             View& view) {
  return showSuccessHUD(text, std::nullopt, view);
}

// Fades the box out, unlike the removal before a new box, and goes through the call for a single
// HUD, not the one for all.
void XJProgressHUD::dismissHUDInView(View& view) {
  ProgressHUD::hideHUDForView(view, true);
}

// Comes without text. The caller keeps the returned HUD to set its progress and must dismiss it.
std::shared_ptr<XJProgressHUD> XJProgressHUD::showProgressLoadingHUDInView(View& view) {
  ProgressHUD::hideAllHUDsForView(view, false);
  auto hud = addTo(view);
  hud->setMode(Mode::Determinate);
  hud->setRemoveFromSuperViewOnHide(true);
  hud->layoutIfNeeded();
  return hud;
}

std::shared_ptr<XJProgressHUD> XJProgressHUD::showRecordingHUDInView(View& view) {
  ProgressHUD::hideAllHUDsForView(view, false);
  // Uses create and showInView instead of addTo so that the opacity is set before the box appears.
  auto hud = create();
  hud->setOpacity(0.5);
  hud->showInView(view, true);
  hud->setRemoveFromSuperViewOnHide(true);
  hud->setMode(Mode::CustomView);
  hud->setMinSize({125, 125});
  auto icon = iconView("voice_talking_0", false);
  // Takes the picture's own size, or 0 x 0 if the asset was not found.
  icon->setFrame({0, 0, icon->image() ? icon->image()->size().width : 0,
                  icon->image() ? icon->image()->size().height : 0});
  hud->setCustomView(icon);
  hud->label().setText(kwPhraseOf(hud.get(), "bt_move_up_to_cancel"));
  hud->layoutIfNeeded();
  return hud;
}

// Meant to be called repeatedly on the recording box as the level changes. From 1 to 5 the asset
// number is the type minus one, so 3 shows voice_talking_2; 0 shares the lowest picture with 1.
void XJProgressHUD::updateCustomView(XJProgressHUD& hud, int64_t type) {
  const char* asset = nullptr;
  switch (type) {
    case 0:
    case 1:
      asset = "voice_talking_0";
      break;
    case 2:
      asset = "voice_talking_1";
      break;
    case 3:
      asset = "voice_talking_2";
      break;
    case 4:
      asset = "voice_talking_3";
      break;
    case 5:
      asset = "voice_talking_4";
      break;
    case 99:
      asset = "icon_taking_cancel";
      break;
    default:
      // Leaves before the custom view is replaced, so the last icon stays up.
      return;
  }
  auto icon = iconView(asset, false);
  if (icon->image()) icon->setFrame({0, 0, icon->image()->size().width, icon->image()->size().height});
  hud.setCustomView(icon);
  // Only marks the box for the next layout pass instead of laying it out at once, so several
  // changes in a row can share one pass.
  hud.setNeedsLayout();
}

}  // namespace tolvan
