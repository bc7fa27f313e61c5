#pragma once
// The local stand-in of the publisher's services. Tests start it in-process on
// ephemeral 127.0.0.1 ports; the `devserver` executable runs it for `make run`.
// It serves plain HTTP ("http") and HTTPS with a certificate of its own test CA
// ("https") from one router, WebSocket endpoints on both, and whatever raw TCP
// and UDP services features register. All of it runs on the server's own I/O
// thread; state is in memory.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "devserver/Faults.h"
#include "devserver/HttpRouter.h"
#include "devserver/RequestLog.h"
#include "devserver/TestCertificates.h"

namespace devserver {

class FileServer;
class LinkPreviewExtractor;
class Messenger;

class TcpConnection {
 public:
  virtual ~TcpConnection() = default;
  virtual void send(std::string bytes) = 0;  // thread-safe, in order
  virtual void close() = 0;
  virtual std::string remoteAddress() const = 0;
};

struct TcpService {
  std::function<void(const std::shared_ptr<TcpConnection>&)> onOpen;
  std::function<void(const std::shared_ptr<TcpConnection>&, const std::string& bytes)> onData;
  std::function<void(const std::shared_ptr<TcpConnection>&)> onClose;
};

struct UdpDatagram {
  std::string bytes;
  std::string fromAddress;
  uint16_t fromPort = 0;
};
// `reply` sends a datagram back to the sender from the service's port.
using UdpService =
    std::function<void(const UdpDatagram& datagram, const std::function<void(std::string)>& reply)>;

struct Options {
  // Served as static files (the CDN) wherever no route matches; empty: none.
  std::filesystem::path fixturesDir{};
  // Names the test certificate is valid for, besides localhost and 127.0.0.1.
  std::vector<std::string> tlsHostNames{};
  // Install the built-in services (Services.h) at start.
  bool defaultServices = true;
  // What outlives a run (the login-token key, LoginTokenKey.h); empty: the
  // state lives in memory and ends with the server.
  std::filesystem::path stateDir{};
  // Where the server's RSA keys are kept from one process to the next
  // (KeyCache.h); empty: defaultDevServerCacheDir().
  std::filesystem::path cacheDir{};
};

class DevServer {
 public:
  explicit DevServer(Options options = {});
  ~DevServer();  // stops
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Binds every service on an ephemeral loopback port and starts the I/O
  // thread. Throws std::runtime_error when it cannot.
  void start();
  // Closes every listener and connection and joins the I/O thread. Idempotent.
  void stop();
  bool isRunning() const;

  // The port of a service ("http", "https", or a registered one); 0 when unknown.
  uint16_t port(const std::string& service) const;
  std::map<std::string, uint16_t> ports() const;
  // { "http": 41234, "https": 41235, ... }
  nlohmann::json portsJson() const;
  // "http://127.0.0.1:PORT" / "https://localhost:PORT".
  std::string httpBaseURL() const;
  std::string httpsBaseURL() const;

  HttpRouter& router() { return router_; }
  Faults& faults() { return faults_; }
  RequestLog& requestLog() { return log_; }
  // HTTP connections open right now (plain and TLS).
  int openHttpConnections() const { return openConnections_.load(); }
  const TestCertificates& certificates() const { return certificates_; }
  // The test CA as a PEM file (written at construction into the server's temporary folder).
  const std::filesystem::path& caFile() const { return caFile_; }
  const Options& options() const { return options_; }
  // The key folder in use: the options' or the default one (empty: none).
  const std::filesystem::path& cacheDir() const { return cacheDir_; }

  // The messenger servers' stand-in (TCP connect and init, UDP).
  Messenger& messenger() { return *messenger_; }
  // The link-extraction service's scripted pages ("/extract").
  LinkPreviewExtractor& linkPreview() { return *linkPreview_; }
  // The file server of image messages ("/fileserver/...").
  FileServer& fileServer() { return *fileServer_; }

  // Registry: features add raw services before start().
  void addTcpService(std::string name, TcpService service);
  void addUdpService(std::string name, UdpService service);

 private:
  struct Impl;
  Options options_;
  HttpRouter router_;
  Faults faults_;
  RequestLog log_;
  TestCertificates certificates_;
  std::filesystem::path tempDir_;
  std::filesystem::path caFile_;
  std::filesystem::path cacheDir_;
  std::map<std::string, TcpService> tcpServices_;
  std::map<std::string, UdpService> udpServices_;
  std::shared_ptr<Messenger> messenger_;
  std::shared_ptr<LinkPreviewExtractor> linkPreview_;
  std::shared_ptr<FileServer> fileServer_;
  bool installed_ = false;
  std::atomic<int> openConnections_{0};
  std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
