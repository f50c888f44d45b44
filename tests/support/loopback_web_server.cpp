/*
 * Runs an HTTP server on a thread of its own, with its own GLib context and loop. A request goes
 * to Serve, which records it and looks up its page, then to Answer, which sends it whole, cut
 * short or through Stream; requests for the report path are only noted. Tests call in from other
 * threads, so pages_, requests_ and reports_ are touched only under mutex_, and Record wakes
 * WaitUntil. The constructor returns once the port is known; the destructor stops the loop and
 * joins the thread.
 */
#include "tests/support/loopback_web_server.h"

#include <libsoup/soup.h>

#include <algorithm>
#include <future>
#include <stdexcept>

namespace {
// Both page scripts spell this path out in their text, so a change here must be made there too.
constexpr char kReportPath[] = "/__report";

std::string QueryValue(GHashTable* query, const char* name) {
  if (!query) return {};
  const auto* value = static_cast<const char*>(g_hash_table_lookup(query, name));
  return value ? value : "";
}

// Only a missing or empty value gives the fallback: button=2 gives 2, and text that is not a
// number gives 0, as atoi does.
int QueryNumber(GHashTable* query, const char* name, int fallback) {
  const std::string text = QueryValue(query, name);
  return text.empty() ? fallback : std::atoi(text.c_str());
}
}  // namespace

// The listeners sit on document in the capture phase, so they hear an event before the page's
// elements do. A load report carries no button or detail, so Serve records it with -1 and 0.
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
  ['mousedown', 'mouseup', 'click', 'dblclick', 'auxclick', 'contextmenu', 'wheel'].forEach(
      function (k) { document.addEventListener(k, function (e) { report(k, e); }, true); });
  // Only the first move is reported: enough to show moves arrive, without a flood.
  document.addEventListener('mousemove', function first(e) {
    document.removeEventListener('mousemove', first, true);
    report('mousemove', e);
  }, true);
  window.addEventListener('load', function () { report('load'); });
})();
</script></body></html>
)";
}

// The kind is encoded because a key can be a character with a meaning in a query: for the & key,
// keydown:& is sent as keydown%3A%26, and Serve decodes it again.
std::string LoopbackWebServer::KeyReportingScript() {
  return R"(<script>
function report(kind) {
  var x = new XMLHttpRequest();
  x.open('GET', '/__report?kind=' + encodeURIComponent(kind) + '&page=' +
         encodeURIComponent(location.href), true);
  x.send();
}
addEventListener('keydown', function (e) { report('keydown:' + e.key); }, true);
</script>)";
}

