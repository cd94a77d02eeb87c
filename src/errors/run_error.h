#pragma once

#include <cstdint>
#include <string_view>

namespace zunta {

/// The numbered error conditions of a run. Raised where they arise, handled by
/// the error trap of the driver.
namespace err {
inline constexpr int kSyntaxError = 2;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kDivisionByZero = 11;
inline constexpr int kTypeMismatch = 13;
inline constexpr int kOutOfStringSpace = 14;
inline constexpr int kFileNotFound = 53;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kTooManyFiles = 67;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace err

/// One exception type for every numbered error; the text belongs to the number.
class RunError {
 public:
  explicit RunError(int number) : number_(number) {}
  int number() const { return number_; }
  /// The message text of the number, "Unprintable error" for one without a text.
  std::string_view message() const;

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

/// The message text of an error number.
std::string_view errorMessage(int number);

}  // namespace zunta
