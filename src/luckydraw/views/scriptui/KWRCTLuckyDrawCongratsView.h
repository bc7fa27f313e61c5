#pragma once
// The script-UI congratulations card: the theme's card picture stretched to
// the content, the entry's title between two hairlines, the prize's icon
// and name, the description and note lines with their hanging indent, and
// an OK button that tells the delegate. Colours, fonts and the picture are
// read once, when it is made; its width is the card picture's, its height
// follows the texts.

#include <memory>
#include <string>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace tolvan {

class KWLuckyDrawHistoryObject;
class KWRCTLuckyDrawCongratsView;

class KWRCTLuckyDrawCongratsViewDelegate {
 public:
  virtual ~KWRCTLuckyDrawCongratsViewDelegate() = default;
  virtual void congratsViewDidTapOk(KWRCTLuckyDrawCongratsView& view) = 0;
};

class KWRCTLuckyDrawCongratsView : public platform::ui::View {
 public:
  static constexpr double kContainerTop = 98;
  static constexpr double kContainerSide = 18;
  static constexpr double kContainerBottom = 10;
  static constexpr double kLineInset = 17;
  static constexpr double kLineGap = 10;
  static constexpr double kIconSide = 42;

  static std::shared_ptr<KWRCTLuckyDrawCongratsView> create(const platform::ui::Rect& frame = {});
  explicit KWRCTLuckyDrawCongratsView(const platform::ui::Rect& frame);
  std::string className() const override { return "KWRCTLuckyDrawCongratsView"; }

  // The width of the image "popup_success_bg" (also in the dark theme).
  static double preferredWidth();
  const std::shared_ptr<KWLuckyDrawHistoryObject>& history() const { return history_; }
  void setHistory(std::shared_ptr<KWLuckyDrawHistoryObject> history);
  void setDelegate(std::weak_ptr<KWRCTLuckyDrawCongratsViewDelegate> d) { delegate_ = std::move(d); }
  void didTapOk();

  const std::shared_ptr<platform::ui::ImageView>& background() const { return background_; }
  const std::shared_ptr<platform::ui::View>& container() const { return container_; }
  const std::shared_ptr<platform::ui::View>& leftCongratsLine() const { return leftCongratsLine_; }
  const std::shared_ptr<platform::ui::View>& rightCongratsLine() const { return rightCongratsLine_; }
  const std::shared_ptr<platform::ui::Label>& congratsLabel() const { return congratsLabel_; }
  const std::shared_ptr<platform::ui::View>& prizeView() const { return prizeView_; }
  const std::shared_ptr<platform::ui::ImageView>& prizeIcon() const { return prizeIcon_; }
  const std::shared_ptr<platform::ui::Label>& prizeName() const { return prizeName_; }
  const std::shared_ptr<platform::ui::Label>& descLabel() const { return descLabel_; }
  const std::shared_ptr<platform::ui::Label>& footerLabel() const { return footerLabel_; }
  const std::shared_ptr<platform::ui::Button>& okButton() const { return okButton_; }

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;

 private:
  struct Frames;
  Frames framesForWidth(double width) const;

  std::shared_ptr<platform::ui::ImageView> background_;
  std::shared_ptr<platform::ui::View> container_;
  std::shared_ptr<platform::ui::View> leftCongratsLine_;
  std::shared_ptr<platform::ui::View> rightCongratsLine_;
  std::shared_ptr<platform::ui::Label> congratsLabel_;
  std::shared_ptr<platform::ui::View> prizeView_;
  std::shared_ptr<platform::ui::ImageView> prizeIcon_;
  std::shared_ptr<platform::ui::Label> prizeName_;
  std::shared_ptr<platform::ui::Label> descLabel_;
  std::shared_ptr<platform::ui::Label> footerLabel_;
  std::shared_ptr<platform::ui::Button> okButton_;
  std::shared_ptr<KWLuckyDrawHistoryObject> history_;
  std::weak_ptr<KWRCTLuckyDrawCongratsViewDelegate> delegate_;
  platform::Subscription okTap_;
};

}  // namespace tolvan
