/*
 * The card is made with create(), filled with setHistories() and measured with sizeThatFits(),
 * while layoutSubviews() places its parts for whatever width it is given. A tap on OK comes out
 * only as a signal, so closing the card is up to whoever listens. The subviews are exposed through
 * read-only accessors to shared pointers, which still allow the views themselves to be changed.
 */
#pragma once
// The script-UI history card: the theme's card picture (stretching only in
// its middle), "ky_luckydraw_history_title" between hairlines, a list of the
// prizes (250 scaled points high, scrolling when longer) and an OK button
// that sends didTapOk. It keeps the colours it was made with.

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace tolvan {

class KWLuckyDrawHistoryObject;
class RZElementsDatasource;

class KWRCTLuckyDrawHistoryView : public platform::ui::View {
 public:
  // The first three are the container's margins inside the card picture. Top and bottom add to the
  // card's height, and the side margin is taken from its width twice.
  static constexpr double kContainerTop = 98;
  static constexpr double kContainerSide = 18;
  static constexpr double kContainerBottom = 10;
  // Used left and right of the list and button, and again below the button.
  static constexpr double kInset = 17;
  // Passed through KWScale before use, unlike the margins above.
  static constexpr double kListHeight = 250;

  static std::shared_ptr<KWRCTLuckyDrawHistoryView> create(const platform::ui::Rect& frame = {});
  explicit KWRCTLuckyDrawHistoryView(const platform::ui::Rect& frame);
  ~KWRCTLuckyDrawHistoryView() override;
  std::string className() const override { return "KWRCTLuckyDrawHistoryView"; }

  // The width of the image "popup_history_bg".
  static double preferredWidth();
  const std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>>& histories() const { return histories_; }
  void setHistories(std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> histories);
  rx::Signal<rx::Unit> didTapOk() const { return didTapOk_.signal(); }

  const std::shared_ptr<platform::ui::ImageView>& background() const { return background_; }
  const std::shared_ptr<platform::ui::View>& container() const { return container_; }
  const std::shared_ptr<platform::ui::Label>& historyLabel() const { return historyLabel_; }
  const std::shared_ptr<platform::ui::View>& leftHistoryLine() const { return leftHistoryLine_; }
  const std::shared_ptr<platform::ui::View>& rightHistoryLine() const { return rightHistoryLine_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<platform::ui::Button>& okButton() const { return okButton_; }

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;

 private:
  // With `apply` false it only measures, which is what sizeThatFits() relies on.
  double layoutCard(double width, bool apply) const;

  // May hold null pointers; the row builder skips them.
  std::vector<std::shared_ptr<KWLuckyDrawHistoryObject>> histories_;
  rx::Subject<rx::Unit> didTapOk_;
  std::shared_ptr<platform::ui::ImageView> background_;
  std::shared_ptr<platform::ui::View> container_;
  std::shared_ptr<platform::ui::View> leftHistoryLine_;
  std::shared_ptr<platform::ui::Label> historyLabel_;
  std::shared_ptr<platform::ui::View> rightHistoryLine_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  // Null until create() sets it.
  std::shared_ptr<RZElementsDatasource> datasource_;
  std::shared_ptr<platform::ui::Button> okButton_;
  platform::Subscription okTap_;
};

}  // namespace tolvan
