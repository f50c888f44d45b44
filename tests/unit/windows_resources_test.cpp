// Compiles the Windows resource script with mingw-w64 windres and reads the .res back: every
// record's identity and size, the icon group against the icon file, the version record field by
// field and the manifest.
#include "tools/icon/windows_resources.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/unit/byte_reader.h"
#include "tests/unit/ico_reader.h"
#include "tests/unit/res_reader.h"
#include "tests/unit/version_info_reader.h"
#include "tools/icon/icon_images.h"

namespace {

// Runs windres once for the whole suite and keeps the parsed records and the icon file in static
// members that the tests only read. Most tests fetch a record by type and name through Record,
// then walk its bytes in stored order with ByteReader, as a VersionBlock tree or through GMarkup.
// The expected values come from the tables in tools/icon and from the icon and manifest files
// themselves. A failure during the shared setup is kept as text and fails each test from SetUp.
constexpr std::size_t kGroupHeaderBytes = 6;
// Four single bytes, two 16-bit fields, a 32-bit size and a 16-bit id: 4 + 4 + 4 + 2 = 14. The
// header before the entries is three 16-bit fields, 6 bytes.
constexpr std::size_t kGroupEntryBytes = 14;
// Thirteen 32-bit fields, 13 * 4 = 52, the same thirteen that VersionRecordFixedPart lists.
constexpr std::uint16_t kFixedInfoBytes = 52;

// Runs windres the way a Windows build would, but with `cat` for the preprocessor, so no C
// cross-compiler is needed; the script uses no macros.
std::vector<std::uint8_t> CompileResourceScript(const std::filesystem::path& res_file) {
  const std::string windres = VERBOLO_WINDRES;
  // CMake's find_program leaves a value ending in NOTFOUND when it finds nothing, so both forms
  // mean there is no tool to run.
  if (windres.empty() || windres.ends_with("NOTFOUND")) {
    throw std::runtime_error(
        "i686-w64-mingw32-windres was not found when the build was configured; install the "
        "Debian package binutils-mingw-w64-i686 and configure again");
  }
  const std::filesystem::path rc_file = VERBOLO_RC_FILE;
  // The script names its files relative to its own folder, windres's working folder here (an
  // --include-dir would be handed to `cat` as -I).
  std::vector<std::string> args{windres,
                                "--preprocessor=cat",
                                "--input-format=rc",
                                "--output-format=res",
                                "-i",
                                rc_file.string(),
                                "-o",
                                res_file.string()};
  std::vector<char*> argv;
  // The pointers lead into the strings' own buffers, so args must not grow or change until the
  // process has been started.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  gchar* out = nullptr;
  gchar* err = nullptr;
  gint status = 0;
  GError* error = nullptr;
  const std::string folder = rc_file.parent_path().string();
  // The child starts in the script's folder, so relative paths among the arguments would be
  // resolved from there; the script and output paths must be absolute. When the call fails, GLib
  // hands back no output, and only the error has to be freed.
  if (!g_spawn_sync(folder.c_str(), argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, &out,
                    &err, &status, &error)) {
    std::string message = "cannot run " + windres + ": " + error->message;
    g_error_free(error);
    throw std::runtime_error(message);
  }
  std::string diagnostics = std::string(out) + err;
  g_free(out);
  g_free(err);
  // A successful spawn only means that windres ran. Its exit status is judged here, after both
  // output buffers are copied and freed, so the throw leaks neither.
  if (!g_spawn_check_wait_status(status, nullptr)) {
    throw std::runtime_error("windres failed on " + rc_file.string() + ":\n" + diagnostics);
  }
  return ReadBinaryFile(res_file.string());
}

// Length in UTF-16 units without a terminating null. A character outside the Basic Multilingual
// Plane counts as two, so the number of UTF-8 bytes or of characters would not do.
std::size_t Utf16Length(std::string_view utf8) {
  glong units = 0;
  gunichar2* text =
      g_utf8_to_utf16(utf8.data(), static_cast<glong>(utf8.size()), nullptr, &units, nullptr);
  if (text == nullptr) throw std::runtime_error("table text is not UTF-8");
  g_free(text);
  return static_cast<std::size_t>(units);
}

class WindowsResourcesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    try {
      gchar* folder = g_dir_make_tmp("verbolo-res-XXXXXX", nullptr);
      if (folder == nullptr) throw std::runtime_error("cannot make a temporary folder");
      // Stored before windres runs, so that TearDownTestSuite removes the folder even when a later
      // step throws.
      folder_ = folder;
      g_free(folder);
      records_ = ReadResFile(CompileResourceScript(folder_ / "verbolo.res"));
      icon_file_ = ReadIcoFile(ReadBinaryFile(VERBOLO_ICON_FILE));
    } catch (const std::exception& e) {
      // Held back for SetUp, which can then show the cause in every test instead of letting them
      // run on empty records.
      setup_error_ = e.what();
    }
  }
  static void TearDownTestSuite() {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test's body.
    if (!setup_error_.empty()) GTEST_FAIL() << setup_error_;
  }

  // The one record of that type and name; the order test checks there is exactly one.
  static const ResRecord& Record(std::uint16_t type, const ResName& name) {
    for (const ResRecord& r : records_) {
      // ResName holds a flag for a numeric name, the number, then the text; the part not in use
      // stays 0 or empty for the comparison to succeed.
      if (r.type == ResName{true, type, {}} && r.name == name) return r;
    }
    throw std::runtime_error("no resource of type " + std::to_string(type));
  }
  // Parses the record afresh on each call and returns the tree by value. Callers must keep the
  // root in a local variable while they hold references to its children.
  static VersionBlock VersionRoot() {
    return ReadVersionInfo(Record(kResourceTypeVersion, {true, kVersionResourceId, {}}).data);
  }

  static inline std::filesystem::path folder_;
  static inline std::string setup_error_;
  static inline std::vector<ResRecord> records_;
  static inline IcoFile icon_file_;
};

