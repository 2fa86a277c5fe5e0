// The packer and unpacker programs as whole processes: their archives open in
// Info-ZIP unzip and 7z, Info-ZIP zip archives open in ours, and hostile
// archives are refused with a message and nothing written.

#include "archive.h"
#include "support/archive_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zenta::test;
using namespace zenta::packers;

namespace {

// A results line of realistic length (372 fields of up to 4 digits).
QByteArray resultsBytes() {
    // Each field is (i*37)%2000, always below 2000 and so 1 to 4 digits (i=1 gives 37, i=100 gives
    // 1700), followed by '|', then a final 123456| field.
    QByteArray line;
    for (int i = 0; i < 372; ++i)
        line += QByteArray::number((i * 37) % 2000) + '|';
    return line + "123456|";
}

// Tests that need an outside tool call this to skip when the tool is not on PATH.
bool have(const char *tool) {
    return !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
}

} // namespace

class TestPackers : public QObject {
    Q_OBJECT

  private slots:
    void helpPrintsUsage() {
        for (const QString &tool : {packerPath(), unpackerPath()}) {
            const ProcessResult r = run(tool, {QStringLiteral("--help")}, QDir::tempPath());
            QCOMPARE(r.exitCode, 0);
            QVERIFY2(r.out.startsWith("Použitie:"), r.out.constData());
        }
    }

