// The fixed panels, the pages and the busy window as the user meets them:
// names, captions, initial texts and states, fonts, tab order, and that
// everything fits and is named for assistive tools.

#include "app/bottom_panels.h"
#include "app/busy_window.h"
#include "app/fonts.h"
#include "app/page_codelists.h"
#include "app/page_header.h"
#include "app/page_output.h"
#include "app/page_part2.h"
#include "app/page_protocol.h"
#include "app/page_votes.h"
#include "app/part1_panel.h"
#include "store/schema.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace zenta;

namespace {

// The room a page gets inside the main window's page control, and the
// least room the pages must still fit into.
constexpr QSize kPageArea(812, 370);
// Same width as kPageArea but 54 pixels less height, so only vertical room is squeezed;
// everythingFits_data pairs it with each page except TabSheet2.
constexpr QSize kSmallPageArea(812, 316);

// The twelve names that build and roomOf know, in the order the row-driven tests list them; a name
// added to build must also be added here, or those tests never visit it.
const QStringList kRoots = {QStringLiteral("GroupBox2"), QStringLiteral("GroupBox1"), QStringLiteral("GroupBox3"),
                            QStringLiteral("GroupBox7"), QStringLiteral("TabSheet1"), QStringLiteral("TabSheet3"),
                            QStringLiteral("TabSheet6"), QStringLiteral("TabSheet7"), QStringLiteral("TabSheet5"),
                            QStringLiteral("TabSheet2"), QStringLiteral("TabSheet9"), QStringLiteral("TabSheet4")};

// Declared ahead because make falls back on it before its definition further down.
QSize roomOf(const QString &root);

// A panel or page inside a stand-in for the main window, at the size the
// window gives it.
struct Placed {
    std::unique_ptr<QWidget> window;
    // Stays null when build did not know the name, while the window is still created.
    QWidget *root = nullptr;
    // get and operator-> let a Placed be handed to helpers and dereferenced as if it were the page
    // pointer itself.
    QWidget *get() const { return root; }
    QWidget *operator->() const { return root; }
    // Lets QVERIFY(page) fail a row whose name build does not know.
    explicit operator bool() const { return root != nullptr; }
};

// Maps a root name to a fresh page or panel; returns null for any other name. TabSheet3 and
// TabSheet6 are the same class, told apart only by the partA or partB argument.
std::unique_ptr<QWidget> build(const QString &root) {
    std::unique_ptr<QWidget> w;
    if (root == QLatin1String("GroupBox2"))
        w = std::make_unique<Part1Panel>();
    else if (root == QLatin1String("GroupBox1"))
        w = std::make_unique<QuickEntryPanel>();
    else if (root == QLatin1String("GroupBox3"))
        w = std::make_unique<FiguresPanel>();
    else if (root == QLatin1String("GroupBox7"))
        w = std::make_unique<CandidatesPanel>();
    else if (root == QLatin1String("TabSheet1"))
        w = std::make_unique<Part2Page>();
    else if (root == QLatin1String("TabSheet3"))
        w = std::make_unique<CouncilVotesPage>(CouncilVotesPage::partA());
    else if (root == QLatin1String("TabSheet6"))
        w = std::make_unique<CouncilVotesPage>(CouncilVotesPage::partB());
    else if (root == QLatin1String("TabSheet7"))
        w = std::make_unique<ChairmanVotesPage>();
    else if (root == QLatin1String("TabSheet5"))
        w = std::make_unique<ProtocolPage>();
    else if (root == QLatin1String("TabSheet2"))
        w = std::make_unique<HeaderPage>();
    else if (root == QLatin1String("TabSheet9"))
        w = std::make_unique<OutputPage>();
    else if (root == QLatin1String("TabSheet4"))
        w = std::make_unique<CodelistPage>();
    return w;
}

// An invalid room, the default, means the size roomOf gives for that name.
Placed make(const QString &root, QSize room = QSize()) {
    Placed placed;
    placed.window = std::make_unique<QWidget>();
    placed.window->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));  // the main window's font
    placed.window->resize(824, 552);
    std::unique_ptr<QWidget> w = build(root);
    // An unknown name yields a Placed with a window and a null root; callers check it with QVERIFY
    // before use.
    if (!w)
        return placed;
    w->setParent(placed.window.get(), w->windowFlags() & ~Qt::WindowType_Mask);
    // The size is set before anything is shown, so pages that arrange themselves on resize do so
    // at this room.
    w->resize(room.isValid() ? room : roomOf(root));
    // Ownership passes to the window as the widget's parent, which deletes it; the unique_ptr must
    // let go to avoid a double delete.
    placed.root = w.release();
    return placed;
}