TEST_F(WindowsResourcesTest, RecordsComeInScriptOrderWithTheirIdentities) {
  struct Expected {
    ResName type, name;
    std::uint16_t language;
    std::size_t data_size;  // 0: checked elsewhere
  };
  std::vector<Expected> expected;
  for (const IconImageFormat& format : kIconImages) {
    expected.push_back({{true, kResourceTypeIcon, {}},
                        {true, static_cast<std::uint16_t>(format.id), {}},
                        kResourceLanguage,
                        format.bytes});
  }
  // With nine images this comes to 6 + 14 * 9 = 132 bytes.
  expected.push_back({{true, kResourceTypeGroupIcon, {}},
                      {false, 0, std::string(kIconGroupName)},
                      kResourceLanguage,
                      kGroupHeaderBytes + kGroupEntryBytes * kIconImages.size()});
  // The size is left to ReadVersionInfo, which throws unless the root block covers the whole
  // record.
  expected.push_back(
      {{true, kResourceTypeVersion, {}}, {true, kVersionResourceId, {}}, kResourceLanguage, 0});
  expected.push_back({{true, kResourceTypeManifest, {}},
                      {true, kManifestResourceId, {}},
                      kNeutralLanguage,
                      ReadBinaryFile(VERBOLO_MANIFEST_FILE).size()});

  // One more than expected for the marker at index 0; the loop below therefore reads records_[i +
  // 1].
  ASSERT_EQ(records_.size(), expected.size() + 1);
  // A .res file opens with an empty record that marks it as 32-bit.
  const ResRecord& marker = records_[0];
  EXPECT_EQ(marker.data_size, 0u);
  // The smallest header: two 32-bit sizes, a numeric type and name of 4 bytes each, and 16 bytes
  // of fixed fields, 8 + 8 + 16 = 32.
  EXPECT_EQ(marker.header_size, 32u);
  EXPECT_EQ(marker.type, (ResName{true, 0, {}}));
  EXPECT_EQ(marker.name, (ResName{true, 0, {}}));

  for (std::size_t i = 0; i < expected.size(); ++i) {
    const ResRecord& r = records_[i + 1];
    SCOPED_TRACE("record " + std::to_string(i + 1));
    EXPECT_EQ(r.type, expected[i].type);
    EXPECT_EQ(r.name, expected[i].name) << r.name.number << r.name.text;
    EXPECT_EQ(r.language, expected[i].language);
    if (expected[i].data_size != 0) {
      EXPECT_EQ(r.data_size, expected[i].data_size);
    }
  }
}

