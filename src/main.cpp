// Tolvan: starts the main loop with the deployment configuration and runs
// until SIGINT or SIGTERM.

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <openssl/crypto.h>
#include <openssl/ssl.h>
#include <nlohmann/json.hpp>

#include "app/KWAppDelegate.h"
#include "app/KWAppHandoff.h"
#include "app/KWApplicationMain.h"
#include "app/KWDevserverOverlay.h"
#include "app/KWRootSnapshotWriter.h"
#include "frameworks/analytics/OrtAnalytics.h"
#include "hub/KWClientStream.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/HeapTrimmer.h"
#include "platform/foundation/MakeStarted.h"
#include "platform/foundation/Redaction.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SignalWatcher.h"
#include "platform/net/HostMap.h"
#include "platform/net/TrustSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/DesktopWindow.h"
#include "platform/ui/FontConfiguration.h"
#include "platform/ui/Keyboard.h"
#include "util/KWLog.h"

namespace {

constexpr const char* kUsage =
    "usage: Tolvan [--data-dir DIR] [--config-overlay FILE] [--ca-file FILE] [--snapshot FILE.png] [URL]\n"
    "       Tolvan --devserver-overlay PORTS_FILE OUT_FILE\n";

void logLine(std::string_view text) {
  const std::string line = platform::redact(text);
  std::fprintf(stderr, "Tolvan: %s\n", line.c_str());
}

struct Options {
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> configOverlay;
  std::optional<std::filesystem::path> snapshot;
  // TLS trusts the CA certificates in this file in place of the system's
  // (the devserver's test CA under `make run`); verification stays on.
  std::optional<std::filesystem::path> caFile;
  std::optional<std::pair<std::filesystem::path, std::filesystem::path>> devserverOverlay;
  // A deep link to open ("tolvan://deeplink?...", "tolvan://chat/s/42").
  std::optional<std::string> url;
};

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--data-dir" || arg == "--config-overlay" || arg == "--snapshot" || arg == "--ca-file") {
      const char* value = next();
      if (!value) return std::nullopt;
      (arg == "--data-dir"         ? options.dataDir
       : arg == "--config-overlay" ? options.configOverlay
       : arg == "--ca-file"        ? options.caFile
                                   : options.snapshot) = value;
    } else if (arg == "--devserver-overlay") {
      const char* ports = next();
      const char* out = next();
      if (!ports || !out) return std::nullopt;
      options.devserverOverlay.emplace(ports, out);
    } else if (!arg.starts_with("-") && !options.url) {
      options.url = std::string(arg);
    } else {
      return std::nullopt;
    }
  }
  return options;
}