// Parts of Qt's own composite widgets (headers, scroll bars, the corner
// button of a table) are not controls of the form.
bool isInnerPart(QWidget *w, QWidget *root) {
    // Walks ancestors from the parent up to, but not including, root; so a table view itself
    // counts as a control, while its header, scroll bars and viewport, which lie under it, do not.
    for (QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (qobject_cast<QAbstractScrollArea *>(p))
            return true;
    return false;
}

// The area a panel or page must stay within.
QSize roomOf(const QString &root) {
    // Each fixed panel reports its own constants; each TabSheet name, and any unknown name, gets
    // kPageArea.
    if (root == QLatin1String("GroupBox2"))
        return {Part1Panel::kWidth, Part1Panel::kHeight};
    if (root == QLatin1String("GroupBox1"))
        return {QuickEntryPanel::kWidth, QuickEntryPanel::kHeight};
    if (root == QLatin1String("GroupBox3"))
        return {FiguresPanel::kWidth, FiguresPanel::kHeight};
    if (root == QLatin1String("GroupBox7"))
        return {CandidatesPanel::kWidth, CandidatesPanel::kHeight};
    return kPageArea;
}

// Checks root itself first, because the panels' own names (such as GroupBox2) are rows too.
QWidget *control(QWidget *root, const QString &name) {
    if (root->objectName() == name)
        return root;
    // Searches all descendants, so a nested control is found too; no match and two matches both
    // return null, which the callers treat as a failure.
    const QList<QWidget *> found = root->findChildren<QWidget *>(name);
    return found.size() == 1 ? found.first() : nullptr;
}

// Returns the text a user sees on or in the control; for other widgets, such as tables and plain
// containers, it returns an empty string, which is why their rows expect "".
QString captionOf(QWidget *w) {
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *t = qobject_cast<QTextEdit *>(w))
        return t->toPlainText();
    if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        return p->toPlainText();
    return {};
}

// Only controls the user acts on need an accessible name; labels and group boxes are left out.
bool isInteractive(QWidget *w) {
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractButton *>(w) ||
           qobject_cast<QAbstractItemView *>(w) || qobject_cast<QTextEdit *>(w) ||
           qobject_cast<QPlainTextEdit *>(w);
}

// Asks the accessibility interface, which can give a name even where QWidget::accessibleName() is
// empty; yields an empty string when no interface exists.
QString accessibleName(QWidget *w) {
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The controls that Tab visits, in the order it visits them.
QStringList tabStops(QWidget *root) {
    // Follows the focus chain from just after root until it comes back to root or ends, keeping
    // only controls visible within root, enabled, and taking Tab focus; each one is recorded by
    // its object name.
    QStringList stops;
    for (QWidget *w = root->nextInFocusChain(); w && w != root; w = w->nextInFocusChain())
        if (w->isVisibleTo(root) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            stops << w->objectName();
    return stops;
}

// Named values so the row calls read as Visible or Enabled rather than bare true or false.
enum Shown { Hidden = 0, Visible = 1 };
enum Usable { Disabled = 0, Enabled = 1 };
// Passed for readOnly or maxLength to skip that comparison; any other readOnly value is compared
// as a bool.
constexpr int kNoCheck = -1;

// The row is named root/name, for example "TabSheet3/DBGrid6"; the values are streamed in the same
// order as the columns added in controls_data, which the two must keep in step.
void row(const char *root, const char *name, const char *className, const QString &caption, Shown shown,
         Usable usable, int readOnly = kNoCheck, int maxLength = kNoCheck) {
    QTest::newRow(qPrintable(QStringLiteral("%1/%2").arg(QLatin1String(root), QLatin1String(name))))
        << QString::fromLatin1(root) << QString::fromLatin1(name) << QByteArray(className) << caption
        << bool(shown) << bool(usable) << readOnly << maxLength;
}

// Appends count full stops to the caption; dots("Počet odovzdaných obálok", 114) gives that
// caption followed by 114 stops.
QString dots(const char *caption, int count) { return QString::fromUtf8(caption) + QString(count, QLatin1Char('.')); }

// The initial text of the numeric fields.
const QString kZero = QStringLiteral("0");

} // namespace

// Each slot builds its pages afresh, so no state carries over from one test function or data row
// to the next.
class TestPages : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test function, so the font mapping is in place before any page is
    // built and measured.
    void initTestCase() { installFontSubstitutions(); }

    void controls_data();
    void controls();

    // Both tests run once per root, with one row each.
    void everyControlIsNamed_data() { addRoots(); }
    void everyControlIsNamed();
    void everythingFits_data();
    void everythingFits();
    void captionsAreReadable_data() { addRoots(); }
    void captionsAreReadable();
    void tabOrder_data();
    void tabOrder();
    void checkNumberFieldsAreBoldRed_data();
    void checkNumberFieldsAreBoldRed();
    void accessibleNamesFollowLabels_data();
    void accessibleNamesFollowLabels();

    void boldLabels();
    void resetButtonStandsOut();
    void protocolMemo();
    void headerEditsCoverTheHeaderTable();
    void councilPagesKeepTheirOwnNames();
    void busyWindow();

private:
    // Adds a single root column and one row per entry of kRoots, named after the root.
    static void addRoots() {
        QTest::addColumn<QString>("root");
        for (const QString &root : kRoots)
            QTest::newRow(qPrintable(root)) << root;
    }
};