TEST_F(WindowsResourcesTest, IconGroupListsTheNineImagesOfTheIconFile) {
  ByteReader group(Record(kResourceTypeGroupIcon, {false, 0, std::string(kIconGroupName)}).data,
                   "icon group");
  EXPECT_EQ(group.U16(), 0);  // reserved
  EXPECT_EQ(group.U16(), 1);  // type: icon
  ASSERT_EQ(group.U16(), kIconImages.size());
  for (std::size_t i = 0; i < kIconImages.size(); ++i) {
    const IconImageFormat& format = kIconImages[i];
    const IcoDirEntry& file_entry = icon_file_.entries[i];
    SCOPED_TRACE("entry " + std::to_string(i + 1));
    // Initialisers in one declaration run from left to right, so the bytes are taken in stored
    // order. As arguments of a single call their order would be unspecified.
    int width = group.U8(), height = group.U8(), colours = group.U8(), reserved = group.U8();
    int planes = group.U16(), bits = group.U16();
    std::uint32_t bytes = group.U32();
    // An .ico directory has a 32-bit file offset in this place, so the id is compared with the
    // table only and not with file_entry.
    int id = group.U16();
    // The field is one byte, so this equality can hold only for sizes up to 255.
    EXPECT_EQ(width, format.size);
    EXPECT_EQ(height, format.size);
    EXPECT_EQ(colours, format.colour_count);
    EXPECT_EQ(reserved, 0);
    EXPECT_EQ(planes, 1);
    EXPECT_EQ(bits, format.bits_per_pixel);
    EXPECT_EQ(bytes, format.bytes);
    EXPECT_EQ(id, format.id);
    // The window's icon file carries the same directory.
    EXPECT_EQ(width, file_entry.width);
    EXPECT_EQ(height, file_entry.height);
    EXPECT_EQ(colours, file_entry.colour_count);
    EXPECT_EQ(planes, file_entry.planes);
    EXPECT_EQ(bits, file_entry.bits_per_pixel);
    EXPECT_EQ(bytes, file_entry.bytes);
  }
  EXPECT_EQ(group.remaining(), 0u);
}

TEST_F(WindowsResourcesTest, IconImagesAreTheIconFilesImagesByteForByte) {
  for (std::size_t i = 0; i < kIconImages.size(); ++i) {
    // The resource is found by its id and the file's image by its position, so kIconImages has to
    // follow the icon file's order.
    const ResRecord& image =
        Record(kResourceTypeIcon, {true, static_cast<std::uint16_t>(kIconImages[i].id), {}});
    EXPECT_EQ(image.data, icon_file_.images[i]) << "image " << kIconImages[i].id;
  }
}

