#pragma once

namespace zunta {

/// The columns a code point takes on the screen, from one fixed table of a
/// stated Unicode version (never the locale): 0 for combining marks (Mn, Me),
/// format characters (Cf) and U+200B, 2 for East Asian Width W or F, 1 for all
/// others.
int displayWidth(char32_t code);

/// The Unicode version of the table, for the manual and the tests.
int displayWidthUnicodeMajor();

}  // namespace zunta