// One row per control: which page holds it, its name, class, initial caption, visibility, enabled
// state, and optionally readOnly and maxLength.
void TestPages::controls_data() {
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("readOnly");
    QTest::addColumn<int>("maxLength");

    // Part I across the top
    row("GroupBox2", "GroupBox2", "zenta::Part1Panel", "Časť I.", Visible, Enabled);
    row("GroupBox2", "Label1", "QLabel", "Identifikácia okrsku: ", Visible, Enabled);
    // Entry fields are editable with a length limit; Edit3 below is read-only and has no length
    // check.
    row("GroupBox2", "MaskEdit1", "zenta::TAlignEdit", kZero, Visible, Enabled, 0, 3);
    row("GroupBox2", "MaskEdit2", "zenta::TAlignEdit", kZero, Visible, Enabled, 0, 6);
    row("GroupBox2", "MaskEdit3", "zenta::TAlignEdit", kZero, Visible, Enabled, 0, 3);
    row("GroupBox2", "Edit3", "zenta::TAlignEdit", kZero, Visible, Enabled, 1);
    // Hidden but enabled, so it is left out of the tab order.
    row("GroupBox2", "Button7", "QPushButton", "OK", Hidden, Enabled);
    row("GroupBox2", "Label6", "QLabel", "-- OBEC --", Visible, Enabled);

    // Below the pages
    row("GroupBox1", "GroupBox1", "zenta::QuickEntryPanel", "Vstup údajov", Hidden, Enabled);
    // The quick-entry fields start empty, unlike the zero-filled fields elsewhere.
    row("GroupBox1", "MaskEdit9", "zenta::TAlignEdit", "", Visible, Enabled, 0, 3);
    row("GroupBox1", "MaskEdit10", "zenta::TAlignEdit", "", Visible, Enabled, 0, 6);
    row("GroupBox1", "Button11", "QPushButton", "OK", Hidden, Enabled);
    row("GroupBox3", "GroupBox3", "zenta::FiguresPanel", "", Visible, Enabled);
    // Disabled as well as read-only, so these display values and cannot be focused.
    row("GroupBox3", "phl_3", "QLineEdit", kZero, Visible, Disabled, 1);
    row("GroupBox3", "phl_4", "QLineEdit", kZero, Visible, Disabled, 1);
    row("GroupBox3", "p_vol_poslancov", "QLineEdit", kZero, Visible, Disabled);
    row("GroupBox7", "GroupBox7", "zenta::CandidatesPanel", "", Visible, Enabled);
    // Only the length is checked for these two.
    row("GroupBox7", "p_predsedov", "QLineEdit", kZero, Visible, Disabled, kNoCheck, 3);
    row("GroupBox7", "p_poslancov", "QLineEdit", kZero, Visible, Disabled, kNoCheck, 3);

    // Časť II.
    row("TabSheet1", "GroupBox4", "QGroupBox", "", Visible, Enabled);
    // The five count fields share class, initial text and the six-digit limit.
    const char *counts[] = {"MaskEdit4", "MaskEdit5", "MaskEdit6", "MaskEdit7", "MaskEdit8"};
    for (const char *name : counts)
        row("TabSheet1", name, "zenta::TAlignEdit", kZero, Visible, Enabled, 0, 6);
    row("TabSheet1", "Edit10", "zenta::TAlignEdit", kZero, Visible, Enabled, 1);
    row("TabSheet1", "Button8", "QPushButton", "Vypočítať", Visible, Enabled);
    row("TabSheet1", "Button9", "QPushButton", "Časť III.A >>", Visible, Enabled);
    row("TabSheet1", "erase_tables", "QPushButton", "Nulovať\ndatabázu", Visible, Enabled);
    // A grid that is present but hidden.
    row("TabSheet1", "stav_dbgrid", "QTableView", "", Hidden, Enabled);

    // Časť III.A, III.B
    row("TabSheet3", "DBGrid6", "zenta::TDBGrid1", "", Visible, Enabled);
    for (const char *name : {"Editkc3a", "Editkc3b", "Editkc3c", "Editkc3d"})
        row("TabSheet3", name, "zenta::TAlignEdit", kZero, Visible, Enabled, 1);
    row("TabSheet3", "Button14", "QPushButton", "Vypočítať", Visible, Enabled);
    row("TabSheet3", "phl_3a", "QLineEdit", kZero, Visible, Disabled, 1);
    row("TabSheet3", "Button10", "QPushButton", "Časť III.B >>", Visible, Enabled);
    row("TabSheet6", "DBGrid7", "zenta::TDBGrid1", "", Visible, Enabled);
    for (const char *name : {"Editkc3e", "Editkc3f", "Editkc3g", "Editkc3h"})
        row("TabSheet6", name, "zenta::TAlignEdit", kZero, Visible, Enabled, 1);
    row("TabSheet6", "Button16", "QPushButton", "Vypočítať", Visible, Enabled);
    row("TabSheet6", "phl_3b", "QLineEdit", kZero, Visible, Disabled, 1);
    row("TabSheet6", "Button12", "QPushButton", "Časť IV. >>", Visible, Enabled);

    // Časť IV.
    row("TabSheet7", "DBGrid8", "zenta::TDBGrid1", "", Visible, Enabled);
    row("TabSheet7", "Edit4", "zenta::TAlignEdit", kZero, Visible, Enabled, 1);
    row("TabSheet7", "Button15", "QPushButton", "Vypočítať", Visible, Enabled);
    row("TabSheet7", "GroupBox8", "QGroupBox", "Rekapitulácia kontrolných čísiel", Visible, Enabled);
    for (const char *name : {"EditRkc2", "EditRkc3a", "EditRkc3b", "EditRkc3c", "EditRkc3d", "EditRkc3e", "EditRkc3f",
                             "EditRkc3g", "EditRkc3h"})
        row("TabSheet7", name, "zenta::TAlignEdit", kZero, Visible, Enabled, 1);

    // Protokol o kontrole zápisnice
    row("TabSheet5", "Label39", "QLabel", "Protokol o kontrole zápisnice", Visible, Enabled);
    // readOnly is read as a Qt property, so the same check works for QLineEdit, QTextEdit and
    // QPlainTextEdit.
    row("TabSheet5", "RichEdit1", "QTextEdit", "", Visible, Enabled, 1);
    row("TabSheet5", "KontrolaZapisnice", "QPushButton", "Kompletná kontrola zápisnice", Hidden, Enabled);
    row("TabSheet5", "chlavicka", "QCheckBox", "Bezchybnosť hlavičky", Hidden, Disabled);
    row("TabSheet5", "DBGrid_chyb_protokol", "QTableView", "", Hidden, Enabled);

    // Príprava zápisnice: the field widths of the header table, or less
    row("TabSheet2", "GroupBox5", "QGroupBox", "Zápisnica", Visible, Enabled);
    // Each maxLength gives the width of the header field that edit is bound to.
    row("TabSheet2", "DBEdit1", "QLineEdit", "", Visible, Enabled, 0, 2);
    row("TabSheet2", "DBEdit2", "QLineEdit", "", Visible, Enabled, 0, 2);
    row("TabSheet2", "DBEdit3", "QLineEdit", "", Visible, Enabled, 0, 250);
    row("TabSheet2", "DBEdit25", "QLineEdit", "", Visible, Enabled, 0, 2);
    row("TabSheet2", "DBEdit4", "QLineEdit", "", Visible, Enabled, 0, 64);
    row("TabSheet2", "DBEdit5", "QLineEdit", "", Visible, Enabled, 0, 64);
    row("TabSheet2", "DBEdit12", "QLineEdit", "", Visible, Enabled, 0, 64);
    row("TabSheet2", "DBEdit23", "QLineEdit", "", Visible, Enabled, 0, 64);
    row("TabSheet2", "DBEdit6", "QLineEdit", "", Visible, Enabled, 0, 250);
    row("TabSheet2", "DBEdit7", "QLineEdit", "", Visible, Enabled, 0, 250);
    row("TabSheet2", "DBEdit24", "QLineEdit", "", Visible, Enabled, 0, 250);
    row("TabSheet2", "DBEdit9", "QLineEdit", "", Visible, Enabled, 0, 5);
    row("TabSheet2", "DBEdit10", "QLineEdit", "", Visible, Enabled, 0, 5);
    row("TabSheet2", "DBEdit11", "QLineEdit", "", Visible, Enabled, 0, 10);
    // Hidden, disabled and read-only, so tabOrder_data leaves DBEdit8 out of the header's stops.
    row("TabSheet2", "DBEdit8", "QLineEdit", "", Hidden, Disabled, 1, 64);
    row("TabSheet2", "akt_cas", "QLineEdit", kZero, Visible, Disabled);

    // Tlačené výstupy / EXPORT súborov
    row("TabSheet9", "GroupBox9", "QGroupBox", "Tlačené výstupy", Visible, Enabled);
    row("TabSheet9", "Button4", "QPushButton", "Zápisnica", Visible, Enabled);
    row("TabSheet9", "Button3", "QPushButton", "Chybový protokol", Visible, Enabled);
    row("TabSheet9", "cast6", "QCheckBox", "Tlačiť časť VI.", Visible, Enabled);
    row("TabSheet9", "GroupBox10", "QGroupBox", "IMPORT / EXPORT súborov", Visible, Enabled);
    row("TabSheet9", "Button1", "QPushButton", "EXPORT", Visible, Enabled);
    // The trailing space is part of the expected caption.
    row("TabSheet9", "platny", "QCheckBox", "Príznak platnosti zápisnice (0/1) ", Hidden, Enabled);
    row("TabSheet9", "bezchybnost", "QCheckBox", "Bezchybnosť zápisnice", Hidden, Disabled);
    // For a line edit the caption is its text, so "Kto ?" is the field's initial content.
    row("TabSheet9", "kto", "QLineEdit", "Kto ?", Hidden, Enabled);
    row("TabSheet9", "kedy", "QLineEdit", kZero, Hidden, Disabled);
    row("TabSheet9", "datum", "QLineEdit", "", Hidden, Disabled);
    row("TabSheet9", "cas", "QLineEdit", "", Hidden, Disabled);
    row("TabSheet9", "GroupBox11", "QGroupBox", "IMPORTOVANIE zip súboru", Hidden, Enabled);
    row("TabSheet9", "Button5", "QPushButton", "Importovať zip súbor", Hidden, Enabled);
    // Only readOnly is checked; the length is not.
    row("TabSheet9", "zip_psw", "QLineEdit", "", Hidden, Enabled, 0);
    row("TabSheet9", "Button2", "QPushButton", "About", Hidden, Enabled);

    // Vstupné databázy
    for (const char *name : {"DBGrid1", "DBGrid2", "DBGrid3"})
        row("TabSheet4", name, "QTableView", "", Visible, Enabled);
    row("TabSheet4", "Memo1", "QPlainTextEdit", "", Visible, Enabled, 1);
    row("TabSheet4", "GroupBox6", "QGroupBox", "Import vstupných databáz", Visible, Enabled);
    row("TabSheet4", "CheckBox1", "QCheckBox", "KRAJE05", Visible, Enabled);
    row("TabSheet4", "CheckBox2", "QCheckBox", "OBCE05", Visible, Enabled);
    row("TabSheet4", "CheckBox3", "QCheckBox", "OBVODY05", Visible, Enabled);
    // Starts disabled.
    row("TabSheet4", "Imp_vs_bd", "QPushButton", "Importovať", Visible, Disabled);
}

