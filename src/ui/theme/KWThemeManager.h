#pragma once
// The one place that knows which theme is in force. It keeps the choice in the
// theme file across launches, builds the current app theme on demand and
// re-themes every registered object, in registration order, before a switch
// returns. Main loop only (the file is read and written on its own queue).
//
// Written to be owned by the hub later: construct it with the theme file's
// path; `sharedInstance()` is the process-wide one the global functions use
// (install another with `setSharedInstance`).

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "rx/Subject.h"
#include "ui/theme/KWThemeModule.h"

namespace tolvan {

class KWAppTheme;
class KWFileManager;
class KWThemeModuleMaker;

class KWThemeManager {
 public:
  explicit KWThemeManager(std::filesystem::path themePath);
  ~KWThemeManager();
  KWThemeManager(const KWThemeManager&) = delete;
  KWThemeManager& operator=(const KWThemeManager&) = delete;

  // Made on first call (thread-safe) with KWSharedCacheLocations::currentThemePath().
  static std::shared_ptr<KWThemeManager> sharedInstance();
  // Replaces the process-wide manager (the hub at launch, tests); null makes
  // the next sharedInstance() build a fresh one.
  static void setSharedInstance(std::shared_ptr<KWThemeManager> manager);

  // The stored type, read from the file on first use; light (1) while no
  // file exists (and then read again next time). Never creates the file.
  KWThemeType currentThemeType();
  std::optional<KWThemeType> currentThemeBoxed();
  // Holds the type, drops the app theme, queues the file write and sends one
  // value on didUpdateTheme, in that order. The same type again still
  // switches (callers compare first where they need to).
  void setCurrentThemeType(KWThemeType type);

  // Built for the current type on first use after a switch.
  std::shared_ptr<const KWAppTheme> app();
  // A feature's own area module, built with every app theme from now on and
  // exported with it (KWAppTheme::module). Each module class once: a later
  // maker of the same class (a second hub's feature) is refused (false).
  bool addModule(std::shared_ptr<const KWThemeModuleMaker> maker);

  // The object's configureTheme runs after every switch while it lives.
  // Registration itself does not call it; registering twice configures twice.
  void registerThemeable(const std::shared_ptr<KWThemeable>& themeable);
  rx::Signal<rx::Unit> didUpdateTheme() const { return didUpdateTheme_.signal(); }

  const std::filesystem::path& themePath() const { return themePath_; }
  // Waits for queued theme-file writes (tests, shutdown).
  void flush();

 private:
  struct Registration {
    std::weak_ptr<KWThemeable> object;
    rx::Subscription subscription;
  };
  void pruneRegistrations();

  std::filesystem::path themePath_;
  std::unique_ptr<KWFileManager> fileManager_;
  std::optional<KWThemeType> currentThemeBoxed_;
  bool themeFileRead_ = false;
  std::shared_ptr<const KWAppTheme> app_;
  std::vector<std::shared_ptr<const KWThemeModuleMaker>> modules_;
  rx::Subject<rx::Unit> didUpdateTheme_;
  std::vector<Registration> registrations_;
};

// The newer screens' way to the theme.
std::shared_ptr<const KWAppTheme> currentAppTheme();
void registerThemeable(const std::shared_ptr<KWThemeable>& themeable);

}  // namespace tolvan
