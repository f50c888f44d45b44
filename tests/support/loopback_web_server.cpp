#include "tests/support/loopback_web_server.h"

#include <libsoup/soup.h>

#include <future>
#include <stdexcept>

namespace {
constexpr char kReportPath[] = "/__report";

std::string QueryValue(GHashTable* query, const char* name) {
  if (!query) return {};
  const auto* value = static_cast<const char*>(g_hash_table_lookup(query, name));
  return value ? value : "";
}

int QueryNumber(GHashTable* query, const char* name, int fallback) {
  const std::string text = QueryValue(query, name);
  return text.empty() ? fallback : std::atoi(text.c_str());
}
}  // namespace

std::string LoopbackWebServer::StandardPage(const std::string& title) {
  return R"(<!DOCTYPE html>
<html lang="zh-CN"><head><meta charset="utf-8"><title>)" +
         title + R"(</title>
<style>html,body{margin:0;height:100%;background:#fafafa;font-family:sans-serif}
h1{color:#336abc;font-size:20px;margin:8px}</style></head>
<body><h1>英语学习页面</h1><p>这是测试页面。</p>
<script>
(function () {
  function report(kind, e) {
    var q = 'kind=' + kind + '&page=' + encodeURIComponent(location.href);
    if (e) q += '&button=' + e.button + '&detail=' + e.detail;
    var x = new XMLHttpRequest();
    x.open('GET', '/__report?' + q, true);
    x.send();
  }
  ['mousedown', 'mouseup', 'click', 'dblclick', 'auxclick', 'contextmenu'].forEach(function (k) {
    document.addEventListener(k, function (e) { report(k, e); }, true);
  });
  window.addEventListener('load', function () { report('load'); });
})();
</script></body></html>
)";
}

LoopbackWebServer::LoopbackWebServer() {
  std::promise<int> listening;
  auto ready = listening.get_future();
  thread_ = std::thread([this, &listening] {
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    SoupServer* server = soup_server_new(nullptr, nullptr);
    soup_server_add_handler(
        server, nullptr,
        [](SoupServer*, SoupServerMessage* message, const char*, GHashTable*, gpointer self) {
          static_cast<LoopbackWebServer*>(self)->Serve(message);
        },
        this, nullptr);
    GError* error = nullptr;
    if (!soup_server_listen_local(server, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
      listening.set_exception(std::make_exception_ptr(
          std::runtime_error(std::string("The test web server cannot listen: ") +
                             error->message)));
      g_error_free(error);
      g_object_unref(server);
      g_main_context_pop_thread_default(context);
      g_main_context_unref(context);
      return;
    }
    GSList* uris = soup_server_get_uris(server);
    const int port = g_uri_get_port(static_cast<GUri*>(uris->data));
    g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    GMainLoop* loop = g_main_loop_new(context, FALSE);
    context_ = context;
    loop_ = loop;
    listening.set_value(port);
    g_main_loop_run(loop);
    soup_server_disconnect(server);
    g_object_unref(server);
    g_main_loop_unref(loop);
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
  });
  try {
    port_ = ready.get();
  } catch (...) {
    thread_.join();
    throw;
  }
}

LoopbackWebServer::~LoopbackWebServer() {
  g_main_context_invoke(
      static_cast<GMainContext*>(context_),
      [](gpointer loop) -> gboolean {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
      },
      loop_);
  thread_.join();
}

std::string LoopbackWebServer::ProxyAddress() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

void LoopbackWebServer::SetPage(const std::string& uri, PageSpec spec) {
  std::lock_guard lock(mutex_);
  pages_[uri] = std::move(spec);
}

void LoopbackWebServer::Serve(void* raw) {
  auto* message = static_cast<SoupServerMessage*>(raw);
  GUri* uri = soup_server_message_get_uri(message);
  gchar* uri_text = g_uri_to_string(uri);
  const std::string absolute = uri_text;
  g_free(uri_text);

  if (std::string(g_uri_get_path(uri)) == kReportPath) {
    GHashTable* query =
        g_uri_get_query(uri) ? soup_form_decode(g_uri_get_query(uri)) : nullptr;
    Record(PageReport{QueryValue(query, "kind"), QueryValue(query, "page"),
                      QueryNumber(query, "button", -1), QueryNumber(query, "detail", 0)});
    if (query) g_hash_table_unref(query);
    soup_server_message_set_status(message, 204, nullptr);
    return;
  }

  RecordedRequest request;
  request.method = soup_server_message_get_method(message);
  request.uri = absolute;
  SoupMessageHeadersIter iter;
  soup_message_headers_iter_init(&iter, soup_server_message_get_request_headers(message));
  const char *name, *value;
  while (soup_message_headers_iter_next(&iter, &name, &value)) request.headers[name] = value;
  request.body_size =
      static_cast<std::size_t>(soup_server_message_get_request_body(message)->length);

  PageSpec spec;
  {
    std::lock_guard lock(mutex_);
    auto found = pages_.find(absolute);
    spec = found != pages_.end() ? found->second : PageSpec{200, "", ""};
  }
  if (spec.content_type.empty()) {
    spec.content_type = "text/html; charset=utf-8";
    spec.body = StandardPage(g_uri_get_path(uri));
  }
  Record(std::move(request));
  soup_server_message_set_status(message, static_cast<guint>(spec.status), nullptr);
  soup_server_message_set_response(message, spec.content_type.c_str(), SOUP_MEMORY_COPY,
                                   spec.body.data(), spec.body.size());
}

void LoopbackWebServer::Record(RecordedRequest request) {
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
  }
  changed_.notify_all();
}

void LoopbackWebServer::Record(PageReport report) {
  {
    std::lock_guard lock(mutex_);
    reports_.push_back(std::move(report));
  }
  changed_.notify_all();
}

std::vector<RecordedRequest> LoopbackWebServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<std::string> LoopbackWebServer::RequestedUris() const {
  std::vector<std::string> uris;
  for (const RecordedRequest& r : Requests()) uris.push_back(r.uri);
  return uris;
}

std::vector<PageReport> LoopbackWebServer::Reports() const {
  std::lock_guard lock(mutex_);
  return reports_;
}

void LoopbackWebServer::Clear() {
  std::lock_guard lock(mutex_);
  requests_.clear();
  reports_.clear();
}

bool LoopbackWebServer::WaitUntil(const std::function<bool()>& condition,
                                  std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::unique_lock lock(mutex_);
  for (;;) {
    lock.unlock();
    const bool met = condition();
    lock.lock();
    if (met) return true;
    // Re-check at least every 100 ms, so conditions that read other state are seen too.
    const auto next = std::min(deadline, std::chrono::steady_clock::now() +
                                             std::chrono::milliseconds(100));
    if (std::chrono::steady_clock::now() >= deadline) return false;
    changed_.wait_until(lock, next);
  }
}