    // Both programs read their command line the same way; what is wrong
    // with it ends the program with one line and writes nothing.
    void commandLine_data() {
        QTest::addColumn<bool>("packer");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("err");
        // -h after a valid switch still prints usage and exits 0.
        QTest::newRow("pkzip help after a switch") << true << QStringList{"-a", "-h"} << 0 << QByteArray();
        // The unknown -x comes before --help and still ends the run with exit 1, so the bad switch
        // wins over the help request.
        QTest::newRow("pkzip unknown option") << true << QStringList{"-x", "--help"} << 1
                                              << QByteArray("pkzip: neznáma voľba -x (pozri --help)\n");
        QTest::newRow("pkzip one file") << true << QStringList{"-a", "-skvopt", "S1"} << 1
                                        << QByteArray("pkzip: treba zadať ARCHÍV a SÚBOR (pozri --help)\n");
        // -a belongs to the packer; the unpacker refuses it as unknown.
        QTest::newRow("pkunzip -a is not its switch") << false << QStringList{"-a", "S1"} << 1
                                                      << QByteArray("pkunzip: neznáma voľba -a (pozri --help)\n");
        QTest::newRow("pkunzip two archives") << false << QStringList{"-o", "S1", "S2"} << 1
                                              << QByteArray("pkunzip: treba zadať jeden ARCHÍV (pozri --help)\n");
    }
    void commandLine() {
        QFETCH(bool, packer);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, err);
        // Each row runs in a fresh empty folder, so the empty listTree at the end proves nothing
        // was written.
        QTemporaryDir dir;
        const ProcessResult r = run(packer ? packerPath() : unpackerPath(), arguments, dir.path());
        QCOMPARE(r.exitCode, exitCode);
        if (exitCode == 0)
            QVERIFY2(r.out.startsWith("Použitie:"), r.out.constData());
        else
            QCOMPARE(r.err, err);
        QCOMPARE(listTree(dir.path()), QStringList());
    }

    void ourArchiveOpensInInfoZipAnd7z() {
        if (!have("unzip") || !have("7z"))
            QSKIP("Info-ZIP unzip or 7z is not installed");
        QTemporaryDir dir;
        const QByteArray line = resultsBytes();
        writeBytes(dir.filePath("O500.3"), line);
        // -a adds O500.3 to archive S500.3; the text after -s is the password, kvopt.
        const ProcessResult packed = run(packerPath(), {"-a", "-skvopt", "S500.3", "O500.3"}, dir.path());
        QCOMPARE(packed.exitCode, 0);
        // Nothing but the file and the archive: no temporary left behind.
        QCOMPARE(listTree(dir.path()), QStringList({"O500.3", "S500.3"}));

        // unzip -p and 7z -so print the extracted entry to standard output, so the bytes are
        // compared without writing a file.
        const ProcessResult unzip = run("unzip", {"-P", "kvopt", "-p", "S500.3"}, dir.path());
        QCOMPARE(unzip.exitCode, 0);
        QCOMPARE(unzip.out, line);
        const ProcessResult sevenZip = run("7z", {"x", "-pkvopt", "-so", "S500.3"}, dir.path());
        QCOMPARE(sevenZip.exitCode, 0);
        QCOMPARE(sevenZip.out, line);
        // It is encrypted: the wrong password gets nothing.
        const ProcessResult wrong = run("unzip", {"-P", "kvopx", "-p", "S500.3"}, dir.path());
        // Both conditions matter: unzip must fail and must not print the data.
        QVERIFY(wrong.out != line);
        QVERIFY(wrong.exitCode != 0);
    }

    void addingKeepsWhatTheArchiveHeld() {
        if (!have("unzip"))
            QSKIP("Info-ZIP unzip is not installed");
        QTemporaryDir dir;
        writeBytes(dir.filePath("O1.1"), "first");
        writeBytes(dir.filePath("O1.2"), "second");
        QCOMPARE(run(packerPath(), {"-a", "-skvopt", "S1", "O1.1"}, dir.path()).exitCode, 0);
        // The second call adds to the archive the first call made; the checks below need both
        // entries.
        QCOMPARE(run(packerPath(), {"-a", "-skvopt", "S1", "O1.2"}, dir.path()).exitCode, 0);
        QCOMPARE(run("unzip", {"-P", "kvopt", "-p", "S1", "O1.1"}, dir.path()).out, QByteArray("first"));
        QCOMPARE(run("unzip", {"-P", "kvopt", "-p", "S1", "O1.2"}, dir.path()).out, QByteArray("second"));
    }

    void infoZipArchiveUnpacks() {
        if (!have("zip"))
            QSKIP("Info-ZIP zip is not installed");
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("in");
        QDir(dir.path()).mkdir("out");
        const QByteArray line = resultsBytes();
        writeBytes(dir.filePath("in/O500.3"), line);
        // -j stores the bare file name, and zip runs inside in, so the archive lands there.
        QCOMPARE(run("zip", {"-q", "-j", "-P", "kvopt", "S500.3", "O500.3"}, dir.filePath("in")).exitCode, 0);
        // The unpacker runs in out with a relative archive path, so the entry must be written to
        // its working folder, not beside the archive.
        const ProcessResult r = run(unpackerPath(), {"-o", "-skvopt", "../in/S500.3"}, dir.filePath("out"));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(readBytes(dir.filePath("out/O500.3")), line);
        QCOMPARE(listTree(dir.filePath("out")), QStringList({"O500.3"}));
    }

    void passwordWithBlanksAndShellCharacters() {
        QTemporaryDir dir;
        // Blanks, quotes and shell characters must travel as part of one argument; if a shell ran
        // any of it, files named pwned would appear and fail the final listTree check.
        const QString password = QStringLiteral("ab c;$(touch pwned)`touch pwned2`'\"&|>x");
        writeBytes(dir.filePath("O500.3"), resultsBytes());
        QCOMPARE(run(packerPath(), {"-a", "-s" + password, "S500.3", "O500.3"}, dir.path()).exitCode, 0);
        QVERIFY(QFile::remove(dir.filePath("O500.3")));
        // Part of it is not the password.
        QVERIFY(run(unpackerPath(), {"-o", "-sab", "S500.3"}, dir.path()).exitCode != 0);
        // The refused attempt must not have written the entry.
        QVERIFY(!QFileInfo::exists(dir.filePath("O500.3")));
        const ProcessResult r = run(unpackerPath(), {"-o", "-s" + password, "S500.3"}, dir.path());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(readBytes(dir.filePath("O500.3")), resultsBytes());
        QCOMPARE(listTree(dir.path()), QStringList({"O500.3", "S500.3"}));
    }

    void hostileArchivesAreRefused_data() {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QByteArray>("because"); // part of the message
        const QByteArray line = resultsBytes();
        // Builds a one-entry archive encrypted with kvopt; mode is a Unix st_mode, 0100644 a
        // regular file and 0120777 a symbolic link whose data is its target.
        const auto one = [](const QByteArray &name, const QByteArray &data, unsigned mode = 0100644) {
            return rawArchive({{name, data, mode, "kvopt"}});
        };
        QTest::newRow("parent folder") << one("../x", line) << QByteArray("..");
        QTest::newRow("parent folder, backslash") << one("..\\x", line) << QByteArray("..");
        QTest::newRow("folder part") << one("sub/x", line) << QByteArray("priečinok");
        // The test afterwards checks that this absolute path was never created.
        QTest::newRow("absolute name") << one("/tmp/zenta-hostile-x", line) << QByteArray("absolút");
        QTest::newRow("drive letter") << one("C:x", line) << QByteArray("jednotky");
        QTest::newRow("link") << one("O500.3", "/etc/passwd", 0120777) << QByteArray("odkaz");
        QTest::newRow("two entries") << rawArchive({{"O500.3", line, 0100644, "kvopt"},
                                                    {"O500.4", line, 0100644, "kvopt"}})
                                     << QByteArray("viac ako jeden");
        // The archive stays small, while the entry itself is 10 * 1024 * 1024 = 10485760 bytes.
        QTest::newRow("10 MB entry") << one("O500.3", QByteArray(10 * 1024 * 1024, '7'))
                                     << QByteArray("veľký");
        // Plain text, not a ZIP at all, written as the archive.
        QTest::newRow("text file") << QByteArray("1|2|3|302|") << QByteArray("ZIP");
        QTest::newRow("wrong password")
            << rawArchive({{"O500.3", line, 0100644, "kvopx"}}) << QByteArray("heslo");
        // Dropping the last 30 bytes leaves an archive with an incomplete tail.
        QByteArray cut = one("O500.3", line);
        cut.chop(30);
        QTest::newRow("cut short") << cut << QByteArray("ZIP");
    }
    void hostileArchivesAreRefused() {
        QFETCH(QByteArray, archive);
        QFETCH(QByteArray, because);
        QTemporaryDir root;
        // The archive sits in w/in and the unpacker runs in w, so a ../x entry would land in root,
        // inside the snapshot taken below.
        QDir(root.path()).mkpath("w/in");
        writeBytes(root.filePath("w/in/S500.3"), archive);
        const QStringList before = listTree(root.path());
        const ProcessResult r = run(unpackerPath(), {"-o", "-skvopt", "in/S500.3"}, root.filePath("w"));
        QVERIFY(r.exitCode != 0);
        // The refusal must be exactly one line on standard error, starting with pkunzip: .
        QVERIFY2(r.err.startsWith("pkunzip: ") && r.err.count('\n') == 1, r.err.constData());
        QVERIFY2(r.err.contains(because), r.err.constData());
        // Nothing may be created or changed anywhere under root, the work folder's parent
        // included.
        QCOMPARE(listTree(root.path()), before);
        QVERIFY(!QFileInfo::exists("/tmp/zenta-hostile-x"));
    }

    void existingFileIsReplacedOnlyWithO() {
        QTemporaryDir dir;
        writeBytes(dir.filePath("S500.3"), rawArchive({{"O500.3", "new", 0100644, "kvopt"}}));
        writeBytes(dir.filePath("O500.3"), "old");
        // Without -o an existing O500.3 must be kept and the message must name -o.
        const ProcessResult r = run(unpackerPath(), {"-skvopt", "S500.3"}, dir.path());
        QVERIFY(r.exitCode != 0);
        QVERIFY(r.err.contains("-o"));
        QCOMPARE(readBytes(dir.filePath("O500.3")), QByteArray("old"));
        QCOMPARE(run(unpackerPath(), {"-o", "-skvopt", "S500.3"}, dir.path()).exitCode, 0);
        QCOMPARE(readBytes(dir.filePath("O500.3")), QByteArray("new"));
    }

    void wrongPasswordsNeverGiveAFile() {
        // ZipCrypto checks one byte of the password: about one wrong password
        // in 256 gets through to the data, which only the CRC then catches.
        const QByteArray line = resultsBytes();
        // A stored and a deflated entry are each tried with their own 3000 wrong passwords.
        for (const bool stored : {true, false}) {
            RawEntry entry{"O500.3", line, 0100644, "kvopt"};
            entry.stored = stored;
            const QByteArray archive = rawArchive({entry});
            int pastTheCheckByte = 0;
            // At about one wrong password in 256 passing the check byte, 3000 tries give about 12
            // per variant that reach the CRC.
            for (int i = 0; i < 3000; ++i) {
                Entry out;
                // extractSingleEntry runs in this process and returns an empty string on success,
                // otherwise the failure message.
                const std::string failure = extractSingleEntry({archive.constData(), size_t(archive.size())},
                                                               "wrong" + std::to_string(i), out);
                QVERIFY2(!failure.empty(), ("accepted password wrong" + std::to_string(i)).c_str());
                // Past the check byte the user is still told of the password.
                QVERIFY2(failure.find("nesprávne heslo") == 0, failure.c_str());
                // A message that is exactly nesprávne heslo means the check byte stopped it; a
                // longer one means the password got past that byte.
                if (failure != "nesprávne heslo")
                    ++pastTheCheckByte;
            }
            QVERIFY2(pastTheCheckByte > 0,
                     "no wrong password passed the check byte; the CRC check was not exercised");
            Entry out;
            // The right password must still extract the entry and give back the original bytes.
            QCOMPARE(extractSingleEntry({archive.constData(), size_t(archive.size())}, "kvopt", out),
                     std::string());
            QCOMPARE(QByteArray::fromStdString(out.data), line);
        }
    }
};

QTEST_GUILESS_MAIN(TestPackers)
#include "test_packers.moc"
