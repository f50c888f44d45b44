// A loopback HTTP proxy inside the probe, on 127.0.0.1 and a free port: the browser control
// reaches it through the Internet Settings proxy keys, so every request arrives with its
// absolute address. It records each request line and answers with a small page (404 for
// paths that start with /missing), one request per connection.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class BrowserProbeProxy {
 public:
  BrowserProbeProxy();  // throws std::runtime_error when it cannot listen
  ~BrowserProbeProxy();
  BrowserProbeProxy(const BrowserProbeProxy&) = delete;
  BrowserProbeProxy& operator=(const BrowserProbeProxy&) = delete;

  int Port() const { return port_; }
  // "GET http://host/path HTTP/1.1", in arrival order.
  std::vector<std::string> RequestLines() const;
  void Clear();
  // An event handle, set whenever a request has been recorded, for waits that pump messages
  // meanwhile.
  void* RecordedEvent() const { return recorded_; }

 private:
  void Serve();
  void Answer(std::uintptr_t connection);

  std::uintptr_t listener_;  // a SOCKET; winsock2.h stays out of this header
  int port_ = 0;
  void* recorded_ = nullptr;
  mutable std::mutex mutex_;
  std::vector<std::string> request_lines_;
  std::thread thread_;
};

// Makes the proxy at 127.0.0.1:port this prefix's proxy for every program started after it:
// the Internet Settings keys name it, and the proxy variables of this process's environment,
// which the started programs inherit and which would take precedence, are removed. Throws
// std::runtime_error when the keys cannot be written.
void UseAsSystemProxy(int port);
