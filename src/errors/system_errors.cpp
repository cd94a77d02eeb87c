#include "errors/system_errors.h"

#include <cerrno>

#include "errors/run_error.h"

namespace zunta {

int readOpenErrorNumber(int errnum, bool parentMissing) {
  switch (errnum) {
    case ENOENT:
      return parentMissing ? err::kPathNotFound : err::kFileNotFound;
    case ENOTDIR:
      return err::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
      return err::kPathFileAccess;
    case ENAMETOOLONG:
    case ELOOP:
      return err::kBadFileName;
    case EIO:
      return err::kDeviceIoError;
    default:
      return err::kFileNotFound;
  }
}

int writeOpenErrorNumber(int errnum, bool parentMissing) {
  switch (errnum) {
    case ENOENT:
      // A folder that exists but makes no new entry (as in /proc) is no missing path.
      return parentMissing ? err::kPathNotFound : err::kTooManyFiles;
    case ENOTDIR:
      return err::kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
      return err::kPathFileAccess;
    case EROFS:
      return err::kPermissionDenied;
    case ENAMETOOLONG:
    case ELOOP:
      return err::kBadFileName;
    default:
      return err::kTooManyFiles;  // no room, no descriptor, anything else
  }
}

int chartWriteErrorNumber(int errnum) {
  switch (errnum) {
    case 0:
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return err::kDiskFull;  // 0: a short write
    case EROFS:
      return err::kPermissionDenied;
    case EIO:
    case EPIPE:  // a pipe or FIFO whose reader has gone
      return err::kDeviceIoError;
    default:
      return err::kPathFileAccess;
  }
}

int dataReadErrorNumber(int errnum) {
  return errnum == EIO ? err::kDeviceIoError : err::kPathFileAccess;
}

}  // namespace zunta
