/*
 * Hands the output page's two print buttons and part VI check box to a print handler, together
 * with the vote, print, state, header and error-protocol tables; m_records is dereferenced, so the
 * record handlers must exist first.
 */
#include "app/main_window.h"

#include "app/page_output.h"
#include "app/print_handlers.h"
#include "app/record_handlers.h"

namespace zenta {

void FormT10::buildPrinting() {
    using store::TableId;
    new PrintHandlers(
        m_ui, *this, {m_output->Button4, m_output->Button3, m_output->cast6, this},
        {{m_tables[TableId::VotesA], m_tables[TableId::VotesB], m_tables[TableId::VotesIV], m_tables[TableId::PrintA],
          m_tables[TableId::PrintB], m_tables[TableId::PrintIV]},
         m_tables[TableId::Stav], m_tables[TableId::Zapisnica], m_tables[TableId::ChybProtokol]},
        {*m_records}, m_tables.root(), this);
}

} // namespace zenta
