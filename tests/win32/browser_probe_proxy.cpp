/*
 * Runs a tiny HTTP server on a background thread and points the user's Internet Settings at a
 * port. The constructor opens the listener, learns its port and starts Serve, which takes one
 * connection at a time and hands it to Answer. Answer stores the request line under the mutex,
 * signals the event and replies with the page from PageFor. The destructor stops the thread before
 * it releases what the thread uses.
 */
#include "tests/win32/browser_probe_proxy.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <stdexcept>

namespace {
std::string PageFor(const std::string& request_line) {
  // Matches anywhere in the line, since a proxy request carries the whole address before its path.
  const bool missing = request_line.find("/missing") != std::string::npos;
  const std::string body = missing
                               ? "<html><body>missing</body></html>"
                               : "<html><head><title>probe</title></head><body>probe</body></html>";
  // Content-Length counts the body alone: the "missing" page gives 33.
  return std::string(missing ? "HTTP/1.1 404 Not Found\r\n" : "HTTP/1.1 200 OK\r\n") +
         "Content-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}
}  // namespace

BrowserProbeProxy::BrowserProbeProxy() {
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) throw std::runtime_error("WSAStartup failed");
  const SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  listener_ = listener;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port; getsockname below reads back which one it chose.
  address.sin_port = 0;
  int length = sizeof address;
  if (listener == INVALID_SOCKET ||
      bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 16) != 0 ||
      getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("the probe's proxy cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  // Auto-reset: one wait consumes the signal, and several requests recorded before a wait leave
  // just one signal, so a waiter should look at RequestLines rather than count wakes.
  recorded_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  // Started last, because Serve uses the listener and the event at once.
  thread_ = std::thread([this] { Serve(); });
}

BrowserProbeProxy::~BrowserProbeProxy() {
  closesocket(static_cast<SOCKET>(listener_));  // ends accept() in Serve
  // The join comes before CloseHandle because an Answer still running may yet call SetEvent.
  thread_.join();
  CloseHandle(recorded_);
  WSACleanup();
}

std::vector<std::string> BrowserProbeProxy::RequestLines() const {
  std::lock_guard lock(mutex_);
  return request_lines_;
}

void BrowserProbeProxy::Clear() {
  std::lock_guard lock(mutex_);
  request_lines_.clear();
}

void BrowserProbeProxy::Serve() {
  for (;;) {
    const SOCKET connection = accept(static_cast<SOCKET>(listener_), nullptr, nullptr);
    if (connection == INVALID_SOCKET) return;
    Answer(connection);
    closesocket(connection);
  }
}

void BrowserProbeProxy::Answer(std::uintptr_t socket_value) {
  const SOCKET connection = socket_value;
  DWORD timeout_ms = 10000;
  setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout_ms),
             sizeof timeout_ms);
  std::string head;
  char buffer[2048];
  // Ends at the blank line after the headers, at the size limit, or when recv fails, times out or
  // finds the connection closed.
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    const int received = recv(connection, buffer, sizeof buffer, 0);
    if (received <= 0) break;
    head.append(buffer, static_cast<std::size_t>(received));
  }
  const std::size_t line_end = head.find("\r\n");
  // Without one complete line nothing is recorded or answered; a head cut off later still is.
  if (line_end == std::string::npos) return;
  const std::string request_line = head.substr(0, line_end);
  {
    std::lock_guard lock(mutex_);
    request_lines_.push_back(request_line);
  }
  // Set after the line is stored and the lock released, so a woken waiter finds the request in the
  // list.
  SetEvent(recorded_);
  const std::string answer = PageFor(request_line);
  send(connection, answer.data(), static_cast<int>(answer.size()), 0);
  shutdown(connection, SD_SEND);
}

void UseAsSystemProxy(int port) {
  for (const wchar_t* name : {L"http_proxy", L"HTTP_PROXY", L"https_proxy", L"HTTPS_PROXY",
                              L"all_proxy", L"ALL_PROXY", L"no_proxy", L"NO_PROXY"}) {
    SetEnvironmentVariableW(name, nullptr);
  }
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER,
                      L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", 0,
                      nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    throw std::runtime_error("Cannot open the Internet Settings key");
  }
  const DWORD enable = 1;
  const std::wstring server = L"127.0.0.1:" + std::to_wstring(port);
  const bool written =
      RegSetValueExW(key, L"ProxyEnable", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&enable),
                     sizeof enable) == ERROR_SUCCESS &&
      RegSetValueExW(key, L"ProxyServer", 0, REG_SZ,
                     reinterpret_cast<const BYTE*>(server.c_str()),
                     static_cast<DWORD>((server.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
  // A leftover override list would let some hosts bypass the proxy; a value that was never there
  // counts as removed.
  const LSTATUS override_removed = RegDeleteValueW(key, L"ProxyOverride");
  RegCloseKey(key);
  if (!written || (override_removed != ERROR_SUCCESS && override_removed != ERROR_FILE_NOT_FOUND)) {
    throw std::runtime_error("Cannot write the proxy to the Internet Settings key");
  }
}
