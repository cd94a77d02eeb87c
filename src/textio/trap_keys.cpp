#include "textio/trap_keys.h"

namespace zunta {

void checkPoint() {}

}  // namespace zunta
