#pragma once
// The script-UI server and role chooser card (250 points wide): a title, a
// box with the current choice and a drop-down arrow that opens the list of
// every entry under it (at most 250 points high, then it scrolls), and a
// pill of Cancel and Play. A row tap makes its entry the choice and closes
// the list. It never closes itself: Cancel and Play only send, and the
// presenter dismisses it. It needs at least one entry.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "luckydraw/KWLuckyDrawServerObject.h"
#include "platform/foundation/Disposable.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"
#include "rx/Subject.h"
#include "rx/Unit.h"

namespace tolvan {

class RZElementsDatasource;

class KWRCTLuckyDrawServerListView : public platform::ui::View {
 public:
  static constexpr double kWidth = 250;
  static constexpr double kMaxListHeight = 250;
  static constexpr double kBoxSide = 22;
  static constexpr double kBarHeight = 50;

  static std::shared_ptr<KWRCTLuckyDrawServerListView> initWithLuckyDrawServerArr(
      std::vector<KWLuckyDrawServerObject> servers);
  explicit KWRCTLuckyDrawServerListView(std::vector<KWLuckyDrawServerObject> servers);
  std::string className() const override { return "KWRCTLuckyDrawServerListView"; }

  const std::vector<KWLuckyDrawServerObject>& serverArr() const { return serverArr_; }
  uint64_t selectedIndex() const { return selectedIndex_; }
  bool showList() const { return showList_; }
  rx::Signal<rx::Unit> didTapCancel() const { return didTapCancel_.signal(); }
  rx::Signal<KWLuckyDrawServerObject> didSelectServer() const { return didSelectServer_.signal(); }

  void toggleServerList();
  void updateSelectedServer(uint64_t index);

  const std::shared_ptr<platform::ui::View>& container() const { return container_; }
  const std::shared_ptr<platform::ui::Label>& serverLabel() const { return serverLabel_; }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
  const std::shared_ptr<platform::ui::View>& serverContainer() const { return serverContainer_; }
  const std::shared_ptr<platform::ui::Label>& currentServerLabel() const { return currentServerLabel_; }
  const std::shared_ptr<platform::ui::Button>& btnToggleServerList() const { return btnToggleServerList_; }
  const std::shared_ptr<platform::ui::ImageView>& imgToggleServerList() const { return imgToggleServerList_; }
  const std::shared_ptr<platform::ui::View>& btnContainer() const { return btnContainer_; }
  const std::shared_ptr<platform::ui::Button>& btnOK() const { return btnOK_; }
  const std::shared_ptr<platform::ui::Button>& btnCancel() const { return btnCancel_; }

  platform::ui::Size sizeThatFits(platform::ui::Size size) const override;
  void layoutSubviews() override;
  // The open list's height: its rows' at most 250 points.
  double listHeight() const;

 private:
  void configureConstraints();
  double layoutCard(double width, bool apply) const;

  std::vector<KWLuckyDrawServerObject> serverArr_;
  uint64_t selectedIndex_ = 0;
  bool showList_ = false;
  rx::Subject<rx::Unit> didTapCancel_;
  rx::Subject<KWLuckyDrawServerObject> didSelectServer_;
  std::shared_ptr<platform::ui::View> container_;
  std::shared_ptr<platform::ui::Label> serverLabel_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<RZElementsDatasource> datasource_;
  std::shared_ptr<platform::ui::View> serverContainer_;
  std::shared_ptr<platform::ui::Label> currentServerLabel_;
  std::shared_ptr<platform::ui::Button> btnToggleServerList_;
  std::shared_ptr<platform::ui::ImageView> imgToggleServerList_;
  std::shared_ptr<platform::ui::View> btnContainer_;
  std::shared_ptr<platform::ui::Button> btnOK_;
  std::shared_ptr<platform::ui::Button> btnCancel_;
  std::vector<platform::Subscription> taps_;
};

}  // namespace tolvan
