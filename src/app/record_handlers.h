#pragma once

#include <QObject>

namespace zenta {

class UiService;
class FormT10;

// The complete check with its error protocol, and the database reset.
class RecordHandlers : public QObject {
    Q_OBJECT
public:
    RecordHandlers(UiService &ui, FormT10 *form);

    // Runs every check in protocol mode, decides whether the record is
    // without errors and rebuilds the error-protocol table. A conversion
    // error ends it and passes on to the caller.
    void KontrolaZapisniceClick();
    void erase_tablesClick();

private:
    void rebuildProtocolTable();
    void resetValues();

    UiService &m_ui;
    FormT10 *m_form;
};

} // namespace zenta
