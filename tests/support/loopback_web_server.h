// A web server and HTTP proxy on 127.0.0.1 for tests. The program under test reaches it as
// its proxy (http_proxy), so every request arrives with its absolute address, which the server
// records. Unless a test sets a page of its own, every address serves a small page whose
// script reports its load and every mouse and context-menu event back to /__report.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct RecordedRequest {
  std::string method;
  std::string uri;  // absolute: http://host/path?query
  std::map<std::string, std::string> headers;
  std::size_t body_size = 0;
};

struct PageReport {
  std::string kind;  // load, mousedown, mouseup, click, dblclick, auxclick, contextmenu
  std::string page;  // the reporting page's address
  int button = -1;
  int detail = 0;
};

struct PageSpec {
  int status = 200;
  std::string content_type = "text/html; charset=utf-8";
  std::string body;
};

class LoopbackWebServer {
 public:
  LoopbackWebServer();  // listens on a free port; throws on failure
  ~LoopbackWebServer();
  LoopbackWebServer(const LoopbackWebServer&) = delete;
  LoopbackWebServer& operator=(const LoopbackWebServer&) = delete;

  std::string ProxyAddress() const;  // http://127.0.0.1:PORT
  int Port() const { return port_; }

  // Serves spec for this absolute address (query included) instead of the standard page.
  void SetPage(const std::string& uri, PageSpec spec);
  // The standard page: Chinese text, a style sheet and the reporting script.
  static std::string StandardPage(const std::string& title);

  std::vector<RecordedRequest> Requests() const;  // every request except reports
  std::vector<std::string> RequestedUris() const;
  std::vector<PageReport> Reports() const;
  void Clear();

  // Waits until condition() holds (checked whenever something is recorded), up to timeout.
  bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) const;

 private:
  void Serve(void* message);
  void Record(RecordedRequest request);
  void Record(PageReport report);

  int port_ = 0;
  std::thread thread_;
  void* context_ = nullptr;  // GMainContext of the server thread
  void* loop_ = nullptr;     // GMainLoop
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<std::string, PageSpec> pages_;
  std::vector<RecordedRequest> requests_;
  std::vector<PageReport> reports_;
};
