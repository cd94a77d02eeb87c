/*
 * Maps full-width characters to their one-byte forms, from a single list of Shift-JIS pairs. A
 * byte pair is answered by a table built at compile time and indexed by lead and trail. A code
 * point is answered by a binary search in a sorted list, made at the first lookup that needs it by
 * sending the same pairs through CP932. Both ways give kNoFold for a character without a one-byte
 * form.
 */
#include "text/full_width_folding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/code_page.h"
#include "text/sjis_text.h"

namespace zunta {

namespace {

struct Fold {
  std::uint16_t code;  // Shift-JIS, lead byte first
  std::uint8_t single;
};

// Full-width forms of 0x20-0x7E, then of the half-width kana 0xA1-0xDF.
constexpr Fold kFolds[] = {
    {0x8140, ' '},  {0x8149, '!'},  {0x8168, '"'},  {0x8194, '#'},  {0x8190, '$'},  {0x8193, '%'},
    {0x8195, '&'},  {0x8166, '\''}, {0x8169, '('},  {0x816A, ')'},  {0x8196, '*'},  {0x817B, '+'},
    {0x8143, ','},  {0x817C, '-'},  {0x8144, '.'},  {0x815E, '/'},  {0x824F, '0'},  {0x8250, '1'},
    {0x8251, '2'},  {0x8252, '3'},  {0x8253, '4'},  {0x8254, '5'},  {0x8255, '6'},  {0x8256, '7'},
    {0x8257, '8'},  {0x8258, '9'},  {0x8146, ':'},  {0x8147, ';'},  {0x8183, '<'},  {0x8181, '='},
    {0x8184, '>'},  {0x8148, '?'},  {0x8197, '@'},  {0x8260, 'A'},  {0x8261, 'B'},  {0x8262, 'C'},
    {0x8263, 'D'},  {0x8264, 'E'},  {0x8265, 'F'},  {0x8266, 'G'},  {0x8267, 'H'},  {0x8268, 'I'},
    {0x8269, 'J'},  {0x826A, 'K'},  {0x826B, 'L'},  {0x826C, 'M'},  {0x826D, 'N'},  {0x826E, 'O'},
    {0x826F, 'P'},  {0x8270, 'Q'},  {0x8271, 'R'},  {0x8272, 'S'},  {0x8273, 'T'},  {0x8274, 'U'},
    {0x8275, 'V'},  {0x8276, 'W'},  {0x8277, 'X'},  {0x8278, 'Y'},  {0x8279, 'Z'},  {0x816D, '['},
    {0x818F, '\\'}, {0x816E, ']'},  {0x814F, '^'},  {0x8151, '_'},  {0x814D, '`'},  {0x8281, 'a'},
    {0x8282, 'b'},  {0x8283, 'c'},  {0x8284, 'd'},  {0x8285, 'e'},  {0x8286, 'f'},  {0x8287, 'g'},
    {0x8288, 'h'},  {0x8289, 'i'},  {0x828A, 'j'},  {0x828B, 'k'},  {0x828C, 'l'},  {0x828D, 'm'},
    {0x828E, 'n'},  {0x828F, 'o'},  {0x8290, 'p'},  {0x8291, 'q'},  {0x8292, 'r'},  {0x8293, 's'},
    {0x8294, 't'},  {0x8295, 'u'},  {0x8296, 'v'},  {0x8297, 'w'},  {0x8298, 'x'},  {0x8299, 'y'},
    {0x829A, 'z'},  {0x816F, '{'},  {0x8162, '|'},  {0x8170, '}'},  {0x8150, '~'},  {0x8142, 0xA1},
    {0x8175, 0xA2}, {0x8176, 0xA3}, {0x8141, 0xA4}, {0x8145, 0xA5}, {0x8392, 0xA6}, {0x8340, 0xA7},
    {0x8342, 0xA8}, {0x8344, 0xA9}, {0x8346, 0xAA}, {0x8348, 0xAB}, {0x8383, 0xAC}, {0x8385, 0xAD},
    {0x8387, 0xAE}, {0x8362, 0xAF}, {0x815B, 0xB0}, {0x8341, 0xB1}, {0x8343, 0xB2}, {0x8345, 0xB3},
    {0x8347, 0xB4}, {0x8349, 0xB5}, {0x834A, 0xB6}, {0x834C, 0xB7}, {0x834E, 0xB8}, {0x8350, 0xB9},
    {0x8352, 0xBA}, {0x8354, 0xBB}, {0x8356, 0xBC}, {0x8358, 0xBD}, {0x835A, 0xBE}, {0x835C, 0xBF},
    {0x835E, 0xC0}, {0x8360, 0xC1}, {0x8363, 0xC2}, {0x8365, 0xC3}, {0x8367, 0xC4}, {0x8369, 0xC5},
    {0x836A, 0xC6}, {0x836B, 0xC7}, {0x836C, 0xC8}, {0x836D, 0xC9}, {0x836E, 0xCA}, {0x8371, 0xCB},
    {0x8374, 0xCC}, {0x8377, 0xCD}, {0x837A, 0xCE}, {0x837D, 0xCF}, {0x837E, 0xD0}, {0x8380, 0xD1},
    {0x8381, 0xD2}, {0x8382, 0xD3}, {0x8384, 0xD4}, {0x8386, 0xD5}, {0x8388, 0xD6}, {0x8389, 0xD7},
    {0x838A, 0xD8}, {0x838B, 0xD9}, {0x838C, 0xDA}, {0x838D, 0xDB}, {0x838F, 0xDC}, {0x8393, 0xDD},
    {0x814A, 0xDE}, {0x814B, 0xDF},
};

// Every folding pair has a lead byte of 0x81 to 0x83.
constexpr int kFirstLead = 0x81;
// A new pair with a higher lead needs more rows here, or its index falls outside the table.
constexpr int kLeads = 3;

// One row of 256 trail bytes for each lead; int16_t holds both kNoFold (-1) and bytes up to 0xDF.
constexpr auto kTable = [] {
  std::array<std::int16_t, kLeads * 256> table{};
  // Zero would read as a fold to the byte 0x00, so unused entries are set to kNoFold.
  for (auto& entry : table) entry = kNoFold;
  for (const Fold& fold : kFolds)
    table[static_cast<std::size_t>(((fold.code >> 8) - kFirstLead) * 256 + (fold.code & 0xFF))] =
        fold.single;
  return table;
}();

// The folding by code point, made once from the table above through CP932.
class CodeFolds {
 public:
  CodeFolds() {
    for (const Fold& fold : kFolds) {
      char32_t code = posix::cp932CodePoint(static_cast<unsigned char>(fold.code >> 8),
                                            static_cast<unsigned char>(fold.code & 0xFF));
      // A pair the code page gives no code point for is left out and does not fold.
      if (code != 0) folds_.emplace_back(code, fold.single);
    }
    std::sort(folds_.begin(), folds_.end());
  }
  int fold(char32_t code) const {
    // Every stored byte is above -1, so the search lands on the first entry with this code, if
    // there is one.
    auto at = std::lower_bound(folds_.begin(), folds_.end(), std::pair<char32_t, int>(code, -1));
    return at != folds_.end() && at->first == code ? at->second : kNoFold;
  }

 private:
  std::vector<std::pair<char32_t, int>> folds_;
};

}  // namespace

int foldFullWidthCode(char32_t code) {
  // Every folded form lies in the punctuation, the kana or the full-width forms.
  if (code < 0x2000 || (code > 0x30FF && code < 0xFF00) || code > 0xFFEF) return kNoFold;
  // Built on the first code that passes the range test; text of plain ASCII or of kanji such as
  // U+4E00 never builds it.
  static const CodeFolds folds;
  return folds.fold(code);
}

int foldFullWidth(unsigned char lead, unsigned char trail) {
  // Computed as int, so a lead below 0x81 gives a negative row rather than a huge one. Lead 0x82
  // is row 1, and with trail 0x60 it reads entry 352, 'A'.
  int row = lead - kFirstLead;
  if (row < 0 || row >= kLeads) return kNoFold;
  return kTable[static_cast<std::size_t>(row * 256 + trail)];
}

}  // namespace zunta