TEST_F(WindowsResourcesTest, VersionRecordFixedPart) {
  VersionBlock root = VersionRoot();
  EXPECT_EQ(root.key, "VS_VERSION_INFO");
  EXPECT_EQ(root.type, 0);
  ASSERT_EQ(root.value_length, kFixedInfoBytes);
  ByteReader fixed(root.value, "fixed version info");
  // Joins two neighbouring 16-bit parts, the earlier one on top: {1, 2, 3, 4} gives 0x00010002
  // from index 0 and 0x00030004 from index 2.
  auto pair = [](const std::array<std::uint16_t, 4>& v, int first) {
    return static_cast<std::uint32_t>(v[first]) << 16 | v[first + 1];
  };
  const std::pair<const char*, std::uint32_t> fields[] = {
      {"signature", kFixedInfoSignature},
      {"structure version", kFixedInfoStructVersion},
      {"file version, high", pair(kFileVersion, 0)},
      {"file version, low", pair(kFileVersion, 2)},
      {"product version, high", pair(kProductVersion, 0)},
      {"product version, low", pair(kProductVersion, 2)},
      {"flags mask", kFileFlagsMask},
      {"flags", kFileFlags},
      {"OS", kFileOs},
      {"type", kFileType},
      {"subtype", kFileSubtype},
      {"date, high", 0},
      {"date, low", 0},
  };
  // Each U32 takes the next four bytes, so the rows above must stay in the structure's order; one
  // row missing or swapped would shift the comparisons after it.
  for (const auto& [name, value] : fields) EXPECT_EQ(fixed.U32(), value) << name;
}

TEST_F(WindowsResourcesTest, VersionRecordStringTableInOrder) {
  VersionBlock root = VersionRoot();
  // The strings come first and the translation second; both tests that descend from the root rely
  // on these positions.
  ASSERT_EQ(root.children.size(), 2u);
  const VersionBlock& string_info = root.children[0];
  EXPECT_EQ(string_info.key, "StringFileInfo");
  ASSERT_EQ(string_info.children.size(), 1u);
  const VersionBlock& table = string_info.children[0];
  EXPECT_EQ(table.key, kStringTableKey);
  ASSERT_EQ(table.children.size(), kVersionStrings.size());
  for (std::size_t i = 0; i < kVersionStrings.size(); ++i) {
    const VersionBlock& entry = table.children[i];
    SCOPED_TRACE(std::string(kVersionStrings[i].key));
    EXPECT_EQ(entry.key, kVersionStrings[i].key);
    EXPECT_EQ(entry.type, 1) << "text";
    // Text throws when the stored value lacks its terminating null, so that is checked here too.
    EXPECT_EQ(entry.Text(), kVersionStrings[i].value);
    // The length counts the terminating null, so an empty value has length 1.
    EXPECT_EQ(entry.value_length, Utf16Length(kVersionStrings[i].value) + 1);
    EXPECT_TRUE(entry.children.empty());
  }
  // Positions 5, 6, 0 and 4 refer to the order of kVersionStrings; adding or moving an entry there
  // means changing these numbers.
  EXPECT_EQ(table.children[5].value_length, 1) << "LegalTrademarks";
  EXPECT_EQ(table.children[6].value_length, 1) << "OriginalFilename";
  EXPECT_EQ(table.children[0].Text(), verbolo::build_config::kProductDomain) << "maker";
  EXPECT_EQ(table.children[4].Text(), table.children[0].Text()) << "copyright holder";
}

TEST_F(WindowsResourcesTest, VersionRecordTranslation) {
  VersionBlock root = VersionRoot();
  ASSERT_EQ(root.children.size(), 2u);
  const VersionBlock& var_info = root.children[1];
  EXPECT_EQ(var_info.key, "VarFileInfo");
  ASSERT_EQ(var_info.children.size(), 1u);
  const VersionBlock& translation = var_info.children[0];
  EXPECT_EQ(translation.key, "Translation");
  EXPECT_EQ(translation.type, 0) << "binary";
  // This block is binary, so its length counts bytes: two 16-bit numbers, the language and then
  // the code page.
  ASSERT_EQ(translation.value_length, 4);
  ByteReader pair(translation.value, "translation");
  EXPECT_EQ(pair.U16(), kResourceLanguage);
  EXPECT_EQ(pair.U16(), kVersionCodePage);
}

// Element path -> attributes, as GMarkup reports them.
using Elements = std::multimap<std::string, std::map<std::string, std::string>>;

