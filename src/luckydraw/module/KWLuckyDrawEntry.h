#pragma once
// The lucky draw's row on the Me tab and its entry in the choose-game list
// (ui/ports/KWFeatureEntries.h). Neither shows without a session or in
// region VN; a guest always sees it (its tap leads to the guest login, the
// route's rule); a user sees it when the region's configuration names an
// available game, and when the configuration cannot be had. Its tap opens
// the lucky draw of every game.

#include <memory>
#include <string>

#include "ui/ports/KWFeatureEntries.h"

namespace tolvan {

class KWClientStream;

class KWLuckyDrawEntry : public KWFeatureEntry {
 public:
  static constexpr const char* kMeRowKey = "me.luckyDraw";
  static constexpr const char* kChooseGameRowKey = "chooseGame.luckyDraw";
  // The red dot the Me tab's row shows (raised when a cooldown ends).
  static constexpr const char* kRedDotID = "com.tolvan.quorvalen.luckydraw.reddot";

  KWLuckyDrawEntry(std::weak_ptr<KWClientStream> hub, Place place) : hub_(std::move(hub)), place_(place) {}

  std::string titleKey() const override { return "ky_label_lucky_draw"; }
  std::string imageName() const override { return "homeslide_nav_ic_luckydraw"; }
  std::string key() const override { return place_ == Place::MeTab ? kMeRowKey : kChooseGameRowKey; }
  std::string redDotID() const override { return place_ == Place::MeTab ? kRedDotID : ""; }
  rx::Signal<bool> shown(bool force) override;
  void open() override;

 private:
  std::weak_ptr<KWClientStream> hub_;
  Place place_;
};

}  // namespace tolvan
