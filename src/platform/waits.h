#pragma once

namespace zunta::posix {

/// Blocks in the kernel until `fd` can be read, `timeoutMs` has passed (-1:
/// no limit) or the STOP signals counted differ from `stopsSeen`, which is
/// checked with the signals held off, so none slips in before the wait.
/// True when `fd` can be read.
bool waitReadable(int fd, int timeoutMs, unsigned stopsSeen);

/// Bytes that can be read from `fd` at once, up to `size`, without waiting;
/// -1 at the end of the input.
long readAvailable(int fd, char* buffer, long size);

}  // namespace zunta::posix
