#include "ui/theme/KWThemeManager.h"

#include <cstdint>
#include <mutex>
#include <utility>

#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/RunLoop.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemedSearchBar.h"
#include "util/KWFileManager.h"
#include "util/KWSharedCacheLocations.h"

namespace tolvan {
namespace {

std::mutex& themeManagerSharedMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<KWThemeManager>& themeManagerSharedSlot() {
  static std::shared_ptr<KWThemeManager> manager;
  return manager;
}

std::optional<KWThemeType> decodeThemeType(const platform::Bytes& data) {
  auto value = platform::KeyedUnarchiver::unarchivedValueFromData(data, {});
  if (!value.ok()) return std::nullopt;
  if (const auto* u = value.value().as<uint64_t>()) {
    if (*u <= UINT32_MAX) return static_cast<KWThemeType>(*u);
  }
  if (const auto* i = value.value().as<int64_t>()) {
    if (*i >= 0 && *i <= INT64_C(0xffffffff)) return static_cast<KWThemeType>(*i);
  }
  return std::nullopt;
}

}  // namespace

KWThemeManager::KWThemeManager(std::filesystem::path themePath)
    : themePath_(std::move(themePath)),
      fileManager_(std::make_unique<KWFileManager>(std::weak_ptr<KWStream>{})) {}

KWThemeManager::~KWThemeManager() {
  for (auto& r : registrations_) r.subscription.dispose();
  didUpdateTheme_.sendCompleted();
}

std::shared_ptr<KWThemeManager> KWThemeManager::sharedInstance() {
  std::lock_guard lock(themeManagerSharedMutex());
  auto& slot = themeManagerSharedSlot();
  if (!slot) slot = std::make_shared<KWThemeManager>(KWSharedCacheLocations::currentThemePath());
  return slot;
}

void KWThemeManager::setSharedInstance(std::shared_ptr<KWThemeManager> manager) {
  std::shared_ptr<KWThemeManager> old;
  {
    std::lock_guard lock(themeManagerSharedMutex());
    old = std::exchange(themeManagerSharedSlot(), std::move(manager));
  }
}

std::optional<KWThemeType> KWThemeManager::currentThemeBoxed() {
  if (currentThemeBoxed_) return currentThemeBoxed_;
  // Every themed view asks while it is built: without a usable file (a first
  // launch) the answer stays light until a switch, which this manager alone
  // writes, so the file is read once.
  if (std::exchange(themeFileRead_, true)) return KWThemeTypeLight;
  auto data = fileManager_->loadFromFullPath(themePath_);
  if (data && !data->empty()) {
    // A file that does not decode to a number reads as if absent (light);
    // the next switch overwrites it.
    if (auto type = decodeThemeType(*data)) {
      currentThemeBoxed_ = type;
      return currentThemeBoxed_;
    }
  }
  return KWThemeTypeLight;
}

KWThemeType KWThemeManager::currentThemeType() {
  return currentThemeBoxed().value_or(KWThemeTypeLight);
}

void KWThemeManager::setCurrentThemeType(KWThemeType type) {
  TOLVAN_ASSERT_MAIN();
  currentThemeBoxed_ = type;
  app_.reset();
  auto data = platform::KeyedArchiver::archivedDataWithRootObject(platform::ArchiveValue(uint64_t{type}));
  if (data.ok()) fileManager_->writeToFullPath(themePath_, std::move(data.value()), [] {});
  pruneRegistrations();
  didUpdateTheme_.sendNext(rx::Unit{});
}

std::shared_ptr<const KWAppTheme> KWThemeManager::app() {
  if (app_) return app_;
  app_ = std::make_shared<const KWAppTheme>(currentThemeType(), modules_);
  KWThemedSearchBar::updateTheme(*app_);
  return app_;
}

bool KWThemeManager::addModule(std::shared_ptr<const KWThemeModuleMaker> maker) {
  if (!maker) return false;
  for (const auto& known : modules_)
    if (known->moduleType() == maker->moduleType()) return false;
  modules_.push_back(std::move(maker));
  // The next app theme builds it too.
  app_.reset();
  return true;
}

void KWThemeManager::registerThemeable(const std::shared_ptr<KWThemeable>& themeable) {
  TOLVAN_ASSERT_MAIN();
  if (!themeable) return;
  pruneRegistrations();
  std::weak_ptr<KWThemeable> weak = themeable;
  auto subscription = didUpdateTheme_.signal().subscribeNext([weak](const rx::Unit&) {
    if (auto object = weak.lock()) object->configureTheme();
  });
  registrations_.push_back({weak, std::move(subscription)});
}

void KWThemeManager::pruneRegistrations() {
  std::erase_if(registrations_, [](Registration& r) {
    if (!r.object.expired()) return false;
    r.subscription.dispose();
    return true;
  });
}

void KWThemeManager::flush() {
  (void)fileManager_->loadFromFullPath(themePath_);
}

std::shared_ptr<const KWAppTheme> currentAppTheme() {
  return KWThemeManager::sharedInstance()->app();
}

void registerThemeable(const std::shared_ptr<KWThemeable>& themeable) {
  KWThemeManager::sharedInstance()->registerThemeable(themeable);
}

}  // namespace tolvan
