/*
 * Maps an error number to its message text and its route through the trap by searching one
 * constant table. The inline helpers errorMessage and routeOf, and through them RunError::message,
 * read their answers from the entry found here, so text and route cannot disagree. A new
 * enumerator needs a row in the table, or it gets the fallback entry.
 */
#include "errors/run_error.h"

namespace zunta {

namespace {

using enum TrapRoute;

// Every error the description numbers, the ones no run of this program can
// meet included, so that any number has its text.
constexpr ErrorEntry kErrors[] = {
    {err::kSyntaxError, "Syntax error", kErrorLine},
    {err::kOverflow, "Overflow", kErrorLine},
    {err::kOutOfMemory, "Out of memory", kErrorLine},
    {err::kSubscriptOutOfRange, "Subscript out of range", kUsageScreen},
    {err::kDivisionByZero, "Division by zero", kErrorLine},
    {err::kTypeMismatch, "Type mismatch", kErrorLine},
    {err::kOutOfStringSpace, "Out of string space", kErrorLine},
    {err::kDeviceTimeout, "Device timeout", kErrorLine},
    {err::kDeviceFault, "Device fault", kErrorLine},
    {err::kOutOfPaper, "Out of paper", kErrorLine},
    {err::kFileNotFound, "File not found", kUsageScreen},
    {err::kFileAlreadyOpen, "File already open", kErrorLine},
    {err::kDeviceIoError, "Device I/O error", kErrorLine},
    {err::kDiskFull, "Disk full", kErrorLine},
    {err::kInputPastEnd, "Input past end of file", kResume},
    {err::kBadFileName, "Bad file name", kUsageScreen},
    {err::kTooManyFiles, "Too many files", kErrorLine},
    {err::kDeviceUnavailable, "Device unavailable", kErrorLine},
    {err::kPermissionDenied, "Permission denied", kErrorLine},
    {err::kDiskNotReady, "Disk not ready", kErrorLine},
    {err::kDiskMediaError, "Disk-media error", kErrorLine},
    {err::kPathFileAccess, "Path/File access error", kErrorLine},
    {err::kPathNotFound, "Path not found", kUsageScreen},
    {err::kNotAChart,
     "not replaced: it is not a chart (remove it first, or name another chart file)", kUsageScreen},
    {err::kChartUnreadable,
     "not replaced: its first bytes cannot be read (remove it first, or name another chart file)",
     kUsageScreen},
    {err::kChartEndUnreadable,
     "not replaced: its last bytes cannot be read (remove it first, or name another chart file)",
     kUsageScreen},
};

// Kept out of the table, since its number 0 is only a filler: a caller that wants the number asked
// for must keep it itself, as RunError does.
constexpr ErrorEntry kUnprintable = {err::Number{0}, "Unprintable error", kErrorLine};

}  // namespace

// The reference is to constant static data, so it stays valid for the whole run.
const ErrorEntry& errorEntry(int number) {
  for (const ErrorEntry& entry : kErrors) {
    // The first match wins, so a second row with the same number would never be reached.
    if (entry.number == number) return entry;
  }
  // For example, 5 has no row and ends here.
  return kUnprintable;
}

}  // namespace zunta
