#pragma once

#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace zenta {

// Page "Príprava zápisnice": the entry form of the record header, one edit
// per field of the header row.
class HeaderPage : public QWidget {
    Q_OBJECT
public:
    explicit HeaderPage(QWidget *parent = nullptr);

    QGroupBox *GroupBox5;
    QLineEdit *DBEdit1;   // C_POC_CLEN
    QLineEdit *DBEdit2;   // PRIT_CLENY
    QLineEdit *DBEdit3;   // DALEJ_BOLI
    QLineEdit *DBEdit25;  // POC_STRAN
    QLineEdit *DBEdit4;   // PRED_VOL_K
    QLineEdit *DBEdit5;   // ZAPISOVATE
    QLineEdit *DBEdit12;  // CLEN01 .. DBEdit23 CLEN12
    QLineEdit *DBEdit13;
    QLineEdit *DBEdit14;
    QLineEdit *DBEdit15;
    QLineEdit *DBEdit16;
    QLineEdit *DBEdit17;
    QLineEdit *DBEdit18;
    QLineEdit *DBEdit19;
    QLineEdit *DBEdit20;
    QLineEdit *DBEdit21;
    QLineEdit *DBEdit22;
    QLineEdit *DBEdit23;
    QLineEdit *DBEdit6;   // ZAP_ODMIET
    QLineEdit *DBEdit7;   // DOVOD_ODM
    QLineEdit *DBEdit24;  // OKOLNOSTI
    QLineEdit *DBEdit9;   // CAS_ZACIAT
    QLineEdit *DBEdit10;  // CAS_UKONCE
    QLineEdit *DBEdit11;  // DAT_KON
    QLineEdit *DBEdit8;   // DAT_HOD_PO, never shown
    QLineEdit *akt_cas;   // the clock
    QLabel *membersLabel;
    QLabel *stampLabel;

    // Each edit with the name of the header field it shows, in the order
    // of the header table.
    const std::vector<std::pair<QString, QLineEdit *>> &boundEdits() const { return m_bound; }
    QLineEdit *editFor(const QString &field) const;

private:
    QLineEdit *fieldEdit(const QString &objectName, const QString &field, const QRect &geometry, int limit = 0);

    std::vector<std::pair<QString, QLineEdit *>> m_bound;
};

} // namespace zenta