void TestPages::controls() {
    QFETCH(QString, root);
    QFETCH(QString, name);
    QFETCH(QByteArray, className);
    QFETCH(QString, caption);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QFETCH(int, readOnly);
    QFETCH(int, maxLength);

    const auto page = make(root);
    QVERIFY(page);
    QWidget *w = control(page.get(), name);
    // Null here means either no control or more than one with that name.
    QVERIFY2(w, "exactly one control of that name");
    // inherits compares meta-object class names, so project classes must be given with their
    // namespace, for example "zenta::TAlignEdit"; on failure the actual class name is printed.
    QVERIFY2(w->inherits(className.constData()), w->metaObject()->className());
    QCOMPARE(captionOf(w), caption);
    // isVisibleTo only looks at hidden flags up to the given ancestor, so no window needs showing.
    // The root is judged against the window, so a panel that hides itself, like GroupBox1, reads
    // as Hidden; other controls are judged against the root.
    QCOMPARE(w->isVisibleTo(w == page.get() ? page.window.get() : page.get()), visible);
    QCOMPARE(w->isEnabled(), enabled);
    // A widget without the property gives an invalid QVariant, which reads as false or 0.
    if (readOnly != kNoCheck)
        QCOMPARE(w->property("readOnly").toBool(), bool(readOnly));
    if (maxLength != kNoCheck)
        QCOMPARE(w->property("maxLength").toInt(), maxLength);
}

