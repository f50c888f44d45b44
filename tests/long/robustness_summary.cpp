// Writing and printing the robustness summary's rows.
#include "tests/long/robustness_summary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <vector>

namespace {
const char* KindName(SummaryKind kind) {
  switch (kind) {
    case SummaryKind::LoadHeld:
      return "load held";
    case SummaryKind::FaultSurvived:
      return "fault survived";
    case SummaryKind::BadInputTried:
      return "bad input tried";
  }
  return "";
}

// A cell cannot hold the column separator or a line break.
std::string Cell(std::string text) {
  for (char& c : text) {
    if (c == '|' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// Prints this program's rows after its last test, so a run by hand shows them too.
class RowPrinter : public testing::EmptyTestEventListener {
 public:
  void OnTestProgramEnd(const testing::UnitTest&) override {
    if (rows.empty()) return;
    std::cout << "\n| kind | what | result | figures | lost |\n|---|---|---|---|---|\n";
    for (const std::string& row : rows) std::cout << row << "\n";
    std::cout << std::flush;
  }
  std::vector<std::string> rows;
};

RowPrinter& Printer() {
  static RowPrinter* printer = [] {
    auto* p = new RowPrinter;  // owned by GoogleTest's listener list from here on
    testing::UnitTest::GetInstance()->listeners().Append(p);
    return p;
  }();
  return *printer;
}

std::string RowsFile() {
  const std::string program =
      testing::internal::GetArgvs().empty()
          ? "long_test"
          : std::filesystem::path(testing::internal::GetArgvs()[0]).filename().string();
  return std::string(VERBOLO_SUMMARY_DIR) + "/" + program + ".rows";
}
}  // namespace

void AddSummaryRow(SummaryKind kind, const std::string& what, bool passed,
                   const std::string& figures, const std::string& lost) {
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  static bool first = true;
  std::filesystem::create_directories(VERBOLO_SUMMARY_DIR);
  // A new run of this program replaces the rows of the one before.
  std::ofstream out(RowsFile(), first ? std::ios::trunc : std::ios::app);
  first = false;
  const std::string row = "| " + std::string(KindName(kind)) + " | " + Cell(what) + " | " +
                          (passed ? "held" : "FAILED") + " | " + Cell(figures) + " | " +
                          Cell(lost) + " |";
  out << row << "\n";
  Printer().rows.push_back(row);
}
