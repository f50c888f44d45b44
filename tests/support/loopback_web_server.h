// A web server and HTTP proxy on 127.0.0.1 for tests. The program under test reaches it as
// its proxy (http_proxy), so every request arrives with its absolute address, which the server
// records. Unless a test sets a page of its own, every address serves a small page whose
// script reports its load, every mouse button, wheel and context-menu event and the first
// mouse move back to /__report.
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
  // load, mousedown, mouseup, click, dblclick, auxclick, contextmenu, wheel, mousemove
  std::string kind;
  std::string page;  // the reporting page's address
  int button = -1;
  int detail = 0;
};

struct PageSpec {
  int status = 200;
  std::string content_type = "text/html; charset=utf-8";
  std::string body{};
  // Extra response headers, e.g. Content-Disposition.
  std::vector<std::pair<std::string, std::string>> headers{};
  // Answers only after this long (a server that does not answer, within a test's bounds).
  int delay_ms = 0;
  // Closes the connection without any answer.
  bool drop_connection = false;
  // Sends the headers and body with a length promising more, then closes the connection.
  bool cut_short = false;
  // When not zero, the body is sent over and over in chunks (chunked transfer encoding) until
  // stream_bytes have gone out, one chunk each stream_interval_ms (0: as fast as the client
  // reads): a huge page, or with an interval a page that goes on loading for a bounded time.
  std::size_t stream_bytes = 0;
  int stream_interval_ms = 0;
  // "user:password": without matching Basic credentials the answer is 401 asking for them
  // in realm.
  std::string basic_credentials{};
  std::string realm = "Verbolo test";
};

class LoopbackWebServer {
 public:
  LoopbackWebServer();  // listens on a free port; throws on failure
  ~LoopbackWebServer();
  LoopbackWebServer(const LoopbackWebServer&) = delete;
  LoopbackWebServer& operator=(const LoopbackWebServer&) = delete;

  std::string ProxyAddress() const;  // http://127.0.0.1:PORT
  int Port() const { return port_; }

  // Serves page_spec for this absolute address (query included) instead of the standard page.
  void SetPage(const std::string& uri, PageSpec page_spec);
  // Serves the standard page for this address again.
  void ResetPage(const std::string& uri);
  // The standard page: Chinese text, a style sheet and the reporting script.
  static std::string StandardPage(const std::string& title);
  // A script element defining report(kind), which sends kind and the page's address to
  // /__report, and reporting the page's keydowns as "keydown:KEY".
  static std::string KeyReportingScript();

  std::vector<RecordedRequest> Requests() const;  // every request except reports
  std::vector<std::string> RequestedUris() const;
  std::vector<PageReport> Reports() const;
  void Clear();

  // Waits until condition() holds (checked whenever something is recorded), up to timeout.
  bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) const;

 private:
  void Serve(void* message);
  void Answer(void* message, const PageSpec& page_spec, const std::string& path,
              const std::string& authorization);
  void Stream(void* message, const PageSpec& page_spec);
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
