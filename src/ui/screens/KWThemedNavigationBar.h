#pragma once
// The bar that screens without the system navigation bar draw themselves: an
// overlay behind the status bar, a centred title (or title image), an
// optional back button, one right-hand control (text, bordered text or icon;
// each replaces the other), an optional chat button with a red dot left of it, and a one-pixel bottom
// separator. It follows the theme unless it was made with a fixed colour set (a game's portal colours).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Signal.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWAppTheme;
class KWCustomBadge;
class KWLayoutableButton;
class KWNavigationBarCustomButton;

// A colour set; any colour may be absent.
class KWThemedNavigationBarColors {
 public:
  virtual ~KWThemedNavigationBarColors() = default;
  std::optional<platform::ui::Color> bgColor;
  std::optional<platform::ui::Color> titleColor;
  std::optional<platform::ui::Color> backButtonColor;
  // True for a set taken from the theme, which follows every switch.
  virtual bool isDefault() const { return false; }
};

class KWThemedNavigationBarColorsDefault : public KWThemedNavigationBarColors {
 public:
  bool isDefault() const override { return true; }
};

// What the bar needs of other subsystems; the hub installs the real ones.
struct KWThemedNavigationBarServices {
  // Whether the red dot of an id is to be shown.
  std::function<bool(const std::string& id)> shouldShowRedDot;
  // Updates of the red dots of these ids.
  std::function<rx::Signal<rx::Unit>(const std::vector<std::string>& ids)> didUpdateRedDot;
  // Opens the chats screen (through the UI manager).
  std::function<rx::Signal<rx::Unit>()> navigateToChat;
};

class KWThemedNavigationBar : public platform::ui::View, public KWThemeable {
 public:
  using Action = std::function<void()>;
  static constexpr const char* kChatRedDotID = "com.tolvan.reddot.chat";
  // The chat button's accessibility identifier.
  static constexpr const char* kChatButtonID = "KWThemedNavigationBar.chat";
  // The back button's, for the screens that draw this bar as their own.
  static constexpr const char* kBackButtonID = "KWThemedNavigationBar.back";

  // Null colours take defaultColors() of the bar's theme. The bar registers with the theme manager.
  // The chat button's red dot and action come from `services`, which its
  // screen is made with (the portal's from the shell, per hub); a bar made
  // without shows no red dot and its chat button does nothing.
  static std::shared_ptr<KWThemedNavigationBar> create(
      std::shared_ptr<KWThemedNavigationBarColors> colors = nullptr);
  static std::shared_ptr<KWThemedNavigationBar> create(
      KWThemedNavigationBarServices services, std::shared_ptr<KWThemedNavigationBarColors> colors = nullptr);
  KWThemedNavigationBar(KWThemedNavigationBarServices services,
                        std::shared_ptr<KWThemedNavigationBarColors> colors);
  ~KWThemedNavigationBar() override;
  std::string className() const override { return "KWThemedNavigationBar"; }

  static std::shared_ptr<KWThemedNavigationBarColors> defaultColors(const KWAppTheme& theme);
  static constexpr double requiredHeightWithoutStatusBar() { return 44; }
  // 44 plus the status bar's height now (0 while it is hidden).
  static double requiredHeight();

  void setTitle(const std::string& title);
  const std::string& title() const { return title_; }
  void addBackButton(Action tapOnBack);
  void removeBackBtn();
  void addRightBarTitle(const std::string& title, Action onClick);
  void addRightBarBorderedButton(const std::string& title, Action onClick);
  void addRightBarIcon(std::shared_ptr<platform::ui::Image> image, Action onClick);
  void addTitleImage(std::shared_ptr<platform::ui::Image> image);
  void addChatBtn();

  void didTapBackButton();
  void tappedRightBtn();
  void didTapChatBtn();

  // The screen adds the bar to its view first.
  void setUpBackWithViewController(platform::ui::ViewController& controller);
  void setUpContraintsWithViewController(platform::ui::ViewController& controller);
  void setUpConstraintsAndBackWithViewController(platform::ui::ViewController& controller);

  void configureTheme() override;
  void configureRightBorderedButtonTheme();

  const std::shared_ptr<KWThemedNavigationBarColors>& colors() const { return colors_; }
  const std::shared_ptr<platform::ui::View>& statusBarOverlay() const { return statusBarOverlay_; }
  const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
  const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
  const std::shared_ptr<platform::ui::View>& bottomSeperator() const { return bottomSeperator_; }
  const std::shared_ptr<KWLayoutableButton>& backBtn() const { return backBtn_; }
  const std::shared_ptr<platform::ui::ImageView>& titleImageView() const { return titleImageView_; }
  // Made on first access.
  const std::shared_ptr<platform::ui::Button>& rightBtn();
  const std::shared_ptr<KWNavigationBarCustomButton>& rightBorderedBtn();
  const std::shared_ptr<KWLayoutableButton>& chatBtn();
  const std::shared_ptr<KWCustomBadge>& chatRedDot();
  bool hasRightBtn() const { return rightBtn_ != nullptr; }
  bool hasRightBorderedBtn() const { return rightBorderedBtn_ != nullptr; }
  bool hasChatBtn() const { return chatBtn_ != nullptr; }

 private:
  KWThemedNavigationBarServices services_;
  void configureConstraints();
  void setUpSignals();
  void updateRedDot();
  void layOutRightButtonForTitle(platform::ui::View& button);
  void layOutChatBtnIfAdded();

  std::shared_ptr<KWThemedNavigationBarColors> colors_;
  std::string title_;
  std::shared_ptr<platform::ui::View> statusBarOverlay_;
  std::shared_ptr<platform::ui::View> contentView_;
  std::shared_ptr<KWLayoutableButton> backBtn_;
  std::shared_ptr<platform::ui::Label> titleLabel_;
  std::shared_ptr<platform::ui::View> bottomSeperator_;
  Action tapOnBack_;
  Action tapRightBtn_;
  std::shared_ptr<platform::ui::ImageView> titleImageView_;
  std::shared_ptr<platform::ui::Button> rightBtn_;
  std::shared_ptr<KWNavigationBarCustomButton> rightBorderedBtn_;
  std::shared_ptr<KWLayoutableButton> chatBtn_;
  bool chatBtnAdded_ = false;
  bool rightBtnLaidOut_ = false;
  std::shared_ptr<KWCustomBadge> chatRedDot_;
  rx::Subscription redDotSubscription_;
};

}  // namespace tolvan