void TestPages::everyControlIsNamed() {
    QFETCH(QString, root);
    const auto page = make(root);
    for (QWidget *w : page->findChildren<QWidget *>()) {
        // Only visible, enabled, user-facing controls outside Qt's inner parts must carry a name.
        if (!isInteractive(w) || isInnerPart(w, page.get()) || !w->isVisibleTo(page.get()) || !w->isEnabled())
            continue;
        // Trimming means a name of only spaces also fails; the message names the offending
        // control.
        QVERIFY2(!accessibleName(w).trimmed().isEmpty(), qPrintable(w->objectName()));
    }
}

// Gives 19 rows: each of the twelve roots at its own room, and the seven pages other than
// TabSheet2 again at kSmallPageArea.
void TestPages::everythingFits_data() {
    QTest::addColumn<QString>("root");
    QTest::addColumn<QSize>("room");
    for (const QString &root : kRoots) {
        QTest::newRow(qPrintable(root)) << root << roomOf(root);
        // The record header's box has a fixed size of its own; its page is
        // never shown.
        if (root.startsWith(QLatin1String("TabSheet")) && root != QLatin1String("TabSheet2"))
            QTest::newRow(qPrintable(root + QStringLiteral(", small"))) << root << kSmallPageArea;
    }
}

void TestPages::everythingFits() {
    QFETCH(QString, root);
    QFETCH(QSize, room);
    const auto page = make(root, room);
    page.window->show();  // pages arrange themselves when they get their size
    // Waits until the window is on screen, so the resize and layout events have been handled
    // before geometry is read.
    QVERIFY(QTest::qWaitForWindowExposed(page.window.get()));
    // The page must keep the size it was given, not grow to fit its contents.
    QCOMPARE(page->size(), room);
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (isInnerPart(w, page.get()))
            continue;
        // Maps the widget's origin to page coordinates, so a control nested in a group box is
        // checked against the page's own edges.
        const QRect onPage(w->mapTo(page.get(), QPoint()), w->size());
        // Unnamed widgets are identified in the message by their caption.
        const QString what = w->objectName().isEmpty() ? captionOf(w) : w->objectName();
        QVERIFY2(QRect(QPoint(), room).contains(onPage),
                 qPrintable(what + QStringLiteral(" at %1,%2 %3x%4")
                                       .arg(onPage.x())
                                       .arg(onPage.y())
                                       .arg(onPage.width())
                                       .arg(onPage.height())));
        // Also checks against the direct parent, which catches a control sticking out of its group
        // box while still lying within the page.
        QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(what));
    }
}

void TestPages::captionsAreReadable() {
    QFETCH(QString, root);
    const auto page = make(root);
    // Polishing applies style and fonts before anything is measured; without it the size hints
    // could reflect defaults.
    page->ensurePolished();
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(page.get()) || isInnerPart(w, page.get()))
            continue;
        w->ensurePolished();
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // The runs of full stops lead up to the field and may end under it.
            if (label->text().endsWith(QLatin1String("...")))
                continue;
            // A wrapping label must fit its text in its height at its current width; a single-line
            // label must fit in its width.
            if (label->wordWrap())
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->text()));
            else
                QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // The button must be wide enough for its text and tall enough for all its lines.
            QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(button->text()));
            // Line count is the number of newlines plus one; "Nulovať\ndatabázu" has two lines, so
            // with a 13-pixel line height the button must be taller than 26 pixels.
            QVERIFY2(button->fontMetrics().height() * (button->text().count(QLatin1Char('\n')) + 1) < button->height(),
                     qPrintable(button->text()));
        } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
            // Leaves 20 pixels for the frame and indent around the title; a title 150 pixels wide
            // needs a box wider than 170.
            QVERIFY2(box->fontMetrics().horizontalAdvance(box->title()) + 20 < box->width(), qPrintable(box->title()));
        }
    }
}

