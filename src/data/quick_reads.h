#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "io/buffered_reader.h"
#include "number/single.h"

namespace zunta {

/// The quick ways of the item reader: common items taken whole where they
/// lie in the buffer, with the same results as collecting them byte by byte.
/// Each returns false, with nothing taken, where the careful way must read.
/// The careful-only build leaves them out.
namespace quick {

/// An item that lies whole in the buffer, ended there by a comma, a blank
/// (a numeric one), an LF or a CR whose next byte is there too: its bytes
/// as a view there, taken with its end. A label must be plain ASCII.
bool takeWholeItem(BufferedReader& source, bool numeric, std::string_view& item,
                   std::uint32_t& line);

/// The common number: a plain decimal, not 0, ended by a comma, a line end,
/// or a blank after digits.
bool takePlainNumber(BufferedReader& source, Single& value, std::uint32_t& line);

/// The bytes at the start of the buffer that the record's quick way reads:
/// its label lies at the start of this many bytes that can be read.
inline constexpr std::size_t kRecordWindow = 64;

/// The common record in one go, when both of its items lie whole in the
/// buffer: a label of ASCII bytes ended by a comma, then a plain decimal of
/// at most seven digits on each side of its point and not 0, ended by a
/// comma or a line end. `label` is shaped; its width is its bytes.
/// Each takes the line ends it meets into `line`.
bool takePlainRecord(BufferedReader& source, std::string_view& label, Single& value,
                     std::uint32_t& line, char delimiter = ',');

/// The same for a record written value first (--value-first): the plain
/// decimal, the delimiter, then an ASCII label up to the line end. The
/// label lies at the start of kRecordWindow bytes that can be read.
bool takePlainValueFirstRecord(BufferedReader& source, std::string_view& label, Single& value,
                               std::uint32_t& line, char delimiter);

}  // namespace quick

}  // namespace zunta
