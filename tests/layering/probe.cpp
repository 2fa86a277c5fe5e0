// Compiled against the core libraries alone: the record, the entry rules,
// the store and the exchange are reachable, the Widgets module is not.
#include "exchange/workdir_layout.h"
#include "record/complete_check.h"
#include "record/print_tables.h"

#ifdef ZENTA_PROBE_WIDGETS
#include <QWidget>
int probeWidgets() { return QWidget().isVisible() ? 1 : 0; }
#endif

int probeCore() { return int(zenta::record::completeCheck({}, {}).lines.size()); }