void TestPages::tabOrder_data() {
    QTest::addColumn<QString>("root");
    QTest::addColumn<QStringList>("stops");
    QTest::newRow("Časť I.") << "GroupBox2" << QStringList{"MaskEdit1", "MaskEdit2", "MaskEdit3", "Edit3"};
    // The reset button is passed by; Edit10 comes after Button9.
    QTest::newRow("Časť II.") << "TabSheet1"
                              << QStringList{"MaskEdit4", "MaskEdit5", "MaskEdit6", "MaskEdit7",
                                             "MaskEdit8", "Button8",   "Button9",   "Edit10"};
    // Only the two entry fields; the OK button is hidden.
    QTest::newRow("quick entry") << "GroupBox1" << QStringList{"MaskEdit9", "MaskEdit10"};
    QStringList header{"DBEdit1", "DBEdit2", "DBEdit3", "DBEdit25", "DBEdit4", "DBEdit5",
                       "DBEdit6", "DBEdit7", "DBEdit24", "DBEdit9", "DBEdit10", "DBEdit11"};
    // Appends DBEdit12 through DBEdit23, giving 24 stops in all, with DBEdit8 not among them.
    for (int i = 12; i <= 23; ++i)
        header << QStringLiteral("DBEdit%1").arg(i);
    QTest::newRow("record header") << "TabSheet2" << header;
}

void TestPages::tabOrder() {
    QFETCH(QString, root);
    QFETCH(QStringList, stops);
    const auto page = make(root);
    // For GroupBox1, which starts hidden, a hidden root would make every control fail the
    // isVisibleTo check in tabStops.
    page->setVisible(true);  // a hidden box is shown when its page is
    QStringList visited = tabStops(page.get());
    // Start the cycle at the first expected stop.
    const qsizetype first = visited.indexOf(stops.first());
    QVERIFY(first >= 0);
    // With visited = [Edit3, MaskEdit1, MaskEdit2, MaskEdit3] and MaskEdit1 expected first, first
    // is 1, and mid(1) + mid(0, 1) gives [MaskEdit1, MaskEdit2, MaskEdit3, Edit3].
    visited = visited.mid(first) + visited.mid(0, first);
    // An exact list compare, so a missing, extra or reordered stop fails.
    QCOMPARE(visited, stops);
}

void TestPages::checkNumberFieldsAreBoldRed_data() {
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("name");
    // Rows take the first and last field of each group of check numbers, and the copies on
    // TabSheet7.
    QTest::newRow("KČ1") << "GroupBox2" << "Edit3";
    QTest::newRow("KČ2") << "TabSheet1" << "Edit10";
    QTest::newRow("KČ3A") << "TabSheet3" << "Editkc3a";
    QTest::newRow("KČ3D") << "TabSheet3" << "Editkc3d";
    QTest::newRow("KČ3E") << "TabSheet6" << "Editkc3e";
    QTest::newRow("KČ3H") << "TabSheet6" << "Editkc3h";
    QTest::newRow("KČ4") << "TabSheet7" << "Edit4";
    QTest::newRow("copy of KČ2") << "TabSheet7" << "EditRkc2";
    QTest::newRow("copy of KČ3A") << "TabSheet7" << "EditRkc3a";
    QTest::newRow("copy of KČ3H") << "TabSheet7" << "EditRkc3h";
}

void TestPages::checkNumberFieldsAreBoldRed() {
    QFETCH(QString, root);
    QFETCH(QString, name);
    const auto page = make(root);
    // qobject_cast gives null if the control is missing, duplicated or not a TAlignEdit, which the
    // next check catches.
    auto *field = qobject_cast<TAlignEdit *>(control(page.get(), name));
    QVERIFY(field);
    QCOMPARE(field->alignment(), TAlignEdit::RightJustify);
    QVERIFY(field->isReadOnly());
    QVERIFY(field->font().bold());
    // Red is required in both the active and inactive color groups, so the color holds when the
    // window loses focus.
    QCOMPARE(field->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::red));
    QCOMPARE(field->palette().color(QPalette::Inactive, QPalette::Text), QColor(Qt::red));
    // Bold but not enlarged: the point size must equal that of the page's font.
    QCOMPARE(field->font().pointSize(), page->font().pointSize());
}

