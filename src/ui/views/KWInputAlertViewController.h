#pragma once
// The app-wide alert as a one-line text prompt: a title, a bordered field and
// a counter of the UTF-8 bytes still allowed. Edits that would pass the limit
// are refused whole; the prompt never enables or disables the buttons, which
// the caller adds before presenting.

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/TextField.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan {

class KWInputAlertViewController : public KWAlertViewController, public platform::ui::TextFieldDelegate {
 public:
  static constexpr double kTitleTop = 30;
  static constexpr double kFieldGap = 30;
  static constexpr double kFieldHeight = 40;
  static constexpr double kCounterGap = 10;
  static constexpr double kBottom = 30;

  // A limit of 0 or less means no limit and no counter.
  static std::shared_ptr<KWInputAlertViewController> alertViewWithTitle(std::string_view title,
                                                                        int64_t inputLimit);

  // Made by alertViewWithTitle only (the key is the base's).
  KWInputAlertViewController(ConstructionKey key, std::shared_ptr<platform::ui::View> content,
                             int64_t inputLimit);
  std::string className() const override { return "KWInputAlertViewController"; }

  std::string inputText() const;
  int64_t inputLimit() const { return inputLimit_; }
  const std::shared_ptr<platform::ui::TextField>& inputTextField() const { return inputTextField_; }
  const std::shared_ptr<platform::ui::Label>& remainingCharactersLabel() const {
    return remainingCharactersLabel_;
  }
  // Ends editing of the field (a tap on the content does this).
  void didTapInView();

  bool shouldChangeCharacters(platform::ui::TextField& field, platform::ui::TextRange range,
                              const std::string& replacement) override;
  bool textFieldShouldReturn(platform::ui::TextField& field) override;

 private:
  int64_t inputLimit_;
  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<platform::ui::TextField> inputTextField_;
  std::shared_ptr<platform::ui::Label> remainingCharactersLabel_;
};

}  // namespace tolvan
