#pragma once

#include <cstdint>
#include <new>
#include <optional>
#include <string_view>

namespace zunta {

/// The numbered error conditions of a run. Raised where they arise, handled by
/// the error trap of the driver.
namespace err {
enum Number : int {
  kSyntaxError = 2,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kDivisionByZero = 11,
  kTypeMismatch = 13,
  kOutOfStringSpace = 14,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kFileNotFound = 53,
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kPathFileAccess = 75,
  kPathNotFound = 76,
  /// No error of the old program: the chart file names a file that is not a
  /// chart, which is not replaced. The usage screen; standard error names no
  /// number for it.
  kNotAChart = 1000,
  /// No error of the old program either: the chart file names a file whose
  /// first bytes cannot be read, so the guard cannot tell; it is not replaced.
  kChartUnreadable = 1001,
  /// Nor this: the chart file's end cannot be read, so the guard cannot
  /// tell whether something follows the chart; it is not replaced.
  kChartEndUnreadable = 1002,
};

/// True for the errors of the old program, which standard error numbers.
inline bool isNumbered(int number) {
  return number < kNotAChart;
}
}  // namespace err

/// What the error trap does with an error.
enum class TrapRoute { kResume, kUsageScreen, kErrorLine };

/// An error number with its message text and its route through the trap.
struct ErrorEntry {
  err::Number number;
  std::string_view message;
  TrapRoute route;
};

/// The entry of a number; an unknown one has "Unprintable error" and the error line.
const ErrorEntry& errorEntry(int number);

/// The message text of an error number.
inline std::string_view errorMessage(int number) {
  return errorEntry(number).message;
}

/// 62 resumes; 53, 9, 64 and 76 show the usage screen; any other number the error line.
inline TrapRoute routeOf(int number) {
  return errorEntry(number).route;
}

/// One exception type for every numbered error; the text belongs to the number.
class RunError {
 public:
  explicit RunError(int number) : number_(number) {}
  int number() const { return number_; }
  /// The message text of the number, "Unprintable error" for one without a text.
  std::string_view message() const { return errorMessage(number_); }

  /// The channel whose file the error concerns (1 or 2), 0 for none.
  int channel() const { return channel_; }
  /// The same error, about channel `channel` unless it names one already.
  RunError onChannel(int channel) const {
    RunError e = *this;
    if (e.channel_ == 0) e.channel_ = channel;
    return e;
  }
  /// What the error is about where its number alone does not say (a fixed text), or empty.
  std::string_view cause() const { return cause_; }
  RunError because(std::string_view cause) const {
    RunError e = *this;
    e.cause_ = cause;
    return e;
  }

 private:
  int number_;
  int channel_ = 0;
  std::string_view cause_;
};

/// Runs `step`: the RunError it raised, or none. Memory that runs out is
/// error 7 here, the one place where it becomes a numbered error (the label
/// table calls it 14 where it arises). Always inline: the chart's bar rows
/// take it once a record, and a call would keep each row in memory.
template <typename Step>
[[gnu::always_inline]] inline std::optional<RunError> failureOf(Step&& step) {
  try {
    step();
  } catch (const RunError& error) {
    return error;
  } catch (const std::bad_alloc&) {
    return RunError(err::kOutOfMemory);
  }
  return std::nullopt;
}

}  // namespace zunta
