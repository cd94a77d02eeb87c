#include "text/fixed_text.h"

#include <map>
#include <string>

#include "text/screen_text.h"

namespace zunta {

std::string_view fixedText(TextMode mode, std::string_view shiftJis) {
  if (mode == TextMode::kShiftJis) return shiftJis;
  bool ascii = true;
  for (char c : shiftJis) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii) return shiftJis;
  // The fixed texts are constants: each is known by where it lies.
  static std::map<const char*, std::string> converted;
  auto [at, added] = converted.try_emplace(shiftJis.data());
  if (added) at->second = utf8FromShiftJis(shiftJis);
  return at->second;
}

}  // namespace zunta
