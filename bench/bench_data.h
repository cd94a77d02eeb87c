#pragma once

#include <random>
#include <string>

namespace bench {

/// A value with one decimal from 0.1 to 9999.9, as most data writes it.
std::string oneDecimal(std::mt19937& random);
/// The largest chart's data: 16,000 records, labels of 7 to 40 ASCII
/// letters and digits, CR LF.
std::string largestChartData(unsigned seed = 16000);
/// The same size of chart with Japanese labels only, UTF-8, LF.
std::string japaneseUtf8ChartData(unsigned seed = 16001);
/// The same size of chart with half of its labels Japanese, Shift-JIS, CR LF.
std::string japaneseChartData();
/// The same records as a Linux program writes them: UTF-8, LF line ends.
std::string asUtf8WithLf(const std::string& shiftJis);

// Files in `folder`, by the names the runs give them.
/// SJIS.TXT and UTF8.TXT, half of their labels Japanese.
void writeJapaneseChartData(const std::string& folder);
/// LARGEST.TXT; its path.
std::string writeLargestChartData(const std::string& folder);
/// LONG.TXT: 50 records, an empty line, then 200 MB never read.
std::string writeLongFile(const std::string& folder);
/// LABEL.TXT, NUMBER.TXT and BUDGET.TXT: the largest items.
void writeLargestItems(const std::string& folder);
/// LARGEST.TSV, LARGEST.COLS and LARGEST16.TXT from LARGEST.TXT.
void writeOtherShapes(const std::string& folder);
/// 2,000,000 request paths of a web log: 5,000 distinct, heavy-tailed, LF.
std::string webLogPaths();
/// 2,000,000 records "itemN,V", V a whole number below 100,000, LF.
std::string manyRecords();
/// HUNDRED.TXT: 100 records.
void writeHundredRecords(const std::string& folder);

}  // namespace bench
