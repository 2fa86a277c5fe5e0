#include "app/header_handlers.h"
#include "app/main_window.h"
#include "app/page_header.h"
#include "store/schema.h"

namespace zenta {

void FormT10::buildHeader() {
    // The tables open later, in the start-up check; the handlers load the
    // row into the edits when the header table is opened.
    // akt_cas is the clock and no part of the row.
    m_headerHandlers = new HeaderHandlers(m_ui, {m_header->boundEdits(), this},
                                          {m_tables[store::TableId::Zapisnica]}, this);
}

} // namespace zenta
