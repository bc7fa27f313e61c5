/*
 * Turns each notification into one call on the listeners of this hub's bus. The choice between
 * syncMulticast and multicast decides how arguments are captured: a synchronous sender may capture
 * by reference, while an asynchronous one must capture by value because its lambda runs after the
 * sender has returned.
 */
#include "hub/KWNotify.h"

namespace tolvan {

void KWNotify::notifyDidReInitSessionManagers() {
  multicast([](KWNotifyListener& l) { l.notifyDidReInitSessionManagers(); });
}
void KWNotify::notifyDidUpdateRedDotStore() {
  multicast([](KWNotifyListener& l) { l.notifyDidUpdateRedDotStore(); });
}
void KWNotify::notifyViewControllerDidLoad(
    const std::shared_ptr<platform::ui::ViewController>& viewController) {
  // The reference stays valid because every listener has run before this returns.
  syncMulticast([&viewController](KWNotifyListener& l) { l.notifyViewControllerDidLoad(viewController); });
}
void KWNotify::notifyViewControllerDidAppear(
    const std::shared_ptr<platform::ui::ViewController>& viewController) {
  // The copied shared_ptr keeps the screen alive until the last queued call has run.
  multicast([viewController](KWNotifyListener& l) { l.notifyViewControllerDidAppear(viewController); });
}
void KWNotify::notifyDidResetRootViewController() {
  syncMulticast([](KWNotifyListener& l) { l.notifyDidResetRootViewController(); });
}
void KWNotify::notifyPIPVideoNeedsStatusBarHide(uint32_t preference) {
  multicast([preference](KWNotifyListener& l) { l.notifyPIPVideoNeedsStatusBarHide(preference); });
}
void KWNotify::notifyPIPVideoNeedsStatusBarStyle(std::optional<int64_t> style) {
  multicast([style](KWNotifyListener& l) { l.notifyPIPVideoNeedsStatusBarStyle(style); });
}
void KWNotify::notifyDidUpdateGameObjectWithGameIDArr(const std::vector<uint32_t>& gameIDs) {
  // Copies the whole list, so the caller may change or free its own at once.
  multicast([gameIDs](KWNotifyListener& l) { l.notifyDidUpdateGameObjectWithGameIDArr(gameIDs); });
}
void KWNotify::notifyDidUpdateGameIDArr() {
  multicast([](KWNotifyListener& l) { l.notifyDidUpdateGameIDArr(); });
}
void KWNotify::notifyDidUpdateUserRankForGameID(uint32_t gameID) {
  multicast([gameID](KWNotifyListener& l) { l.notifyDidUpdateUserRankForGameID(gameID); });
}
void KWNotify::notifyDidChangeRegionTo(const std::string& region) {
  multicast([region](KWNotifyListener& l) { l.notifyDidChangeRegionTo(region); });
}
void KWNotify::notifyRefreshRegionLock() {
  multicast([](KWNotifyListener& l) { l.notifyRefreshRegionLock(); });
}
void KWNotify::notifyRefreshGameListDev() {
  multicast([](KWNotifyListener& l) { l.notifyRefreshGameListDev(); });
}
void KWNotify::notifyDidLogout() {
  // Listeners have finished reacting to the logout when the caller goes on.
  syncMulticast([](KWNotifyListener& l) { l.notifyDidLogout(); });
}

}  // namespace tolvan
