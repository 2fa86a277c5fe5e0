/*
 * Builds one vote-grid handler per vote page, III.A, III.B and IV, each bound to its page's grid,
 * its compute button and its own vote table, and all sharing the state binding.
 */
#include "app/bottom_panels.h"
#include "app/main_window.h"
#include "app/page_votes.h"
#include "app/vote_grid_handlers.h"
#include "store/schema.h"

namespace zenta {

void FormT10::buildVoteGrids() {
    using entry::VoteGrid;
    using store::TableId;
    // m_state is dereferenced here, so buildStateBinding must run before buildVoteGrids; each
    // handler is parented to the window, which therefore deletes it.
    m_gridIIIA = new VoteGridHandlers(m_ui, VoteGrid::IIIA,
                                      {m_pageIIIA->grid, m_pageIIIA, m_pageIIIA->computeButton},
                                      {m_tables[TableId::VotesA]}, *m_state, this);
    m_gridIIIB = new VoteGridHandlers(m_ui, VoteGrid::IIIB,
                                      {m_pageIIIB->grid, m_pageIIIB, m_pageIIIB->computeButton},
                                      {m_tables[TableId::VotesB]}, *m_state, this);
    // Only the page IV handler's pageEntered hides the quick-entry panel, so the two council grids
    // leave it as it is.
    m_gridIV = new VoteGridHandlers(m_ui, VoteGrid::IV,
                                    {m_pageIV->grid, m_pageIV, m_pageIV->computeButton},
                                    {m_tables[TableId::VotesIV]}, *m_state, this);
    // TabSheet7Enter: the quick entry serves the council pages only.
    connect(m_gridIV, &VoteGridHandlers::pageEntered, m_quickEntry, &QWidget::hide);
}

} // namespace zenta
