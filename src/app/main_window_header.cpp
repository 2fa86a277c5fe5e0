#include "app/main_window.h"

namespace zenta {

void FormT10::buildHeader() {}

} // namespace zenta
