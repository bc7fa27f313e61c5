#pragma once
// The system alert and action sheet: a title, a message, buttons by style
// (default, cancel, destructive) and, for alerts, text fields. Presented
// over the current screen; a button dismisses the alert and then runs its
// handler. Tests find a button by its title.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform::ui {

class AlertController;
class Button;
class Label;
class TextField;

enum class AlertActionStyle { Default, Cancel, Destructive };
enum class AlertControllerStyle { ActionSheet, Alert };

class AlertAction {
 public:
  using Handler = std::function<void(AlertAction&)>;
  AlertAction(std::string title, AlertActionStyle style, Handler handler = {})
      : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}
  static std::shared_ptr<AlertAction> make(std::string title, AlertActionStyle style, Handler handler = {}) {
    return std::make_shared<AlertAction>(std::move(title), style, std::move(handler));
  }
  const std::string& title() const { return title_; }
  AlertActionStyle style() const { return style_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; }
  void run() {
    if (handler_) handler_(*this);
  }

 private:
  std::string title_;
  AlertActionStyle style_;
  Handler handler_;
  bool enabled_ = true;
};

class AlertController : public ViewController {
 public:
  AlertController(std::optional<std::string> title, std::optional<std::string> message,
                  AlertControllerStyle style);
  static std::shared_ptr<AlertController> make(std::optional<std::string> title,
                                               std::optional<std::string> message,
                                               AlertControllerStyle style = AlertControllerStyle::Alert) {
    return std::make_shared<AlertController>(std::move(title), std::move(message), style);
  }
  ~AlertController() override;
  std::string className() const override { return "AlertController"; }

  const std::optional<std::string>& alertTitle() const { return alertTitle_; }
  void setAlertTitle(std::optional<std::string> t);
  const std::optional<std::string>& message() const { return message_; }
  void setMessage(std::optional<std::string> m);
  AlertControllerStyle preferredStyle() const { return style_; }

  void addAction(std::shared_ptr<AlertAction> action);
  const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }
  std::shared_ptr<AlertAction> preferredAction() const { return preferred_; }
  void setPreferredAction(std::shared_ptr<AlertAction> a) { preferred_ = std::move(a); }
  // Alerts only (ignored for action sheets).
  void addTextField(const std::function<void(TextField&)>& configure = {});
  const std::vector<std::shared_ptr<TextField>>& textFields() const { return textFields_; }

  // Taps the enabled button with the title: dismisses, then runs its handler.
  // False when there is no such button.
  bool tapButton(const std::string& title);
  // The alert presented over the key window's screens, if any (tests).
  static AlertController* presentedAlert();

  void loadView() override;
  void viewDidLayoutSubviews() override;

 private:
  void choose(const std::shared_ptr<AlertAction>& action);
  void build();

  std::optional<std::string> alertTitle_;
  std::optional<std::string> message_;
  AlertControllerStyle style_;
  std::vector<std::shared_ptr<AlertAction>> actions_;
  std::shared_ptr<AlertAction> preferred_;
  std::vector<std::shared_ptr<TextField>> textFields_;
  std::shared_ptr<View> box_;
  std::vector<std::shared_ptr<Button>> buttons_;
  bool chosen_ = false;
};

}  // namespace platform::ui
