#pragma once

namespace zunta {

/// Acts on a pending STOP press: runs the bound handler when the error trap is
/// idle and the run is not ending. Stands between any two actions of the run.
void checkPoint();

}  // namespace zunta
