#pragma once

#include <string>

namespace bench {

/// The instruction counts of the largest chart in its shapes and modes,
/// with `program` (a build to compare with, or the one built here); the data
/// is made in `folder`, LARGEST.TXT first.
void printInstructions(const std::string& folder, const std::string& program = ZUNTA_BINARY);
/// --count and --top over 2,000,000 lines against the pipelines they stand
/// in for, in `folder`, which holds LARGEST.TXT.
void printLongDataFigures(const std::string& folder, const std::string& program);
/// Every figure of whole runs, in a folder of their own.
void printFigures();

}  // namespace bench
