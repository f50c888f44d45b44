// The rows of the robustness summary: each long test says what load it held, which fault it
// survived or which bad input it tried, its figures and whether anything was lost. Rows go to
// a file per test program in the build tree (assembled into one table after the suite) and
// are printed when the test program ends.
#pragma once

#include <string>

enum class SummaryKind { LoadHeld, FaultSurvived, BadInputTried };

// Adds a row; passed says whether the test that adds it has held so far (no failure).
void AddSummaryRow(SummaryKind kind, const std::string& what, bool passed,
                   const std::string& figures, const std::string& lost = "nothing");
