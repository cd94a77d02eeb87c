#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>

#include "console/standard_output.h"
#include "errors/run_error.h"
#include "files/chart_file.h"
#include "files/chart_guard.h"
#include "input/buffered_reader.h"
#include "platform/posix_io.h"
#include "text/text_mode.h"

namespace zunta {

/// The direction a channel is opened in.
enum class OpenMode { kRead, kWrite };

/// The numbered channels: 1, the data file, read; 2, the chart file, written.
class Channels {
 public:
  /// `out` and `standardInput` serve the devices SCRN:, CONS: and KYBD:;
  /// the guard tells a chart by `look`, which must outlive the channels;
  /// `outputIsTerminal` shows SCRN: in the screen form.
  Channels(StandardOutput& out, BufferedReader& standardInput, const ChartLook& look,
           bool outputIsTerminal = false);
  ~Channels();
  /// A chart file shown on a terminal rings no BEL: it shows a symbol.
  void silenceBell() { bellRings_ = false; }

  /// Opens `name` as channel `number` in `mode` (kRead or kWrite), with the
  /// name rules and the RunError numbers of a failed open. Writing checks
  /// first that the name is not the open data file (RunError 55). A chart
  /// file on a terminal shows the screen form of text in `text`.
  void openChannel(std::string_view name, int number, OpenMode mode, TextMode text);
  /// Closes the listed channels (every one when the list is empty); a channel
  /// that is not open is skipped. Channel 2 writes out its buffer first and
  /// raises a failure of that after closing.
  void closeChannels(std::initializer_list<int> numbers = {});

  bool isOpen(int number) const;
  /// True when channel 1 reads standard input ("-", KYBD:, CONS:).
  bool dataIsStandardInput() const { return dataOpen_ && dataFd_ < 0; }
  /// Channel 1; it must be open.
  BufferedReader& dataReader();
  /// Channel 2, or null.
  ChartFile* chartFile() { return chart_.get(); }
  /// True when `name`, read as the data file's name, names the regular file
  /// that standard output writes to (standard input's file for "-", KYBD:
  /// and CONS:). A bad name names none.
  bool namesStandardOutput(std::string_view name) const;
  /// True when channel 1 reads the regular file that standard output writes to.
  bool dataIsStandardOutput() const;
  /// True when the guard refused the file that standard output writes to.
  bool refusedStandardOutput() const { return refusedStandardOutput_; }

 private:
  void openData(std::string_view name);
  void openChart(std::string_view name, TextMode text);
  // The guard's steps; false when the name came to name another file meanwhile.
  bool openNewChart(const std::string& path, TextMode text);
  bool openLookedAtChart(const std::string& path, const posix::Identity& found);
  bool openUnlookedChart(const std::string& path, TextMode text);
  void adoptUnlookedChart(int fd, const posix::Identity& kind, TextMode text);
  [[noreturn]] void refuseChart(err::Number why, const posix::Identity& file);
  void closeData();

  StandardOutput& out_;
  BufferedReader& standardInput_;
  const ChartLook& look_;
  bool outputIsTerminal_;
  bool bellRings_ = true;
  bool dataOpen_ = false;
  int dataFd_ = -1;  // -1 when the data file is standard input
  std::optional<BufferedReader> dataFile_;
  std::unique_ptr<ChartFile> chart_;
  bool refusedStandardOutput_ = false;
};

}  // namespace zunta
