/*
 * Runs HTTP, HTTPS and the registered TCP and UDP services on one background I/O thread. The
 * constructor prepares what outlives a run: the certificates, the messenger and a temporary folder
 * with the CA file. start() then opens every listener on a fresh Impl before it launches the
 * thread, and stop() joins that thread before it drops the Impl. Port queries read the Impl's
 * listener map, so they find nothing while the server is stopped.
 */
#include "devserver/DevServer.h"
#include "devserver/FileServer.h"
#include "devserver/KeyCache.h"
#include "devserver/LinkPreviewExtractor.h"
#include "devserver/LoginTokenKey.h"
#include "devserver/Messenger.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "devserver/Listeners.h"
#include "devserver/Services.h"

namespace devserver {

struct DevServer::Impl {
  // Open connections end with the I/O context (their handlers hold them), and
  // the TLS ones use this context until then: it is declared first so that it
  // is destroyed last.
  detail::asio::ssl::context tls{detail::asio::ssl::context::tls_server};
  detail::asio::io_context io{1};
  // Keyed by service name, the same name port() looks up.
  std::map<std::string, std::shared_ptr<detail::Listener>> listeners;
  std::thread thread;
  bool running = false;
};

namespace {

// create_directory returns true only for a folder it has just made, so a name already taken leads
// to another draw and two servers never share a folder.
std::filesystem::path makeTempDir() {
  std::random_device rd;
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto dir = base / ("tolvan-devserver-" + std::to_string(rd()) + std::to_string(rd()));
    std::error_code ec;
    if (std::filesystem::create_directory(dir, ec)) return dir;
  }
}

}  // namespace

// The parameter has been moved from by the time cacheDir_ is set, so everything from there on
// reads options_.
DevServer::DevServer(Options options)
    : options_(std::move(options)),
      cacheDir_(options_.cacheDir.empty() ? defaultDevServerCacheDir() : options_.cacheDir) {
  // A certificate wildcard stands for a single label: "*.tolvan.test" covers "cdn.tolvan.test" but
  // not "forumv2.sg.tolvan.test", hence an entry for each region.
  std::vector<std::string> names = {"localhost",        "127.0.0.1",   "devserver.test",
                                    "*.devserver.test", "tolvan.test", "*.tolvan.test"};
  // The regional web hosts ("forumv2.sg.tolvan.test", "forumv2.in.th.tolvan.test").
  for (const char* region : {"sg", "my", "tw", "vn", "in.th", "co.id", "ph"})
    names.push_back(std::string("*.") + region + ".tolvan.test");
  names.insert(names.end(), options_.tlsHostNames.begin(), options_.tlsHostNames.end());
  certificates_ = TestCertificates::generate(names);
  messenger_ = std::make_shared<Messenger>(cachedRsaKeyPem(cacheDir_, "messenger-login", 1024));
  if (!options_.stateDir.empty()) messenger_->setLoginTokenKey(loadOrCreateLoginTokenKey(options_.stateDir));
  linkPreview_ = std::make_shared<LinkPreviewExtractor>();
  fileServer_ = std::make_shared<FileServer>();
  tempDir_ = makeTempDir();
  caFile_ = tempDir_ / "devserver-ca.pem";
  // The temporary stream closes at the end of this statement, so the file is fully written before
  // the constructor returns.
  std::ofstream(caFile_) << certificates_.caCertificatePem;
}

DevServer::~DevServer() {
  // The I/O thread uses the router, faults and log of this object, so it must have ended before
  // the members go.
  stop();
  std::error_code ec;
  std::filesystem::remove_all(tempDir_, ec);
}

// A second service of the same name replaces the first. Listeners are opened only in start(), so
// one added during a run waits for the next start.
void DevServer::addTcpService(std::string name, TcpService service) {
  tcpServices_[std::move(name)] = std::move(service);
}

void DevServer::addUdpService(std::string name, UdpService service) {
  udpServices_[std::move(name)] = std::move(service);
}

void DevServer::start() {
  if (impl_ && impl_->running) return;
  // The flag outlasts stop(), so a restart does not install the services a second time.
  if (!installed_) {
    installed_ = true;
    if (options_.defaultServices) installDefaultServices(*this);
    if (!options_.fixturesDir.empty()) router_.mountStatic("/", options_.fixturesDir);
  }
  impl_ = std::make_unique<Impl>();
  namespace asio = detail::asio;
  try {
    // With these versions off, TLS 1.2 is the oldest a client can negotiate.
    impl_->tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                           asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                           asio::ssl::context::no_tlsv1_1);
    impl_->tls.use_certificate_chain(asio::buffer(certificates_.serverCertificatePem));
    impl_->tls.use_private_key(asio::buffer(certificates_.serverKeyPem), asio::ssl::context::pem);
    impl_->listeners["http"] =
        detail::startHttpListener(impl_->io, {"http", &router_, &faults_, &log_, nullptr, &openConnections_});
    impl_->listeners["https"] = detail::startHttpListener(
        impl_->io, {"https", &router_, &faults_, &log_, &impl_->tls, &openConnections_});
    for (const auto& [name, service] : tcpServices_)
      impl_->listeners[name] = detail::startTcpListener(impl_->io, service);
    for (const auto& [name, service] : udpServices_)
      impl_->listeners[name] = detail::startUdpListener(impl_->io, service);
  } catch (const std::exception& e) {
    // Drops the listeners already opened, so after a failed start port() gives 0 and isRunning()
    // false.
    impl_.reset();
    throw std::runtime_error(std::string("devserver: cannot start: ") + e.what());
  }
  impl_->running = true;
  // The raw pointer stays valid because stop() joins the thread before it resets impl_.
  impl_->thread = std::thread([impl = impl_.get()] { impl->io.run(); });
}

void DevServer::stop() {
  if (!impl_ || !impl_->running) return;
  // Stopping the context makes run() return, and the join waits for a handler still under way;
  // only then can the listeners be closed without a race. Must not be called from a handler, which
  // would wait for its own thread.
  impl_->io.stop();
  impl_->thread.join();
  impl_->running = false;
  for (auto& [name, listener] : impl_->listeners) listener->close();
  impl_->listeners.clear();
  // Connections still open end with the I/O context.
  impl_.reset();
}

bool DevServer::isRunning() const {
  return impl_ && impl_->running;
}

// Gives 0 for an unknown name as well as for a stopped server.
uint16_t DevServer::port(const std::string& service) const {
  if (!impl_) return 0;
  auto it = impl_->listeners.find(service);
  return it == impl_->listeners.end() ? 0 : it->second->port();
}

std::map<std::string, uint16_t> DevServer::ports() const {
  std::map<std::string, uint16_t> out;
  if (!impl_) return out;
  for (const auto& [name, listener] : impl_->listeners) out[name] = listener->port();
  return out;
}

// A server with HTTP on port 8080 gives {"http": 8080, "configuration": {"live": {"streamDomains":
// [...]}}} plus its other services; a stopped one gives the configuration alone.
nlohmann::json DevServer::portsJson() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [name, port] : ports()) out[name] = port;
  // The app's overlay takes this as it stands: the devserver's streams are
  // on loopback and its test names, which no shipped configuration trusts.
  out["configuration"] = {{"live", {{"streamDomains", {"devserver.test", "localhost", "127.0.0.1"}}}}};
  return out;
}

std::string DevServer::httpBaseURL() const {
  return "http://127.0.0.1:" + std::to_string(port("http"));
}
std::string DevServer::httpsBaseURL() const {
  return "https://localhost:" + std::to_string(port("https"));
}

}  // namespace devserver
