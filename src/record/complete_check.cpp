/*
 * Runs the complete check on a record's values and, through runCompleteCheck, stores its results
 * in the tables. Checker copies the state row and the figures, then runs the routines in a fixed
 * order: identification, ballot counts, the two council halves, the council total, the chairman,
 * and the chairman total. Each routine reads what the earlier ones wrote into those copies. The
 * findings pile up in check order, and judgeProtocol and protocolRows turn them into the memo and
 * the error-protocol rows. applyCouncilChecks and applyChairmanChecks write the computed check
 * numbers and totals back into the state row and the figures.
 */
#include "record/complete_check.h"

#include "common/numbers.h"
#include "entry/ballot_counts.h"
#include "entry/vote_checks.h"
#include "store/schema.h"
#include "store/table.h"
#include "store/table_set.h"

namespace zenta::record {

using namespace store::stav;

namespace {

// The routines of the check, each on the values the previous ones left.
class Checker {
public:
    // The record and the notice callback are held by reference, so both must outlive the Checker;
    // the state row and figures are copies, so the caller's record stays unchanged.
    Checker(const RecordValues &record, const NoticeFn &notice)
        : m_in(record), m_notice(notice), m_state(record.state), m_figures(record.figures) {}

    CompleteCheck run() {
        CompleteCheck out;
        identification(out);
        ballots();
        // The second half runs after the first because applyCouncilChecks sums the stored A and B
        // totals into councilTotal.
        council(false);
        council(true);
        // K07 compares the council total from both halves with the seats found during
        // identification, so it must come after council(true).
        add(entry::checkCouncilTotal(m_state[PL_HL_ZAST], m_figures.seats, m_figures.councilTotal));
        chairman();
        add(entry::checkChairmanTotal(m_state[PL_HL_PRED], m_figures.chairmanTotal));

        out.state = m_state;
        out.figures = m_figures;
        out.findings = std::move(m_findings);
        // The memo lines feed the verdict; findings that give only one line starting with I11
        // still end as withoutErrors true.
        const ProtocolVerdict verdict = judgeProtocol(entry::memoLines(out.findings));
        out.lines = verdict.lines;
        out.withoutErrors = verdict.withoutErrors;
        out.rows = protocolRows(out.lines);
        return out;
    }

private:
    void add(const entry::Findings &findings) { m_findings.insert(m_findings.end(), findings.begin(), findings.end()); }

    void identification(CompleteCheck &out) {
        const entry::IdentificationFields fields{m_state[VOL_OBV], m_state[OBEC], m_state[VOL_OKRSOK],
                                                 m_state[NAZOV_OBCE], m_state[KC1]};
        const entry::IdentificationResult r = entry::checkIdentification(fields, m_in.codeLists.municipalities);
        add(r.findings);
        m_state[NAZOV_OBCE] = r.name;
        m_state[KC1] = r.kc1;
        out.focus = r.focus;
        out.selectDistrict = r.selectDistrict;
        // A stopped identification leaves headerCorrect empty and skips the look-ups, so the seats
        // and candidate texts keep the record's values.
        if (r.stopped)
            return;
        out.headerCorrect = r.headerCorrect;
        candidateLookUps();
        // When no seat count is found for the district, the seats keep their previous value.
        if (const auto seats = entry::lookUpSeats(m_state[VOL_OBV], m_in.codeLists.areas))
            m_figures.seats = *seats;
    }

    // The current candidate texts go in as the fallback; each look-up that falls back returns a
    // message, which goes to notice.
    void candidateLookUps() {
        const auto council =
            entry::lookUpCouncilCandidates(m_state[VOL_OBV], m_figures.councilCandidates, m_in.codeLists.areas);
        notice(council.defaultMessage);
        m_figures.councilCandidates = council.text;
        const auto chairman =
            entry::lookUpChairmanCandidates(m_state[VOL_OBV], m_figures.chairmanCandidates, m_in.codeLists.regions);
        notice(chairman.defaultMessage);
        m_figures.chairmanCandidates = chairman.text;
    }

    void notice(const QString &text) {
        // Empty messages are dropped, and so is every message when no callback was given.
        if (!text.isEmpty() && m_notice)
            m_notice(text);
    }

    void ballots() {
        const entry::BallotCheckResult r = entry::checkBallotCounts(
            {m_state[POC_OPR_OS], m_state[VYD_OBAL], m_state[ODOV_OBAL], m_state[PL_HL_ZAST], m_state[PL_HL_PRED]});
        add(r.findings);
        m_state[KC2] = r.kc2;
    }

    void council(bool secondHalf) {
        const entry::CouncilChecks r = entry::computeCouncilChecks(
            secondHalf ? m_in.votesB : m_in.votesA, secondHalf, m_state[PL_HL_ZAST], m_figures.councilCandidates);
        add(r.findings);
        applyCouncilChecks(r, secondHalf, m_state, m_figures);
        // The candidate look-ups run again after each half and after the chairman, so a fallback
        // notice can appear several times in one check.
        candidateLookUps();
    }

    void chairman() {
        const entry::ChairmanChecks r =
            entry::computeChairmanChecks(m_in.votesIV, m_state[PL_HL_PRED], m_figures.chairmanCandidates);
        add(r.findings);
        applyChairmanChecks(r, m_state, m_figures);
        candidateLookUps();
    }

    const RecordValues &m_in;
    const NoticeFn &m_notice;
    StateRow m_state;
    Figures m_figures;
    entry::Findings m_findings;
};

} // namespace

void applyCouncilChecks(const entry::CouncilChecks &checks, bool secondHalf, StateRow &state, Figures &figures) {
    const auto &positions = secondHalf ? kChecksIIIB : kChecksIIIA;
    for (size_t i = 0; i < positions.size(); ++i)
        state[size_t(positions[i])] = QString::number(checks.checkNumbers[i]);
    (secondHalf ? figures.councilTotalB : figures.councilTotalA) = QString::number(checks.total);
    figures.councilTotal = QString::number(qint64(toInt(figures.councilTotalA)) + toInt(figures.councilTotalB));
}

void applyChairmanChecks(const entry::ChairmanChecks &checks, StateRow &state, Figures &figures) {
    state[KC4] = QString::number(checks.checkNumber);
    figures.chairmanTotal = QString::number(checks.total);
}

CompleteCheck completeCheck(const RecordValues &record, const NoticeFn &notice) {
    return Checker(record, notice).run();
}

CompleteCheck runCompleteCheck(store::TableSet &tables, const NoticeFn &notice) {
    // Nothing is written until the check returns, so a ConversionError leaves both tables
    // untouched; the state row is stored before the protocol.
    CompleteCheck result = completeCheck(loadRecord(tables), notice);
    writeState(tables[store::TableId::Stav], result.state);
    writeErrorProtocol(tables[store::TableId::ChybProtokol], result.rows);
    return result;
}

} // namespace zenta::record
