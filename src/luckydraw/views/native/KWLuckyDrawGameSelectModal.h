#pragma once
// The native lucky draw's drop-down game chooser: a list of games over a
// backdrop of black at 50 %, folding down from the modal's top edge. A tap
// on a row selects its game (the mark moves) and sends the modal on
// didSelectGame; a tap on the backdrop outside the list closes it. dismiss
// removes it from its superview when the fold-up ends, also when it was
// interrupted; the screen adds it again before the next showFromPoint.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"
#include "rx/Subject.h"
#include "ui/theme/KWThemeModule.h"

namespace platform::ui {
class TableView;
}

namespace tolvan {

class KWLuckyDrawGameObject;
class RZElement;
class RZElementsDatasource;

// Value equality of two game records (every field, categories included).
bool luckyDrawGamesEqual(const KWLuckyDrawGameObject& a, const KWLuckyDrawGameObject& b);

class KWLuckyDrawGameSelectModal : public platform::ui::View,
                                   public KWThemeable,
                                   public platform::ui::GestureRecognizerDelegate {
 public:
  static constexpr double kAnimationDuration = 0.25;

  static std::shared_ptr<KWLuckyDrawGameSelectModal> create(const platform::ui::Rect& frame = {});
  explicit KWLuckyDrawGameSelectModal(const platform::ui::Rect& frame);
  ~KWLuckyDrawGameSelectModal() override;
  std::string className() const override { return "KWLuckyDrawGameSelectModal"; }

  const std::vector<std::shared_ptr<KWLuckyDrawGameObject>>& games() const { return games_; }
  void setGames(std::vector<std::shared_ptr<KWLuckyDrawGameObject>> games);
  const std::shared_ptr<KWLuckyDrawGameObject>& selectedGame() const { return selectedGame_; }
  void setSelectedGame(std::shared_ptr<KWLuckyDrawGameObject> game);
  bool showing() const { return showing_; }
  platform::ui::Point showPoint() const { return showPoint_; }
  rx::Signal<std::shared_ptr<KWLuckyDrawGameSelectModal>> didSelectGame() const {
    return didSelectGame_.signal();
  }
  const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }

  void showFromPoint(platform::ui::Point point);
  void show();
  void dismiss();
  void didSelectElement(RZElement& element);

  void configureTheme() override;
  void layoutSubviews() override;
  bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;

 private:
  void layoutTable();

  std::vector<std::shared_ptr<KWLuckyDrawGameObject>> games_;
  std::shared_ptr<KWLuckyDrawGameObject> selectedGame_;
  bool showing_ = false;
  platform::ui::Point showPoint_;
  rx::Subject<std::shared_ptr<KWLuckyDrawGameSelectModal>> didSelectGame_;
  std::shared_ptr<platform::ui::TableView> tableView_;
  std::shared_ptr<RZElementsDatasource> datasource_;
};

}  // namespace tolvan
