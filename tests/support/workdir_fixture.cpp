/*
 * Prepares a temporary working directory the way the program expects one. Code lists given as text
 * are encoded to cp1250, written under codelist-sources and handed to exchange::layOutWorkdir.
 * OpenWorkdir then opens, on that directory, every table that store::schemas lists.
 */
#include "support/workdir_fixture.h"

#include "common/cp1250.h"
#include "exchange/workdir_layout.h"
#include "store/paths.h"
#include "store/schema.h"
#include "store/table.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <stdexcept>

namespace zenta::test {

QByteArray codelistText(const QStringList &lines) {
    QByteArray out;
    // Every line, the last one included, ends in CR LF; two lines give two CR LF pairs.
    for (const QString &line : lines)
        out += cp1250::encode(line) + "\r\n";
    return out;
}

Workdir::Codelists Workdir::defaultCodelists() {
    // The three lists are given in the order of the Codelists members: kraje, obce, obvody.
    return {
        codelistText({
            QStringLiteral("1|Bratislavský kraj|Bratislavského samosprávneho kraja|BRATISLAVSKÝ KRAJ|8|10|1|"),
            QStringLiteral("2|Trnavský kraj|Trnavského samosprávneho kraja|TRNAVSKÝ KRAJ|7||2|"),
        }),
        codelistText({
            QStringLiteral("101|500|Testovce nad Váhom|5|1|"),
            QStringLiteral("101|528595|Bratislava - Staré Mesto|34|2|"),
            QStringLiteral("102|529311|Bratislava - Podunajské Biskupice|44|3|"),
            QStringLiteral("201|501000|Šintava|1|4|"),
            QStringLiteral("909|777777|Obec bez obvodu|2|5|"),
        }),
        codelistText({
            QStringLiteral("101|1|Bratislava I|Volebný obvod Bratislava I|BRATISLAVA I|4|34|39|1|"),
            QStringLiteral("102|1|Bratislava II|Volebný obvod Bratislava II|BRATISLAVA II|9|151||2|"),
            QStringLiteral("201|2|Trnava|Volebný obvod Trnava|TRNAVA|7|60|25|3|"),
        }),
    };
}

Workdir::Workdir(const Codelists &lists) {
    // When the temporary folder cannot be created, this throws before anything is written.
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    const QString sources = m_dir.filePath(QStringLiteral("codelist-sources"));
    QDir().mkpath(sources);
    // The file names are fixed. Each list is written byte for byte, and a failed or short write
    // throws.
    const std::pair<const char *, const QByteArray *> files[] = {
        {"KRAJE05.TXT", &lists.kraje}, {"OBCE05.TXT", &lists.obce}, {"OBVODY05.TXT", &lists.obvody}};
    for (const auto &[name, content] : files) {
        QFile f(sources + u'/' + QLatin1String(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(*content) != content->size())
            throw std::runtime_error("cannot write code list");
    }
    exchange::layOutWorkdir(m_dir.path(), sources, false);
}

// Uses store::resolvePath, the store's own path rule, rather than joining the two strings.
QString Workdir::file(const QString &relative) const { return store::resolvePath(m_dir.path(), relative); }

bool Workdir::remove(const QString &relative) const { return QFile::remove(file(relative)); }

OpenWorkdir::OpenWorkdir() {
    // set is declared after workdir, so it is built on a folder that already holds the laid-out
    // tables; each table is opened through set's index.
    for (const store::TableSchema &s : store::schemas())
        set[s.id].open();
}

} // namespace zenta::test