LoopbackWebServer::LoopbackWebServer() {
  std::promise<int> listening;
  auto ready = listening.get_future();
  thread_ = std::thread([this, &listening] {
    GMainContext* context = g_main_context_new();
    // Made the thread's default before the server listens, so that the server's sockets are served
    // by this context and not by a main loop of the test.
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
    // Set before set_value, which hands both pointers over to the constructing thread; the
    // destructor can then read them without the lock.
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
    // A constructor that throws gets no destructor call, and destroying a std::thread that is
    // still joinable ends the program.
    thread_.join();
    throw;
  }
}

LoopbackWebServer::~LoopbackWebServer() {
  // The quit is posted to the server's thread because the constructor can return before
  // g_main_loop_run has started: a direct g_main_loop_quit at that moment would be lost, and the
  // join would wait for ever.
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

// The key must equal the address as g_uri_to_string writes it in Serve. A second call for the same
// address replaces the page.
void LoopbackWebServer::SetPage(const std::string& uri, PageSpec page_spec) {
  std::lock_guard lock(mutex_);
  pages_[uri] = std::move(page_spec);
}

void LoopbackWebServer::ResetPage(const std::string& uri) {
  std::lock_guard lock(mutex_);
  pages_.erase(uri);
}

void LoopbackWebServer::Serve(void* raw) {
  auto* message = static_cast<SoupServerMessage*>(raw);
  GUri* uri = soup_server_message_get_uri(message);
  gchar* uri_text = g_uri_to_string(uri);
  const std::string absolute = uri_text;
  g_free(uri_text);

  // Only the path is compared, so a report is taken from a page on any host, and it returns before
  // anything is added to requests_.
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

  // Copied under the lock, so an answer that is delayed or streamed does not depend on SetPage or
  // ResetPage calls in the meantime.
  PageSpec page_spec;
  {
    std::lock_guard lock(mutex_);
    auto found = pages_.find(absolute);
    page_spec = found != pages_.end() ? found->second : PageSpec{.content_type = ""};
  }
  const std::string authorization =
      request.headers.count("Authorization") ? request.headers["Authorization"] : "";
  Record(std::move(request));
  // The request is already recorded here, so a test can wait for it although no answer is sent.
  // Stealing the connection passes its ownership to this code, hence the unref.
  if (page_spec.drop_connection) {
    GIOStream* stream = soup_server_message_steal_connection(message);
    g_io_stream_close(stream, nullptr, nullptr);
    g_object_unref(stream);
    return;
  }
  const std::string path = g_uri_get_path(uri);
  if (page_spec.delay_ms <= 0) {
    Answer(message, page_spec, path, authorization);
    return;
  }
  struct Delayed {
    LoopbackWebServer* server;
    SoupServerMessage* message;
    PageSpec page_spec;
    std::string path, authorization;
  };
  // Without the pause the message would be sent as soon as this handler returns, before Answer has
  // filled it in.
  soup_server_message_pause(message);
  auto* delayed = new Delayed{this, message, page_spec, path, authorization};
  // The extra reference keeps the message valid until the timer fires, even if the client has
  // gone; the timer's destroy function releases it and the copies, whether or not the timer ever
  // fired.
  g_object_ref(message);
  GSource* timer = g_timeout_source_new(static_cast<guint>(page_spec.delay_ms));
  g_source_set_callback(
      timer,
      [](gpointer data) -> gboolean {
        auto* d = static_cast<Delayed*>(data);
        d->server->Answer(d->message, d->page_spec, d->path, d->authorization);
        soup_server_message_unpause(d->message);
        return G_SOURCE_REMOVE;
      },
      delayed,
      [](gpointer data) {
        auto* d = static_cast<Delayed*>(data);
        g_object_unref(d->message);
        delete d;
      });
  // Attached to the server's context, so a delayed Answer runs on the server thread too;
  // g_timeout_add would use the default context.
  g_source_attach(timer, static_cast<GMainContext*>(context_));
  g_source_unref(timer);
}

void LoopbackWebServer::Answer(void* raw, const PageSpec& given, const std::string& path,
                               const std::string& authorization) {
  auto* message = static_cast<SoupServerMessage*>(raw);
  PageSpec page_spec = given;
  // Serve marks an address without a page this way. A page set with an empty content type also
  // gets the standard body, but keeps its status, headers and other settings.
  if (page_spec.content_type.empty()) {
    page_spec.content_type = "text/html; charset=utf-8";
    page_spec.body = StandardPage(path);
  }
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  if (!page_spec.basic_credentials.empty()) {
    gchar* encoded = g_base64_encode(
        reinterpret_cast<const guchar*>(page_spec.basic_credentials.data()),
        page_spec.basic_credentials.size());
    // The whole header value must match: for the credentials a:b it is "Basic YTpi".
    const bool signed_in = authorization == std::string("Basic ") + encoded;
    g_free(encoded);
    if (!signed_in) {
      soup_message_headers_append(headers, "WWW-Authenticate",
                                  ("Basic realm=\"" + page_spec.realm + "\"").c_str());
      soup_server_message_set_status(message, 401, nullptr);
      static constexpr char kDenied[] = "<html><body>denied</body></html>";
      soup_server_message_set_response(message, "text/html", SOUP_MEMORY_STATIC, kDenied,
                                       sizeof kDenied - 1);
      return;
    }
  }
  for (const auto& [name, value] : page_spec.headers) {
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  }
  soup_server_message_set_status(message, static_cast<guint>(page_spec.status), nullptr);
  if (page_spec.cut_short) {
    soup_message_headers_set_content_type(headers, page_spec.content_type.c_str(), nullptr);
    // Twice the real size: a body of 10 bytes promises 20, so the client still expects 10 more
    // when the connection closes.
    soup_message_headers_set_content_length(headers, static_cast<goffset>(page_spec.body.size() * 2));
    soup_message_body_append(soup_server_message_get_response_body(message), SOUP_MEMORY_COPY,
                             page_spec.body.data(), page_spec.body.size());
    // Once what there is has gone out, the connection ends without the rest.
    g_signal_connect(message, "wrote-body-data",
                     G_CALLBACK(+[](SoupServerMessage* m, guint, gpointer) {
                       GIOStream* stream = soup_server_message_steal_connection(m);
                       g_io_stream_close(stream, nullptr, nullptr);
                       g_object_unref(stream);
                     }),
                     nullptr);
    return;
  }
  // An empty body must not reach Stream: each chunk would take 0 from the bytes left, and the
  // stream would never end.
  if (page_spec.stream_bytes > 0 && !page_spec.body.empty()) {
    Stream(message, page_spec);
    return;
  }
  soup_server_message_set_response(message, page_spec.content_type.c_str(), SOUP_MEMORY_COPY,
                                   page_spec.body.data(), page_spec.body.size());
}

void LoopbackWebServer::Stream(void* raw, const PageSpec& page_spec) {
  auto* message = static_cast<SoupServerMessage*>(raw);
  // Owned by the stream until the message finishes (sent, or the client went away); the
  // finished handler takes the timer and the other handler down with it, so no callback ever
  // sees a message that is gone.
  struct Streamed {
    SoupServerMessage* message;
    GMainContext* context;
    std::string chunk;
    std::size_t left;
    int interval_ms;
    GSource* timer = nullptr;
    void StopTimer() {
      if (!timer) return;
      g_source_destroy(timer);
      g_source_unref(timer);
      timer = nullptr;
    }
    // With a body of 10 bytes and 25 to send, the calls append 10, 10 and 5 bytes, and the fourth
    // completes the body. The message pauses itself when it has nothing to write, so each call
    // ends by waking it.
    void SendNext() {
      SoupMessageBody* body = soup_server_message_get_response_body(message);
      if (left == 0) {
        soup_message_body_complete(body);
      } else {
        const std::size_t size = std::min(left, chunk.size());
        soup_message_body_append(body, SOUP_MEMORY_COPY, chunk.data(), size);
        left -= size;
      }
      soup_server_message_unpause(message);
    }
  };
  auto* s = new Streamed{message, static_cast<GMainContext*>(context_), page_spec.body,
                         page_spec.stream_bytes, page_spec.stream_interval_ms};
  g_object_ref(message);
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(message);
  soup_message_headers_set_encoding(headers, SOUP_ENCODING_CHUNKED);
  soup_message_headers_set_content_type(headers, page_spec.content_type.c_str(), nullptr);
  // Each written chunk asks for the next one, so chunks do not pile up in the queue and a slow
  // client slows the stream.
  g_signal_connect(message, "wrote-chunk", G_CALLBACK(+[](SoupServerMessage*, gpointer data) {
                     auto* s = static_cast<Streamed*>(data);
                     if (s->interval_ms <= 0) {
                       s->SendNext();
                       return;
                     }
                     s->StopTimer();
                     s->timer = g_timeout_source_new(static_cast<guint>(s->interval_ms));
                     g_source_set_callback(
                         s->timer,
                         [](gpointer data) -> gboolean {
                           auto* s = static_cast<Streamed*>(data);
                           // The timer is forgotten before it returns G_SOURCE_REMOVE, so
                           // StopTimer does not later release it a second time.
                           g_source_unref(s->timer);
                           s->timer = nullptr;
                           s->SendNext();
                           return G_SOURCE_REMOVE;
                         },
                         s, nullptr);
                     g_source_attach(s->timer, s->context);
                   }),
                   s);
  g_signal_connect(message, "finished", G_CALLBACK(+[](SoupServerMessage* m, gpointer data) {
                     auto* s = static_cast<Streamed*>(data);
                     g_signal_handlers_disconnect_by_data(m, s);
                     s->StopTimer();
                     g_object_unref(s->message);
                     delete s;
                   }),
                   s);
  soup_server_message_set_status(message, static_cast<guint>(page_spec.status), nullptr);
  // The first chunk goes out without an interval, after both handlers are connected, because its
  // wrote-chunk signal starts the chain.
  s->SendNext();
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
    // The condition runs without the lock because it may call Requests() or Reports(), which take
    // the same mutex and would deadlock. Something recorded between the check and the wait gives
    // no wake-up, but the 100 ms limit bounds that delay.
    lock.unlock();
    const bool met = condition();
    lock.lock();
    if (met) return true;
    // Re-check at least every 100 ms, so conditions that read other state are seen too.
    const auto next = std::min(deadline, std::chrono::steady_clock::now() +
                                             std::chrono::milliseconds(100));
    // Tested after the condition, which is therefore asked at least once, even with a timeout of
    // 0. With 250 ms and nothing recorded it is asked at about 0, 100, 200 and 250 ms.
    if (std::chrono::steady_clock::now() >= deadline) return false;
    changed_.wait_until(lock, next);
  }
}
