/*
 * Feeds parseFileName a table of names and checks the error number for each and, where that is 0,
 * the device and the path. The rows cover device names in upper, lower and mixed case, backslashes
 * turned into slashes, refused bytes and which rule wins when two apply.
 */
#include "files/file_names.h"

#include <gtest/gtest.h>

#include <string>

#include "errors/run_error.h"
#include "test_support.h"

namespace zunta {
namespace {

using testing::errorNumberOf;

TEST(FileNames, RulesInTheirOrder) {
  struct Case {
    std::string name;
    int error;
    // The device and path below are compared only when this is 0, so the failing rows just fill
    // them with {} and "".
    DeviceKind device;
    std::string path;
  } cases[] = {
      {"DATA.TXT", 0, DeviceKind::kNone, "DATA.TXT"},
      {"dir\\sub\\x.txt", 0, DeviceKind::kNone, "dir/sub/x.txt"},
      {"\x95\x5C.TXT", 0, DeviceKind::kNone, "\x95\x5C.TXT"},  // 表: the 0x5C is its second byte
      // A name that is UTF-8 is cut as UTF-8: no 0x5C is inside a character.
      {"\xE3\x81\x82\\x.txt", 0, DeviceKind::kNone, "\xE3\x81\x82/x.txt"},  // あ\x.txt
      {"kybd:", 0, DeviceKind::kKeyboard, ""},
      {"SCRN:anything", 0, DeviceKind::kScreen, ""},
      {"Cons:", 0, DeviceKind::kConsole, ""},
      {"LPT1:", 0, DeviceKind::kOther, ""},
      {"PIPE:", 0, DeviceKind::kOther, ""},
      {"DATA?.TXT", err::kBadFileName, {}, ""},
      {"*.TXT", err::kBadFileName, {}, ""},
      {"A+B", err::kBadFileName, {}, ""},
      {"A;B", err::kBadFileName, {}, ""},
      {"A[1]", err::kBadFileName, {}, ""},
      {"A|B", err::kBadFileName, {}, ""},
      {"A\tB", err::kBadFileName, {}, ""},
      {"AB:C", err::kBadFileName, {}, ""},
      {"SCRN", 0, DeviceKind::kNone, "SCRN"},
      {"C:DATA.TXT", err::kDeviceUnavailable, {}, ""},
      {"C:*.TXT", err::kBadFileName, {}, ""},  // bad bytes come before the drive
  };
  for (const Case& c : cases) {
    FileName parsed;
    // A call that fails assigns nothing to parsed, which is why its fields are read only after
    // error 0.
    int error = errorNumberOf([&] { parsed = parseFileName(c.name); });
    EXPECT_EQ(error, c.error) << c.name;
    if (error == 0) {
      EXPECT_EQ(parsed.device, c.device) << c.name;
      EXPECT_EQ(parsed.path, c.path) << c.name;
    }
  }
}

}  // namespace
}  // namespace zunta
