#include "store/startup_check.h"

namespace zenta::store {

StartupCheckResult checkTableFiles(const std::function<bool(const QString &)> &exists) {
    struct Entry {
        const char16_t *path;
        const char16_t *message;
    };
    static const Entry entries[] = {
        {u"data\\IIIA.dbf", nullptr},
        {u"data\\IIIB.dbf", nullptr},
        {u"data\\IV.dbf", nullptr},
        {u"data\\zapisnica.dbf", u"Neexistuje databaza    zapisnica.dbf"},
        {u"data\\chybovy_protokol.dbf", u"Neexistuje databaza    chybovy_protokol.dbf"},
        {u"data\\KRAJE05.DBF", u"Neexistuje databaza    KRAJE05.DBF"},
        {u"data\\OBCE05.DBF", u"Neexistuje databaza    OBCE05.DBF"},
        {u"data\\OBVODY05.DBF", u"Neexistuje databaza    OBVODY05.DBF"},
        {u"data\\sumtab00.DBF", u"Neexistuje databaza    sumtab00.DBF  je to pracovna tabuľka programu"},
        {u"data\\sumtab01.DBF", u"Neexistuje databaza    sumtab01.DBF  je to pracovna tabuľka programu"},
        {u"data\\sumtab02.DBF", u"Neexistuje databaza    sumtab02.DBF  je to pracovna tabuľka programu"},
        {u"data\\sumtab03.DBF", u"Neexistuje databaza    sumtab03.DBF  je to pracovna tabuľka programu"},
    };
    StartupCheckResult result;
    for (const Entry &e : entries) {
        if (exists(QString::fromUtf16(e.path)))
            continue;
        result.allPresent = false;
        if (e.message)
            result.messages << QString::fromUtf16(e.message);
    }
    return result;
}

} // namespace zenta::store