// Writes the overlay that points the configured hosts at a running devserver,
// from the ports file it wrote ({"service": port, ...}).
int writeDevserverOverlay(const std::filesystem::path& portsFile, const std::filesystem::path& out) {
  auto config = platform::Configuration::loadDefault(std::nullopt);
  if (!config) {
    logLine(config.error().describe());
    return 1;
  }
  auto bytes = platform::readFile(portsFile, 1024 * 1024);
  const auto ports = bytes ? platform::parseBoundedJSON(*bytes) : std::nullopt;
  if (!ports || !ports->is_object()) {
    logLine("devserver ports file is not a JSON object: " + portsFile.string());
    return 1;
  }
  // The devserver's demo account, which the app logs in with when it has no
  // saved login; TOLVAN_DEMO_LOGIN=0 leaves it out, so the login screen shows.
  const char* demoLogin = std::getenv("TOLVAN_DEMO_LOGIN");
  const bool withDemoLogin = !demoLogin || std::string_view(demoLogin) != "0";
  const nlohmann::json overlay = tolvan::KWDevserverOverlay(*config, *ports, withDemoLogin);
  auto written = platform::writeFileAtomically(out, overlay.dump(2) + "\n");
  if (!written) {
    logLine(written.error().describe());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  tolvan::KWAppDelegate::setProcessStartTime(
      std::chrono::duration<double>(platform::clock().monotonicNow().time_since_epoch()).count());
  // OpenSSL is set up here, on the main thread before any other starts, and
  // without its exit handler: background queues (analytics signing, the URL
  // loader) may still hash or handshake while the process ends, and the
  // handler would free the library under them.
  OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);
  OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS, nullptr);
  // Before any thread starts too: the allocator's arenas and mapping size.
  platform::HeapTrimmer::configureAllocator();
  // Before any thread starts, so that every thread has the signals blocked.
  // Quitting leaves the foreground first, as closing the app does on the
  // phone: the delegate's background path runs (the analytics session record,
  // unsent records written to disk for the next launch), then the loop stops.
  // A second signal stops the loop at once.
  platform::SignalWatcher signals({SIGINT, SIGTERM}, [](int signo) {
    static std::atomic<bool> stopping{false};
    logLine(std::string("stopping on ") + (signo == SIGINT ? "SIGINT" : "SIGTERM"));
    if (stopping.exchange(true)) {
      platform::RunLoop::main().stop();
      return;
    }
    platform::dispatchMain([] {
      platform::ui::Application::shared().enterBackground();
      platform::RunLoop::main().stop();
    });
  });

  const auto options = parseOptions(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (options->devserverOverlay)
    return writeDevserverOverlay(options->devserverOverlay->first, options->devserverOverlay->second);

  if (options->dataDir) platform::setDataRoot(*options->dataDir);
  // One app per data folder: a second start hands its URL to the running one.
  if (tolvan::KWAppHandoff::sendToRunningApp(
          tolvan::KWAppHandoff::defaultSocketPath(),
          options->url ? "open " + *options->url : std::string("activate"))) {
    logLine("handed over to the running app");
    return 0;
  }
  auto config = platform::Configuration::loadDefault(options->configOverlay);
  if (!config) {
    logLine(config.error().describe());
    return 1;
  }
  platform::Configuration::setCurrent(
      std::make_shared<const platform::Configuration>(std::move(config).value()));
  if (options->caFile) platform::net::TrustSettings::setCAFile(*options->caFile);
  // Against a devserver, the addresses its answers name by shipped host
  // names (avatars, pictures) reach it too.
  platform::net::addConfiguredHostAliases(platform::net::hostMap(), *platform::Configuration::current());
  // The app's font configuration, before any text is shaped: the text face
  // answers for its own glyphs (digits included), emoji fonts after it.
  if (auto fonts = platform::ui::loadFontConfiguration(platform::ui::shippedFontConfigurationFile()); !fonts)
    logLine("font configuration not loaded, the system's is used: " + fonts.error().describe());

  auto& loop = platform::RunLoop::main();
  loop.bindToCurrentThread();
  // What start-up and each screen freed goes back to the system once the
  // app comes to rest, rather than staying resident at the heap's peak.
  auto heapTrimmer = platform::makeStarted<platform::HeapTrimmer>(loop);
  // A desktop build shows the app's log lines (redacted by KWLog) on stderr.
  tolvan::KWLog::setSink([](int level, const std::string& line) {
    if (level <= tolvan::KWLogLevelInfo) std::fprintf(stderr, "Tolvan: %s\n", line.c_str());
  });
  // The desktop types on a hardware keyboard: a focused field draws no
  // on-screen keyboard and nothing makes room for one.
  platform::ui::Keyboard::shared().setHardwareKeyboard(true);
  std::shared_ptr<tolvan::KWAppDelegate> delegate;
  std::shared_ptr<tolvan::KWRootSnapshotWriter> snapshots;
  std::unique_ptr<tolvan::KWAppHandoff> handoff;
  // --snapshot draws every new root to files instead of showing a window;
  // without it the screens show in a desktop window when there is a display.
  if (options->snapshot)
    snapshots = tolvan::KWRootSnapshotWriter::start(*options->snapshot,
                                                    [](const std::string& line) { logLine(line); });
  platform::dispatchMain([&delegate, &handoff, &snapshots, url = options->url,
                          showWindow = !options->snapshot] {
    const auto info = platform::AppInfo::current();
    logLine("started " + info.bundleIdentifier + " " + info.shortVersion + " (" + info.build +
            "), data root " + platform::appPaths().root.string());
    const char* lang = std::getenv("LANG");
    delegate = tolvan::KWApplicationMain({info.shortVersion, tolvan::countryOfLocaleName(lang ? lang : ""),
                                          url, [&snapshots](tolvan::KWClientStream& hub) {
                                            if (snapshots) snapshots->attach(hub);
                                          }});
    handoff = tolvan::KWAppHandoff::listen(tolvan::KWAppHandoff::defaultSocketPath(),
                                           tolvan::KWAppHandoff::delegateHandler(delegate));
    if (!handoff) logLine("no handoff socket: a second start of the app starts another app");
    if (showWindow) platform::ui::runDesktopWindow({}, [](const std::string& line) { logLine(line); });
  });
  loop.run();
  platform::ui::closeDesktopWindow();
  handoff.reset();
  snapshots.reset();
  // What the background path handed the analytics tracker reaches its file.
  if (auto tracker = tolvan::OrtAnalytics::sharedInstance().tracker()) tracker->waitUntilIdle();
  delegate.reset();
  return 0;
}