void TestPages::accessibleNamesFollowLabels_data() {
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("MaskEdit1") << "GroupBox2" << "MaskEdit1" << "Volebný obvod";
    QTest::newRow("MaskEdit2") << "GroupBox2" << "MaskEdit2" << "Kód obce";
    QTest::newRow("MaskEdit3") << "GroupBox2" << "MaskEdit3" << "Volebný okrsok";
    QTest::newRow("Edit3") << "GroupBox2" << "Edit3" << "KČ 1";
    // The expected name is the label's caption without the run of full stops that the label itself
    // shows.
    QTest::newRow("MaskEdit4") << "TabSheet1" << "MaskEdit4"
                               << "Počet oprávnených osôb vo volebnom okrsku zapísaných do zoznamu voličov";
    QTest::newRow("MaskEdit8") << "TabSheet1" << "MaskEdit8"
                               << "Počet platných hlasovacích lístkov odovzdaných pre voľby predsedu";
    QTest::newRow("Edit10") << "TabSheet1" << "Edit10" << "Kontrolné číslo 2";
    QTest::newRow("erase_tables") << "TabSheet1" << "erase_tables" << "Nulovať databázu";
    QTest::newRow("MaskEdit9") << "GroupBox1" << "MaskEdit9" << "Poradové číslo kandidáta";
    QTest::newRow("MaskEdit10") << "GroupBox1" << "MaskEdit10" << "Počet platných hlasov";
    QTest::newRow("p_predsedov") << "GroupBox7" << "p_predsedov" << "Počet kandidátov na predsedu";
    QTest::newRow("Editkc3g") << "TabSheet6" << "Editkc3g" << "Kontrolné číslo 3G";
    QTest::newRow("EditRkc3c") << "TabSheet7" << "EditRkc3c" << "Kontrolné číslo 3C";
    QTest::newRow("DBEdit1") << "TabSheet2" << "DBEdit1" << "Z celkového počtu";
    QTest::newRow("DBEdit6") << "TabSheet2" << "DBEdit6" << "Zápisnicu odmietol podpísať";
    QTest::newRow("zip_psw") << "TabSheet9" << "zip_psw" << "Heslo pre zip súbor";
}

void TestPages::accessibleNamesFollowLabels() {
    QFETCH(QString, root);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    const auto page = make(root);
    QWidget *w = control(page.get(), name);
    QVERIFY(w);
    // Both the name set on the widget and the name the accessibility interface reports must match.
    QCOMPARE(w->accessibleName(), expected);
    QCOMPARE(accessibleName(w), expected);
    // The field's label points at it, so its mnemonic and reader find it.
    bool hasBuddy = qobject_cast<QAbstractButton *>(w) != nullptr;
    for (QLabel *label : page->findChildren<QLabel *>())
        hasBuddy = hasBuddy || label->buddy() == w;
    QVERIFY(hasBuddy);
}

void TestPages::boldLabels() {
    Part1Panel part1;
    for (QLabel *label : {part1.Label1, part1.obvodLabel, part1.obecLabel, part1.okrsokLabel, part1.kc1Label})
        QVERIFY2(label->font().bold(), qPrintable(label->text()));
    QVERIFY(!part1.Label6->font().bold());
    QVERIFY(part1.Label6->wordWrap());
    QCOMPARE(part1.Label6->width(), 209);

    Part2Page part2;
    TAlignEdit *fields[] = {part2.MaskEdit4, part2.MaskEdit5, part2.MaskEdit6, part2.MaskEdit7, part2.MaskEdit8};
    // The number of full stops after each caption; the third label reads "Počet odovzdaných
    // obálok" followed by 114 stops.
    const int stops[] = {41, 94, 114, 42, 55};
    const char *captions[] = {"Počet oprávnených osôb vo volebnom okrsku zapísaných do zoznamu voličov",
                              "Počet voličov, ktorým boli vydané obálky", "Počet odovzdaných obálok",
                              "Počet platných hlasovacích lístkov odovzdaných pre voľby do zastupiteľstva",
                              "Počet platných hlasovacích lístkov odovzdaných pre voľby predsedu"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(part2.countLabel[i]->text(), dots(captions[i], stops[i]));
        QVERIFY(part2.countLabel[i]->font().bold());
        // Pairs each count label with its field; accessibleNamesFollowLabels relies on such
        // buddies.
        QCOMPARE(part2.countLabel[i]->buddy(), fields[i]);
    }
    QCOMPARE(part2.kc2Label->text(), QStringLiteral("Kontrolné číslo 2 :"));
    QVERIFY(part2.kc2Label->font().bold());
}

void TestPages::resetButtonStandsOut() {
    Part2Page page;
    QVERIFY(page.erase_tables->font().bold());
    QCOMPARE(page.erase_tables->palette().color(QPalette::ButtonText), QColor(Qt::red));
    // Without Tab focus the reset button is skipped by Tab, as tabOrder_data expects for Part II,
    // while a click can still focus it.
    QVERIFY(!(page.erase_tables->focusPolicy() & Qt::TabFocus));
    QVERIFY(page.erase_tables->focusPolicy() & Qt::ClickFocus);
}

void TestPages::protocolMemo() {
    ProtocolPage page;
    QTextEdit *memo = page.RichEdit1;
    // The memo has a fixed size and does not wrap lines, so long protocol lines scroll sideways.
    QCOMPARE(memo->size(), QSize(737, 265));
    QCOMPARE(memo->lineWrapMode(), QTextEdit::NoWrap);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(!memo->acceptRichText());
    // pixelSize returns -1 for a font sized in points, so this also requires the title's size to
    // be set in pixels.
    QCOMPARE(page.Label39->font().pixelSize(), 23);
}

void TestPages::headerEditsCoverTheHeaderTable() {
    HeaderPage page;
    QCOMPARE(page.GroupBox5->size(), QSize(753, 369));
    QStringList fields;
    // The header table's field names, in schema order.
    for (const store::FieldDef &def : store::schema(store::TableId::Zapisnica).fields)
        fields << def.name;
    QStringList bound;
    // The bound pairs are gathered in order and compared as a list, so the edits must cover the
    // table's fields in the same order and count.
    for (const auto &[field, edit] : page.boundEdits()) {
        bound << field;
        // Each bound pair must agree with the lookup by field name.
        QCOMPARE(page.editFor(field), edit);
    }
    QCOMPARE(bound, fields);
    // The twelve member fields run from CLEN01 on DBEdit12 to CLEN12 on DBEdit23.
    QCOMPARE(page.editFor(QStringLiteral("CLEN01")), page.DBEdit12);
    QCOMPARE(page.editFor(QStringLiteral("CLEN12")), page.DBEdit23);
    QCOMPARE(page.editFor(QStringLiteral("DAT_HOD_PO")), page.DBEdit8);
    // An unknown field name yields null.
    QCOMPARE(page.editFor(QStringLiteral("NO_SUCH")), nullptr);
}

