/*
 * Builds the web content the benchmark loads and registers it with the loopback server.
 * PaneAddresses turns the pane table into addresses; ServeBenchPages gives each address its own
 * HTML page, numbered from 1 by position, and each distinct origin one style sheet, script and
 * image. The number picks the colour of the page's square, so the order of the addresses matters.
 * On load, a page checks its three sub-resources and sends the verdict to /__report on its own
 * origin.
 */
#include "bench/bench_pages.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>
#include <set>
#include <stdexcept>

#include "ui/panes/pane_table.h"

using verbolo::kPaneTable;
using verbolo::PaneAddress;
using verbolo::PaneRow;

namespace {
// Root-relative, so a page asks its own origin for them; ServeBenchPages registers the same
// constants below each origin.
constexpr char kStyleSheetPath[] = "/bench/site.css";
constexpr char kScriptPath[] = "/bench/site.js";
constexpr char kImagePath[] = "/bench/logo.png";

// "http://host" of an absolute address.
std::string Origin(const std::string& address) {
  const auto host_start = address.find("://");
  if (host_start == std::string::npos) throw std::invalid_argument("not absolute: " + address);
  return address.substr(0, address.find('/', host_start + 3));
}

// The page's load handler takes the header's display: flex as proof that this sheet was applied;
// without that rule a page reports itself as broken.
std::string StyleSheet() {
  return R"(html, body { margin: 0; padding: 0; font: 15px/1.5 sans-serif; color: #222; }
body { background: linear-gradient(#fdfdfd, #eef2f8); }
header { background: #336abc; color: #fff; padding: 8px 12px; display: flex;
  align-items: center; gap: 10px; }
header img { width: 48px; height: 48px; border-radius: 6px; }
h1 { font-size: 20px; margin: 0; }
main { padding: 6px 14px; }
p { margin: 6px 0; }
ul.lessons { list-style: none; padding: 0; columns: 2; }
ul.lessons li { padding: 3px 6px; border-bottom: 1px solid #d6deea; }
ul.lessons li.done { color: #6a8; }
.ready { outline: 0 solid transparent; }
)";
}

// A little work of the kind real pages do while loading: build a list, mark some items.
std::string Script() {
  // Runs in the head, before main exists, so the list is built detached and attached at
  // DOMContentLoaded. benchScriptRan is set last: an exception further up leaves it unset.
  return R"((function () {
  var words = ['你好', '谢谢', '再见', '朋友', '学习', '英语', '音乐', '电影', '收音机', '翻译'];
  var list = document.createElement('ul');
  list.className = 'lessons';
  for (var i = 0; i < 40; i++) {
    var item = document.createElement('li');
    item.textContent = '第' + (i + 1) + '课：' + words[i % words.length] + ' - lesson ' + (i + 1);
    if (i % 3 === 0) item.className = 'done';
    list.appendChild(item);
  }
  document.addEventListener('DOMContentLoaded', function () {
    document.querySelector('main').appendChild(list);
    document.body.classList.add('ready');
  });
  window.benchScriptRan = true;
})();
)";
}

void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
  // Resumes behind the inserted value, so a value that contains the placeholder is not expanded
  // again. The placeholder must not be empty, since that would match without end.
  for (auto at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

std::string ArrivalBlock(int number) {
  const Pixel c = ArrivalColour(number);
  return "<div id=\"arrival\" style=\"position: fixed; left: 0; bottom: 0; width: " +
         std::to_string(kArrivalBlockSize) + "px; height: " + std::to_string(kArrivalBlockSize) +
         "px; background: rgb(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," +
         std::to_string(c.blue) + ")\"></div>";
}

std::string Page(const std::string& address, int number) {
  // In the load handler, an image that failed to load also counts as complete, hence the extra
  // test of naturalWidth.
  std::string page = R"(<!DOCTYPE html>
<html lang="zh-CN"><head><meta charset="utf-8"><title>页面 @NUMBER@</title>
<link rel="stylesheet" href="@STYLE@">
<script src="@SCRIPT@"></script>
</head><body>
<header><img src="@IMAGE@" alt="标志"><h1>英语学习页面 @NUMBER@</h1></header>
<main>
@PARAGRAPHS@</main>
@ARRIVAL@
<script>
window.addEventListener('load', function () {
  var image = document.images[0];
  var styled = getComputedStyle(document.querySelector('header')).display === 'flex';
  var ok = window.benchScriptRan === true && styled && image.complete && image.naturalWidth > 0;
  var x = new XMLHttpRequest();
  x.open('GET', '/__report?kind=' + (ok ? 'load' : 'broken') + '&page=' +
         encodeURIComponent(location.href), true);
  x.send();
});
</script>
<!-- @ADDRESS@ -->
</body></html>
)";
  std::string paragraphs;
  for (int i = 0; i < 12; ++i) {
    paragraphs +=
        "<p>欢迎来到英语聊天室。在这里你可以和世界各地的朋友一起练习英语口语、"
        "听力和写作，每天进步一点点。Practice makes perfect.</p>\n";
  }
  // Each pass also scans what earlier ones inserted, so a value must not contain a placeholder
  // still to come.
  ReplaceAll(page, "@NUMBER@", std::to_string(number));
  ReplaceAll(page, "@STYLE@", kStyleSheetPath);
  ReplaceAll(page, "@SCRIPT@", kScriptPath);
  ReplaceAll(page, "@IMAGE@", kImagePath);
  ReplaceAll(page, "@PARAGRAPHS@", paragraphs);
  ReplaceAll(page, "@ADDRESS@", address);
  ReplaceAll(page, "@ARRIVAL@", ArrivalBlock(number));
  return page;
}

PageSpec Served(const char* content_type, std::string body) {
  PageSpec page_spec;
  page_spec.content_type = content_type;
  page_spec.body = std::move(body);
  return page_spec;
}

// A 48x48 gradient, encoded as PNG by gdk-pixbuf, so no image file needs to be shipped.
std::string ImageBytes() {
  std::unique_ptr<GdkPixbuf, decltype(&g_object_unref)> pixbuf(
      gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 48, 48), g_object_unref);
  if (!pixbuf) throw std::runtime_error("Cannot create the benchmark image");
  // Rows may be padded, so the step from one to the next is the stride, not 48 * 3 = 144 bytes.
  const int stride = gdk_pixbuf_get_rowstride(pixbuf.get());
  guchar* pixels = gdk_pixbuf_get_pixels(pixbuf.get());
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      guchar* p = pixels + y * stride + x * 3;
      // x and y end at 47, so red reaches 228 and green 231, both within a byte.
      p[0] = static_cast<guchar>(40 + x * 4);
      p[1] = static_cast<guchar>(90 + y * 3);
      p[2] = 200;
    }
  }
  gchar* buffer = nullptr;
  gsize size = 0;
  GError* error = nullptr;
  if (!gdk_pixbuf_save_to_buffer(pixbuf.get(), &buffer, &size, "png", &error, nullptr)) {
    const std::string why = error->message;
    g_error_free(error);
    throw std::runtime_error("Cannot encode the benchmark image: " + why);
  }
  // PNG data can hold zero bytes, so the length is passed along; the buffer is the caller's to
  // release with g_free.
  std::string bytes(buffer, size);
  g_free(buffer);
  return bytes;
}
}  // namespace

