#pragma once
// The strip at the bottom of content editors: attachment buttons from the
// left, then the word counter ("count/limit"), a thin separator and the send
// button at the right edge. It only reports taps and shows what the editor
// pushes in; the editor owns its frame and its `bottomInset` (the content is
// centred on the height above that inset). Follows the theme.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/Lifetime.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "ui/theme/KWThemeModule.h"
#include "ui/views/KWContentCreateBottomBarConfig.h"

namespace tolvan {

class KWLayoutableButton;
class KWContentCreateBottomBar;
class KWPopoverTriangleView;

// Both calls are optional: the bar does nothing where a delegate keeps the default.
class KWContentCreateBottomBarDelegate {
 public:
  virtual ~KWContentCreateBottomBarDelegate() = default;
  virtual void contentCreateBottomBarDidTapSend(KWContentCreateBottomBar&) {}
  virtual void contentCreateBottomBarDidTapElement(KWContentCreateBottomBar&, int64_t) {}
};

class KWContentCreateBottomBar : public platform::ui::View, public KWThemeable {
 public:
  static constexpr double kIconSide = 23;
  static constexpr double kSendWidth = 60;
  static constexpr double kSeparatorHeight = 14;

  // Built, configured, registered with the theme manager and themed once; zero frame.
  static std::shared_ptr<KWContentCreateBottomBar> create(
      std::shared_ptr<KWContentCreateBottomBarConfig> config,
      std::weak_ptr<KWContentCreateBottomBarDelegate> delegate);
  KWContentCreateBottomBar();  // for make_shared; use create()
  std::string className() const override { return "KWContentCreateBottomBar"; }

  // 10 on the smallest screens, else 14.
  static double paddingSize();

  void setDelegate(std::weak_ptr<KWContentCreateBottomBarDelegate> d) { delegate_ = std::move(d); }
  const std::shared_ptr<KWContentCreateBottomBarConfig>& config() const { return config_; }
  // Replaces every element button with new, enabled ones in the config's order.
  void setConfig(std::shared_ptr<KWContentCreateBottomBarConfig> config);

  uint64_t wordCount() const { return wordCount_; }
  uint64_t wordLimit() const { return wordLimit_; }
  void updateWordCount(uint64_t count);
  void updateWordLimit(uint64_t limit);
  void updateWordCount(uint64_t count, uint64_t limit);
  void updateSendEnabled(bool enabled);
  // Only the first button of that type; nothing when the bar has none.
  void setEnabled(bool enabled, int64_t elementType);

  double bottomInset() const { return bottomInset_; }
  void setBottomInset(double inset);
  bool hideTopDivider() const { return hideTopDivider_; }
  void setHideTopDivider(bool hide);

  // The one-time overlay over the whole screen that points at the buttons in
  // a bubble; a tap anywhere ends it.
  void addTutorialView();
  void completeTutorial();
  bool isTutorialVisible() const { return tutorialWindow_ != nullptr; }

  void configureTheme() override;
  void layoutSubviews() override;

  const std::shared_ptr<platform::ui::View>& topDivider() const { return topDivider_; }
  const std::vector<std::shared_ptr<KWLayoutableButton>>& elements() const { return elements_; }
  const std::shared_ptr<platform::ui::Label>& lblWordCount() const { return lblWordCount_; }
  const std::shared_ptr<platform::ui::View>& wordCountSendBtnSeparator() const { return separator_; }
  const std::shared_ptr<KWLayoutableButton>& sendBtn() const { return sendBtn_; }
  const std::shared_ptr<platform::ui::Window>& tutorialWindow() const { return tutorialWindow_; }
  const std::vector<std::shared_ptr<platform::ui::ImageView>>& tutorialElements() const {
    return tutorialElements_;
  }
  const std::vector<std::shared_ptr<platform::ui::ImageView>>& tutorialElementBlink() const {
    return tutorialElementBlink_;
  }
  const std::shared_ptr<platform::ui::View>& tutorialBubble() const { return tutorialBubble_; }
  const std::shared_ptr<platform::ui::Label>& lblTutorial() const { return lblTutorial_; }
  const std::shared_ptr<platform::ui::ImageView>& tutorialEmoticon() const { return tutorialEmoticon_; }
  const std::shared_ptr<KWPopoverTriangleView>& tutorialTriangle() const { return tutorialTriangle_; }

 private:
  void updateWordCountLbl();
  void addTutorialMarks();
  void layoutTutorialBubble(double marksTop);
  void tappedElement(int64_t type);
  void tappedSend();
  // Vertical centre of the content: half the bar's height above the inset.
  double contentMidY() const;

  std::shared_ptr<KWContentCreateBottomBarConfig> config_;
  std::weak_ptr<KWContentCreateBottomBarDelegate> delegate_;
  uint64_t wordCount_ = 0;
  uint64_t wordLimit_ = 0;
  double bottomInset_ = 0;
  bool hideTopDivider_ = false;
  std::shared_ptr<platform::ui::View> topDivider_;
  std::vector<std::shared_ptr<KWLayoutableButton>> elements_;
  std::shared_ptr<platform::ui::Label> lblWordCount_;
  std::shared_ptr<platform::ui::View> separator_;
  std::shared_ptr<KWLayoutableButton> sendBtn_;
  std::shared_ptr<platform::ui::Window> tutorialWindow_;
  std::shared_ptr<platform::ui::View> tutorialView_;
  std::vector<std::shared_ptr<platform::ui::ImageView>> tutorialElements_;
  std::vector<std::shared_ptr<platform::ui::ImageView>> tutorialElementBlink_;
  std::shared_ptr<platform::ui::View> tutorialBubble_;
  std::shared_ptr<platform::ui::Label> lblTutorial_;
  std::shared_ptr<platform::ui::ImageView> tutorialEmoticon_;
  std::shared_ptr<KWPopoverTriangleView> tutorialTriangle_;
  platform::Lifetime lifetime_;
  std::unique_ptr<platform::Lifetime> elementLifetime_;  // the element buttons' actions
};

}  // namespace tolvan
