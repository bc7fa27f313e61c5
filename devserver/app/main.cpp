// devserver --ports-file FILE [--fixtures DIR] [--ca-file FILE] [--state-dir DIR] [--cache-dir DIR]
//           [--tls-host NAME]... [--short-luckydraw-cooldown]
//
// Starts the devserver on ephemeral loopback ports, writes a JSON object of
// service name -> port into the ports file (atomically, once every service
// listens), optionally copies its test CA certificate to --ca-file, and runs
// until SIGINT or SIGTERM. --state-dir names the folder of what outlives a
// run (the login-token key, so the app's saved login token still logs in
// after a restart). --cache-dir names the folder of the server's RSA keys and
// finished demo photographs, made once and kept there (default:
// devserver::defaultDevServerCacheDir()).
// --short-luckydraw-cooldown makes a lucky-draw spin's cooldown short
// (LuckyDrawService::kShortCooldownSeconds), so its count-down ends while one
// watches.
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "devserver/AnalyticsCollector.h"
#include "devserver/DemoWorld.h"
#include "devserver/DevServer.h"
#include "devserver/StatsServer.h"
#include "platform/foundation/RunLoop.h"

namespace {

bool writeAtomically(const std::filesystem::path& path, const std::string& text) {
  auto tmp = path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    if (!out) return false;
    out << text;
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

int usage() {
  std::cerr << "usage: devserver --ports-file FILE [--fixtures DIR] [--ca-file FILE] [--state-dir DIR] "
               "[--cache-dir DIR] [--tls-host NAME]... [--short-luckydraw-cooldown]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path portsFile;
  std::filesystem::path caFile;
  devserver::Options options;
  bool shortLuckyDrawCooldown = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--ports-file") {
      portsFile = value();
    } else if (arg == "--fixtures") {
      options.fixturesDir = value();
    } else if (arg == "--ca-file") {
      caFile = value();
    } else if (arg == "--state-dir") {
      options.stateDir = value();
    } else if (arg == "--cache-dir") {
      options.cacheDir = value();
    } else if (arg == "--tls-host") {
      options.tlsHostNames.push_back(value());
    } else if (arg == "--short-luckydraw-cooldown") {
      shortLuckyDrawCooldown = true;
    } else {
      return usage();
    }
  }
  if (portsFile.empty()) return usage();
  // The demo photographs are kept beside the keys (they are made once per
  // process, before any server exists): set while this is the only thread.
  if (!options.cacheDir.empty()) ::setenv("TOLVAN_DEVSERVER_CACHE_DIR", options.cacheDir.c_str(), 1);

  // Block the signals before any thread starts, then wait for them here.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  // The analytics records the app sends, as the collector accepts them.
  devserver::setAnalyticsCollectorLog(
      [](const std::string& line) { std::fprintf(stderr, "devserver: %s\n", line.c_str()); });
  try {
    devserver::DevServer server(options);
    auto statistics = devserver::StatsServer::install(server);
    server.start();
    // The world make run shows: its buddies answer on the main run loop,
    // which runs on a thread of its own here.
    devserver::DemoWorld world;
    devserver::DemoWorld::Options worldOptions;
    worldOptions.shortLuckyDrawCooldown = shortLuckyDrawCooldown;
    worldOptions.scriptBundleDir = std::filesystem::path(TOLVAN_SCRIPT_BUNDLE_DIR);
    if (!world.install(server, worldOptions)) return 1;
    struct LoopThread {
      std::thread thread{[] { platform::RunLoop::main().run(); }};
      ~LoopThread() {
        platform::RunLoop::main().stop();
        thread.join();
      }
    } answers;
    if (!caFile.empty() && !writeAtomically(caFile, server.certificates().caCertificatePem)) {
      std::cerr << "devserver: cannot write " << caFile << "\n";
      return 1;
    }
    nlohmann::json ports = server.portsJson();
    ports.merge_patch(world.portsExtras(server, std::filesystem::path(portsFile).parent_path()));
    if (!writeAtomically(portsFile, ports.dump(2) + "\n")) {
      std::cerr << "devserver: cannot write " << portsFile << "\n";
      return 1;
    }
    std::cerr << "devserver: listening " << server.portsJson().dump() << "\n";
    int received = 0;
    sigwait(&signals, &received);
    std::cerr << "devserver: stopping\n";
    server.stop();
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
