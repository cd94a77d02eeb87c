#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "errors/run_error.h"

namespace zunta {

/// Why a run ends with status 1 or 2: the cause of the one line it writes on
/// standard error.
struct FailureCause {
  enum class Kind {
    kNone,
    kRunError,  // the error, its file and its number
    kNoDataFileName,
    kStrayWord,         // `fileName` is the word
    kOptionAfterNames,  // `fileName` is the chart-file name
    kPagingRefused,
    kGraphCharWidth,    // -G with a wide or zero-width character (UTF-8)
    kStandardOutput,    // `systemError` is the errno of the failed write
    kBadLongOption,     // `fileName` is the word (or -G), `detail` what is wrong with it
    kOptionConflict,    // `detail` says which options
    kOutputIsDataFile,  // standard output is the data file `fileName`, written in the line
  };
  Kind kind = Kind::kNone;
  RunError error{0};
  std::string fileName;  // as typed; empty where no file is involved
  int systemError = 0;
  std::string_view detail;
  /// What the line adds after its cause, after "; "; empty for nothing.
  std::string_view hint;

  static FailureCause of(Kind kind, std::string fileName = {}) {
    FailureCause cause;
    cause.kind = kind;
    cause.fileName = std::move(fileName);
    return cause;
  }
};

/// The line for standard error: "zunta: ", the file where there is one, the
/// cause in English and the error number where there is one, and LF.
std::string diagnosticLine(const FailureCause& cause);

/// A name as typed, safe on a terminal: control bytes and bytes of no
/// well-formed UTF-8 character are written as \xNN.
std::string shownName(std::string_view name);

}  // namespace zunta
