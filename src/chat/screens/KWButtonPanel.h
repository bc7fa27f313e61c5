#pragma once
// A row of equally wide text buttons with thin dividers between them and a
// hairline along the top, built from configs (title, key, colour, tap). The
// system chat's rows put their answers and links in one. Main loop only.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

struct KWButtonPanelConfig {
  std::string title;
  std::optional<std::string> key;
  std::optional<platform::ui::Color> textColor;
  std::function<void()> onTap;

  static KWButtonPanelConfig make(std::string title, std::optional<std::string> key,
                                  std::optional<platform::ui::Color> textColor, std::function<void()> onTap) {
    return {std::move(title), std::move(key), std::move(textColor), std::move(onTap)};
  }
  static KWButtonPanelConfig make(std::string title, std::optional<platform::ui::Color> textColor,
                                  std::function<void()> onTap = {}) {
    return {std::move(title), std::nullopt, std::move(textColor), std::move(onTap)};
  }
};

class KWButtonPanelButton : public platform::ui::Button {
 public:
  KWButtonPanelButton() : platform::ui::Button(platform::ui::ButtonType::Custom) {}
  std::string className() const override { return "KWButtonPanelButton"; }
  const std::optional<std::string>& key() const { return key_; }
  void setKey(std::optional<std::string> key) { key_ = std::move(key); }
  const std::function<void()>& callback() const { return callback_; }
  void setCallback(std::function<void()> callback) { callback_ = std::move(callback); }

 private:
  std::optional<std::string> key_;
  std::function<void()> callback_;
};

class KWButtonPanelDelegate {
 public:
  virtual ~KWButtonPanelDelegate() = default;
  virtual void didTapButton(KWButtonPanelButton&) {}
};

class KWButtonPanel : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kButtonHeight = 44;
  static constexpr double kDividerHeight = 30;

  // Registered with the theme manager; the cells' plain panels take their
  // colours whenever their configs are set.
  static std::shared_ptr<KWButtonPanel> create(const platform::ui::Rect& frame,
                                               std::vector<KWButtonPanelConfig> configs);
  KWButtonPanel() = default;
  explicit KWButtonPanel(const platform::ui::Rect& frame) : platform::ui::View(frame) {}
  std::string className() const override { return "KWButtonPanel"; }

  const std::vector<KWButtonPanelConfig>& configs() const { return configs_; }
  // An empty list keeps the buttons shown.
  void setConfigs(std::vector<KWButtonPanelConfig> configs);
  std::shared_ptr<KWButtonPanelButton> buttonForConfig(const KWButtonPanelConfig& config);
  const std::vector<std::shared_ptr<KWButtonPanelButton>>& buttons() const { return buttons_; }
  const std::vector<std::shared_ptr<platform::ui::View>>& dividers() const { return dividers_; }
  const std::shared_ptr<platform::ui::View>& separator() const { return separator_; }
  bool topSeparatorIsVisible() const { return topSeparatorIsVisible_; }
  void setTopSeparatorIsVisible(bool visible);
  bool dividersAreVisible() const { return dividersAreVisible_; }
  void setDividersAreVisible(bool visible);
  void setDelegate(std::weak_ptr<KWButtonPanelDelegate> d) { delegate_ = std::move(d); }

  void didTapButton(KWButtonPanelButton& button);
  void layoutSubviews() override;
  void configureTheme() override;

 private:
  std::vector<KWButtonPanelConfig> configs_;
  std::vector<std::shared_ptr<KWButtonPanelButton>> buttons_;
  std::vector<std::shared_ptr<platform::ui::View>> dividers_;
  std::shared_ptr<platform::ui::View> separator_;
  bool topSeparatorIsVisible_ = true;
  bool dividersAreVisible_ = true;
  std::weak_ptr<KWButtonPanelDelegate> delegate_;
};

}  // namespace tolvan
