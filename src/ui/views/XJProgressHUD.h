#pragma once
// The app's themed heads-up box over the platform HUD: the loading ring, the
// success and error boxes with an icon, and the rarely used progress and
// voice-recording boxes, each with its fixed look, texts and hide delay.
// Screens normally go through the one-line operations of ViewHud.h.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ProgressHUD.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class XJProgressHUD : public platform::ui::ProgressHUD, public KWThemeable {
 public:
  static constexpr double kLoadingDelay = 20;
  static constexpr double kErrorDelay = 3;
  static constexpr double kSuccessDelay = 1.3;

  // A HUD registered with the theme manager and themed, not yet shown.
  static std::shared_ptr<XJProgressHUD> create();
  XJProgressHUD();
  std::string className() const override { return "XJProgressHUD"; }

  void configureTheme() override;
  // The loading HUD is the one whose custom view is the spinning ring.
  bool isLoadingHUD() const;

  // Text nil → "ky_hud_loading"; a delay of 0 keeps it until dismissed.
  static std::shared_ptr<XJProgressHUD> showLoadingHUD(const std::optional<std::string>& text,
                                                       platform::ui::View& view, double hideAfterDelay);
  static std::shared_ptr<XJProgressHUD> showLoadingHUD(const std::optional<std::string>& text,
                                                       platform::ui::View& view);
  static std::shared_ptr<XJProgressHUD> showLoadingHUDInView(platform::ui::View& view);
  static std::shared_ptr<XJProgressHUD> showLoadingHUDInViewWithoutTimeout(platform::ui::View& view);
  static std::shared_ptr<XJProgressHUD> showLoadingHUDWithoutTextInView(platform::ui::View& view);
  static void configureLoadingHUDView(XJProgressHUD& hud);
  static std::shared_ptr<XJProgressHUD> loadingHUD();

  static std::shared_ptr<XJProgressHUD> showErrorHUD(const std::optional<std::string>& text,
                                                     const std::optional<std::string>& detailText,
                                                     platform::ui::View& view, double delay);
  static std::shared_ptr<XJProgressHUD> showErrorHUD(const std::optional<std::string>& text,
                                                     const std::optional<std::string>& detailText,
                                                     platform::ui::View& view);
  static std::shared_ptr<XJProgressHUD> showErrorHUD(const std::optional<std::string>& text,
                                                     platform::ui::View& view);
  static std::shared_ptr<XJProgressHUD> showSuccessHUD(const std::optional<std::string>& text,
                                                       const std::optional<std::string>& detailText,
                                                       platform::ui::View& view);
  static std::shared_ptr<XJProgressHUD> showSuccessHUD(const std::optional<std::string>& text,
                                                       platform::ui::View& view);
  static void dismissHUDInView(platform::ui::View& view);
  static std::shared_ptr<XJProgressHUD> showProgressLoadingHUDInView(platform::ui::View& view);
  static std::shared_ptr<XJProgressHUD> showRecordingHUDInView(platform::ui::View& view);
  // Types 0–5 the recording levels, 99 the cancel icon; others change nothing.
  static void updateCustomView(XJProgressHUD& hud, int64_t type);

 private:
  static std::shared_ptr<XJProgressHUD> addTo(platform::ui::View& view);
  static std::shared_ptr<XJProgressHUD> showIconBox(const char* asset, const std::optional<std::string>& text,
                                                    const std::optional<std::string>& detailText,
                                                    platform::ui::View& view, double delay);
};

}  // namespace tolvan