Pixel ArrivalColour(int page) {
  // Page n uses entry n - 1. Raising kBenchPageCount alone still compiles and leaves the added
  // pages with default entries.
  static const Pixel colours[kBenchPageCount] = {{200, 40, 40}, {40, 160, 40},  {40, 40, 200},
                                                 {200, 160, 0}, {160, 0, 160},  {0, 160, 160},
                                                 {120, 80, 20}, {250, 110, 180}};
  if (page < 1 || page > kBenchPageCount) {
    throw std::out_of_range("no bench page " + std::to_string(page));
  }
  return colours[page - 1];
}

std::vector<std::string> PaneAddresses() {
  std::vector<std::string> addresses;
  for (const PaneRow& row : kPaneTable) {
    const std::u16string address = PaneAddress(row);
    std::string narrow;
    // The cast keeps only the low byte: U+4E2D would turn into 0x2D, a hyphen.
    for (char16_t unit : address) narrow.push_back(static_cast<char>(unit));  // ASCII only
    addresses.push_back(narrow);
  }
  return addresses;
}

void ServeBenchPages(LoopbackWebServer& server, const std::vector<std::string>& addresses) {
  const std::string image = ImageBytes();
  std::set<std::string> origins;
  int number = 0;
  for (const std::string& address : addresses) {
    // The first address gets number 1; a ninth would make ArrivalColour throw.
    server.SetPage(address, Served("text/html; charset=utf-8", Page(address, ++number)));
    origins.insert(Origin(address));
  }
  for (const std::string& origin : origins) {
    server.SetPage(origin + kStyleSheetPath, Served("text/css; charset=utf-8", StyleSheet()));
    server.SetPage(origin + kScriptPath, Served("application/javascript; charset=utf-8", Script()));
    server.SetPage(origin + kImagePath, Served("image/png", image));
  }
}