// Joins the names of the open elements with slashes, so a dependency inside assembly is stored as
// "assembly/dependency". Repeated elements share a path and stay separate entries, which lets the
// caller count them.
Elements ParseXml(const std::string& text) {
  struct State {
    std::vector<std::string> path;
    Elements elements;
  } state;
  // Zeroed, so the callbacks for text, comments and errors stay null and GMarkup skips them.
  GMarkupParser parser{};
  // GMarkup takes plain function pointers, so the lambdas capture nothing and reach the state
  // through the data pointer.
  parser.start_element = [](GMarkupParseContext*, const gchar* name, const gchar** names,
                            const gchar** values, gpointer data, GError**) {
    auto* s = static_cast<State*>(data);
    s->path.push_back(name);
    std::string joined;
    for (const std::string& part : s->path) joined += (joined.empty() ? "" : "/") + part;
    std::map<std::string, std::string> attributes;
    // The two arrays run in parallel and the names end with a null. The strings belong to GMarkup,
    // so they are copied here.
    for (int i = 0; names[i] != nullptr; ++i) attributes[names[i]] = values[i];
    s->elements.emplace(joined, attributes);
  };
  parser.end_element = [](GMarkupParseContext*, const gchar*, gpointer data, GError**) {
    static_cast<State*>(data)->path.pop_back();
  };
  GMarkupParseContext* context =
      g_markup_parse_context_new(&parser, G_MARKUP_DEFAULT_FLAGS, &state, nullptr);
  GError* error = nullptr;
  // The parse call accepts text that stops in the middle of an element; ending the parse is what
  // reports it. The && skips the second call after a failure, so error is set at most once.
  bool parsed = g_markup_parse_context_parse(context, text.data(), static_cast<gssize>(text.size()),
                                             &error) &&
                g_markup_parse_context_end_parse(context, &error);
  g_markup_parse_context_free(context);
  if (!parsed) {
    std::string message = std::string("manifest is not well-formed: ") + error->message;
    g_error_free(error);
    throw std::runtime_error(message);
  }
  return state.elements;
}

TEST_F(WindowsResourcesTest, ManifestAsksForCommonControlsSix) {
  const ResRecord& record = Record(kResourceTypeManifest, {true, kManifestResourceId, {}});
  EXPECT_EQ(record.data, ReadBinaryFile(VERBOLO_MANIFEST_FILE));
  const std::string text(record.data.begin(), record.data.end());
  EXPECT_TRUE(g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr));
  EXPECT_TRUE(text.starts_with(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"));

  const Elements elements = ParseXml(text);
  const std::string own = "assembly/assemblyIdentity";
  const std::string dependency = "assembly/dependency/dependentAssembly/assemblyIdentity";
  const std::map<std::string, std::map<std::string, std::string>> expected{
      {"assembly", {{"xmlns", "urn:schemas-microsoft-com:asm.v1"}, {"manifestVersion", "1.0"}}},
      {own, {{"type", "win32"}, {"version", "1.0.0.0"}, {"processorArchitecture", "*"}}},
      {dependency,
       {{"type", "win32"},
        {"name", "Microsoft.Windows.Common-Controls"},
        {"version", "6.0.0.0"},
        {"publicKeyToken", "6595b64144ccf1df"},
        {"language", "*"},
        {"processorArchitecture", "*"}}},
  };
  // Only the listed attributes are compared; others may be present, such as the assembly's own
  // name, checked below.
  for (const auto& [path, attributes] : expected) {
    SCOPED_TRACE(path);
    // Fatal unless the path occurs exactly once, since find would otherwise return the end
    // iterator, which must not be dereferenced.
    ASSERT_EQ(elements.count(path), 1u);
    const auto& found = elements.find(path)->second;
    for (const auto& [name, value] : attributes) {
      ASSERT_TRUE(found.contains(name)) << name;
      EXPECT_EQ(found.at(name), value) << name;
    }
  }
  EXPECT_FALSE(elements.find(own)->second.at("name").empty());
  // Also counts a dependentAssembly that has no assemblyIdentity inside, which the path check in
  // the loop would not notice.
  EXPECT_EQ(elements.count("assembly/dependency/dependentAssembly"), 1u);
}

}  // namespace
