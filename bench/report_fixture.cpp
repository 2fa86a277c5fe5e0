// Fills a laid-out working directory with a record for the report
// benchmark: `report_fixture WORKDIR record` a record of a municipality from
// the middle of the code list with every figure filled, `report_fixture
// WORKDIR protocol` one whose complete check finds about thirty errors (K08
// for each of the first 29 council candidates, and K07).
#include "common/errors.h"
#include "entry/identification.h"
#include "store/schema.h"
#include "store/table.h"

#include <QCoreApplication>
#include <cstdio>

using zenta::store::Table;
using zenta::store::TableId;

namespace {

// The table is heap-held under unique_ptr, so main keeps all seven open until it returns.
std::unique_ptr<Table> open(const QString &root, TableId id) {
    const auto &s = zenta::store::schema(id);
    auto table = std::make_unique<Table>(s.component, s.path, root);
    table->open();
    return table;
}

// Positions the table on the cell's row, then writes only the cell's field, with
// SetTextHooks::Skip passed to updateRow.
void setVotes(Table &t, const zenta::store::VoteCell &cell, int votes) {
    t.moveTo(cell.row);
    zenta::store::updateRow(t, {{cell.field, QString::number(votes)}}, zenta::store::SetTextHooks::Skip);
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 1;
    const QString root = QString::fromLocal8Bit(argv[1]);
    // Any second argument other than "protocol" builds the fully filled record.
    const bool protocol = qstrcmp(argv[2], "protocol") == 0;
    try {
        auto municipalities = open(root, TableId::Obce);
        auto areas = open(root, TableId::Obvody);
        auto stav = open(root, TableId::Stav);
        auto votesA = open(root, TableId::VotesA);
        auto votesB = open(root, TableId::VotesB);
        auto votesIV = open(root, TableId::VotesIV);
        auto regions = open(root, TableId::Kraje);
        namespace obce = zenta::store::obce;
        // Integer halving picks the middle municipality: with 10 rows, row 5.
        const int row = municipalities->recordCount() / 2;
        const QString area = municipalities->textAt(row, obce::OBVOD);
        // The lookups return text. toInt gives 0 for non-numeric text, so the council loop then
        // writes nothing.
        const int candidates =
            zenta::entry::lookUpCouncilCandidates(area, QStringLiteral("0"), *areas).text.toInt();
        const int chairmen =
            zenta::entry::lookUpChairmanCandidates(area, QStringLiteral("0"), *regions).text.toInt();
        // The protocol variant keeps only 10 council ballots against the candidates' votes below.
        // Both variants give 1000 chairman ballots.
        const QString councilBallots = protocol ? QStringLiteral("10") : QStringLiteral("1000");
        namespace stavf = zenta::store::stav;
        zenta::store::updateRow(*stav, {{stavf::VOL_OBV, area},
                                        {stavf::OBEC, municipalities->textAt(row, obce::OBEC)},
                                        {stavf::VOL_OKRSOK, QStringLiteral("1")},
                                        {stavf::POC_OPR_OS, QStringLiteral("3000")},
                                        {stavf::VYD_OBAL, QStringLiteral("2000")},
                                        {stavf::ODOV_OBAL, QStringLiteral("1900")},
                                        {stavf::PL_HL_ZAST, councilBallots},
                                        {stavf::PL_HL_PRED, QStringLiteral("1000")}});
        // At most 320 council cells are filled, however many candidates the area has.
        const int council = std::min(320, candidates);
        for (int n = 1; n <= council; ++n) {
            const auto cell = *zenta::store::councilCell(n);
            // Protocol: the first 29 candidates get 50 votes each and the rest 0. Record: every
            // seventh candidate gets 0, the others 1000 / council + n % 5. With 40 candidates, n =
            // 3 gets 25 + 3 = 28 and n = 7 gets 0.
            const int votes = protocol ? (n <= 29 ? 50 : 0) : (n % 7 == 0 ? 0 : 1000 / council + n % 5);
            // The cell names which of the two vote tables holds candidate n.
            setVotes(cell.table == TableId::VotesA ? *votesA : *votesB, cell, votes);
        }
        // Clamped to 1..32, so at least one chairman is written even when the lookup yields 0.
        const int chair = std::max(1, std::min(32, chairmen));
        for (int n = 1; n <= chair; ++n)
            setVotes(*votesIV, *zenta::store::chairmanCell(n), 1000 / chair + (n == 1 ? 1000 % chair : 0));
        std::printf("area %s, municipality %s, %d council candidates\n", qPrintable(area),
                    qPrintable(municipalities->textAt(row, obce::OBEC)), candidates);
    } catch (const zenta::ActionError &e) {
        // Any ActionError from opening, looking up or writing ends the run with its message and
        // exit code 1.
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    }
    return 0;
}
