// libFuzzer target: the dBase reader on arbitrary bytes. A damaged image must
// end in StoreError; one that is accepted must hand out every field of every
// row at its declared width.

#include "common/errors.h"
#include "store/dbf_file.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray image(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const zenta::store::DbfFile file = zenta::store::DbfFile::parse(image, QStringLiteral("fuzz.dbf"));
        const auto &fields = file.fields();
        if (fields.empty())
            std::abort();
        for (int row = 0; row < file.rowCount(); ++row)
            for (size_t field = 0; field < fields.size(); ++field)
                if (file.raw(row, int(field)).size() != fields[field].width)
                    std::abort();
    } catch (const zenta::StoreError &) {
    }
    return 0;
}
