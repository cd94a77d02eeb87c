#pragma once

namespace zunta {

/// The RunError numbers of failed system calls on the channels, from their
/// errno. `parentMissing`: the name's folder does not exist (an ENOENT that
/// means a missing path rather than a missing file).
int readOpenErrorNumber(int errnum, bool parentMissing);
int writeOpenErrorNumber(int errnum, bool parentMissing);
int chartWriteErrorNumber(int errnum);
int dataReadErrorNumber(int errnum);

}  // namespace zunta