void TestPages::councilPagesKeepTheirOwnNames() {
    // Both council pages live in one window; no name may occur twice.
    QWidget window;
    // Both pages share one parent, as in the main window, so any name they share would be found
    // twice.
    auto *a = new CouncilVotesPage(CouncilVotesPage::partA(), &window);
    auto *b = new CouncilVotesPage(CouncilVotesPage::partB(), &window);
    // findChild from the shared window must reach each page's own grid; if both pages used one
    // name, one of these would get the other page's grid.
    QCOMPARE(a->grid, window.findChild<TDBGrid1 *>(QStringLiteral("DBGrid6")));
    QCOMPARE(b->grid, window.findChild<TDBGrid1 *>(QStringLiteral("DBGrid7")));
    // kc holds four fields per page: index 3 of part A is Editkc3d, index 0 of part B is Editkc3e.
    QCOMPARE(a->kc[3], window.findChild<TAlignEdit *>(QStringLiteral("Editkc3d")));
    QCOMPARE(b->kc[0], window.findChild<TAlignEdit *>(QStringLiteral("Editkc3e")));
    QCOMPARE(a->computeButton->objectName(), QStringLiteral("Button14"));
    QCOMPARE(b->computeButton->objectName(), QStringLiteral("Button16"));
    QCOMPARE(a->totalLabel->text(), QStringLiteral("Počet hlasov v III.A"));
    QCOMPARE(b->totalLabel->text(), QStringLiteral("Počet hlasov v III.B"));
    QCOMPARE(b->kcLabel[3]->text(), QStringLiteral("Kontrolné číslo 3H"));
    QSet<QString> names;
    for (QObject *o : window.findChildren<QObject *>()) {
        // Unnamed objects and Qt's own internal objects, whose names start with qt_, are skipped.
        if (o->objectName().isEmpty() || o->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // The first name seen twice fails the test and is named in the message.
        QVERIFY2(!names.contains(o->objectName()), qPrintable(o->objectName()));
        names.insert(o->objectName());
    }
}

void TestPages::busyWindow() {
    BusyWindow busy;
    QCOMPARE(busy.objectName(), QStringLiteral("Form1"));
    QCOMPARE(busy.windowTitle(), QStringLiteral("Pracujem"));
    QVERIFY(busy.isWindow());
    QVERIFY(busy.windowFlags() & Qt::FramelessWindowHint);
    // Constructed hidden; it shows only when asked.
    QVERIFY(busy.isHidden());
    QCOMPARE(busy.size(), QSize(400, 110));
    // Equal minimum and maximum sizes fix the window at 400x110.
    QCOMPARE(busy.minimumSize(), busy.maximumSize());

    QVERIFY(!busy.Image1->pixmap().isNull());
    QCOMPARE(busy.Image1->pixmap().size(), QSize(400, 110));
    // The label's rectangle is the same area the ink count below scans.
    QCOMPARE(busy.Label1->geometry(), QRect(88, 40, 297, 33));
    QCOMPARE(busy.Label1->alignment(), Qt::AlignCenter);
    QCOMPARE(busy.Label1->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(busy.Label1->font().pointSize(), 20);
    QVERIFY(busy.Label1->font().bold());
    QCOMPARE(busy.Label1->text(), QStringLiteral("Pracujem..."));

    // setText changes the label, and text() reads it back.
    busy.setText(QStringLiteral("Exportujem ..."));
    QCOMPARE(busy.text(), QStringLiteral("Exportujem ..."));
    QCOMPARE(busy.Label1->text(), QStringLiteral("Exportujem ..."));

    busy.show();
    QVERIFY(QTest::qWaitForWindowExposed(&busy));
    const QRect desktop = busy.screen()->availableGeometry();
    // Centered on the available screen area within one pixel, allowing for rounding when a
    // difference is odd.
    QVERIFY(qAbs(busy.geometry().center().x() - desktop.center().x()) <= 1);
    QVERIFY(qAbs(busy.geometry().center().y() - desktop.center().y()) <= 1);
    // White field, dark frame, and the status text drawn over the picture.
    const QImage shot = busy.grab().toImage();
    // A point near the bottom-right corner must be light, and one on the left edge at mid-height
    // dark.
    QVERIFY(qGray(shot.pixel(395, 100)) > 240);
    QVERIFY(qGray(shot.pixel(1, 55)) < 90);
    // Counts dark pixels inside the label's 297x33 rectangle (9801 pixels); more than 100 means
    // text was drawn over the picture.
    int ink = 0;
    for (int y = 40; y < 73; ++y)
        for (int x = 88; x < 385; ++x)
            ink += qGray(shot.pixel(x, y)) < 100;
    QVERIFY2(ink > 100, "the status text shows");
}

// QTEST_MAIN supplies main, creating the application and running every slot of TestPages; the moc
// include after it is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPages)
#include "test_pages.moc"
