/*
 * Builds and reads ZIP archives held wholly in memory with libzip, and checks entry names.
 * addToArchive opens the given bytes (or nothing) as a writable archive, adds one deflated entry
 * with a Unix file mode and optional ZipCrypto, then reads the rewritten bytes back from the same
 * buffer source. extractSingleEntry opens bytes read-only and accepts only one plain file under a
 * name that refuseEntryName passes. It caps the size both before and while inflating, then
 * compares size and CRC. Each function returns an empty string on success and a message otherwise.
 */
#include "archive.h"

#include <memory>
#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

namespace zenta::packers {

namespace {

// Used on error paths: zip_discard drops the archive without writing anything back to its source.
struct ArchiveCloser {
    void operator()(zip_t *za) const { zip_discard(za); }
};
struct FileCloser {
    void operator()(zip_file_t *zf) const { zip_fclose(zf); }
};
struct SourceFree {
    void operator()(zip_source_t *s) const { zip_source_free(s); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;
using FilePtr = std::unique_ptr<zip_file_t, FileCloser>;
using SourcePtr = std::unique_ptr<zip_source_t, SourceFree>;

// Turns a libzip error record into its message text, for failures that happen before an archive
// handle exists.
std::string text(zip_error_t *error) {
    return zip_error_strerror(error);
}

} // namespace

std::string addToArchive(std::string_view archive, const std::string &name, std::string_view data,
                         std::time_t mtime, const std::string &password, std::string &out) {
    // The name is checked before anything is opened, so a refused name costs no work and leaves
    // `out` untouched.
    if (const std::string refused = refuseEntryName(name); !refused.empty())
        return refused;
    if (!password.empty() && !zip_encryption_method_supported(ZIP_EM_TRAD_PKWARE, 1))
        return "knižnica libzip nevie šifrovať (ZipCrypto)";
    zip_error_t error;
    zip_error_init(&error);
    // An empty archive view gives a buffer source with no data, which ZIP_CREATE then treats as a
    // new archive.
    SourcePtr buffer(
        zip_source_buffer_create(archive.empty() ? nullptr : archive.data(), archive.size(), 0, &error));
    if (!buffer)
        return text(&error);
    // If opening fails, `buffer` still owns the source and frees it on return.
    ArchivePtr za(zip_open_from_source(buffer.get(), ZIP_CREATE, &error));
    if (!za) {
        const std::string failure = "archív sa nedá otvoriť: " + text(&error);
        zip_error_fini(&error);
        return failure;
    }
    // The archive now owns one reference; ours keeps the bytes after close.
    zip_source_keep(buffer.get());

    // The entry reads `data` without copying it (free flag 0), so `data` must stay valid until
    // zip_close below, which it does.
    zip_source_t *content = zip_source_buffer(za.get(), data.data(), data.size(), 0);
    if (!content)
        return zip_strerror(za.get());
    const zip_int64_t index =
        zip_file_add(za.get(), name.c_str(), content, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
    if (index < 0) {
        // After a failed zip_file_add the caller still owns `content` and must free it.
        zip_source_free(content);
        return zip_strerror(za.get());
    }
    const auto i = static_cast<zip_uint64_t>(index);
    // The external attributes carry a Unix mode of a regular file with 0644 in their upper 16
    // bits, the same bits extractSingleEntry reads back to refuse links and special files.
    if (zip_file_set_mtime(za.get(), i, mtime, 0) != 0 ||
        zip_set_file_compression(za.get(), i, ZIP_CM_DEFLATE, 9) != 0 ||
        zip_file_set_external_attributes(za.get(), i, 0, ZIP_OPSYS_UNIX, (S_IFREG | 0644u) << 16) != 0 ||
        (!password.empty() &&
         zip_file_set_encryption(za.get(), i, ZIP_EM_TRAD_PKWARE, password.c_str()) != 0))
        return zip_strerror(za.get());
    if (zip_close(za.get()) != 0)
        return "archív sa nedá vytvoriť: " + std::string(zip_strerror(za.get()));
    // zip_close has already freed the archive; releasing stops ArchiveCloser from discarding it a
    // second time.
    za.release(); // closed

    // After the close the buffer source holds the whole new archive; its size comes from stat and
    // the bytes are copied out with one read.
    zip_stat_t st;
    if (zip_source_stat(buffer.get(), &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        zip_source_open(buffer.get()) != 0)
        return "archív sa nedá prečítať z pamäte";
    out.assign(static_cast<std::size_t>(st.size), '\0');
    const zip_int64_t n = zip_source_read(buffer.get(), out.data(), st.size);
    zip_source_close(buffer.get());
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size)
        return "archív sa nedá prečítať z pamäte";
    return {};
}

// The checks run in order, so the first match decides the message: "C:x" gets the drive letter
// text, not the colon one, and "a/../b" gets the ".." text, not the folder one. A name such as
// "..x" without any separator passes the ".." check.
std::string refuseEntryName(const std::string &name) {
    if (name.empty())
        return "súbor v archíve nemá meno";
    if (name[0] == '/' || name[0] == '\\')
        return "súbor v archíve má absolútnu cestu: " + name;
    if (name.size() >= 2 && name[1] == ':')
        return "súbor v archíve má písmeno jednotky: " + name;
    if (name == "." || name == "..")
        return "súbor v archíve má neplatné meno: " + name;
    if (name.find("..") != std::string::npos &&
        (name.find('/') != std::string::npos || name.find('\\') != std::string::npos))
        return "súbor v archíve má cestu mimo priečinka (..): " + name;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return "súbor v archíve má priečinok v mene: " + name;
    if (name.find(':') != std::string::npos)
        return "súbor v archíve má v mene dvojbodku: " + name;
    // Only bytes below 0x20 are refused; bytes of 0x80 and above, as in UTF-8 names, pass.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20)
            return "súbor v archíve má v mene riadiaci znak";
    return {};
}

std::string extractSingleEntry(std::string_view archive, const std::string &password, Entry &out) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    if (!source)
        return text(&error);
    // ZIP_CHECKCONS makes libzip check the archive's structure while opening. On failure the
    // caller still owns `source`, so it is freed here; on success the archive owns it.
    ArchivePtr za(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!za) {
        zip_source_free(source);
        const std::string failure = "nie je to ZIP archív alebo je poškodený: " + text(&error);
        zip_error_fini(&error);
        return failure;
    }
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count == 0)
        return "archív je prázdny";
    if (count != 1)
        return "archív obsahuje viac ako jeden súbor (" + std::to_string(count) + ")";

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za.get(), 0, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !st.name)
        return "archív sa nedá prečítať: " + std::string(zip_strerror(za.get()));
    const std::string name = st.name;
    if (const std::string refused = refuseEntryName(name); !refused.empty())
        return refused;

    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za.get(), 0, 0, &system, &attributes) != 0)
        return "archív sa nedá prečítať: " + std::string(zip_strerror(za.get()));
    // Only Unix-made entries carry a mode. A mode with no type bits, only permissions, is let
    // through; any type other than a regular file is refused.
    if (system == ZIP_OPSYS_UNIX) {
        const mode_t mode = attributes >> 16;
        if (S_ISLNK(mode))
            return "súbor v archíve je odkaz: " + name;
        if ((mode & S_IFMT) != 0 && !S_ISREG(mode))
            return "súbor v archíve nie je obyčajný súbor: " + name;
    }
    if (attributes & 0x10u) // the MS-DOS folder flag
        return "súbor v archíve je priečinok: " + name;
    // The size stated in the archive is checked before inflating; the loop below enforces the same
    // cap again on the bytes actually produced.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > kMaxEntrySize)
        return "súbor v archíve je príliš veľký (" + std::to_string(st.size) + " bajtov): " + name;

    // An empty password is passed as null, so an unencrypted entry opens and an encrypted one
    // fails with ZIP_ER_NOPASSWD.
    FilePtr file(zip_fopen_index_encrypted(za.get(), 0, 0, password.empty() ? nullptr : password.c_str()));
    if (!file) {
        const int code = zip_error_code_zip(zip_get_error(za.get()));
        if (code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_NOPASSWD)
            return "nesprávne heslo";
        return "súbor v archíve sa nedá otvoriť: " + std::string(zip_strerror(za.get()));
    }
    std::string data;
    char buffer[8192];
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            const int code = zip_error_code_zip(zip_file_get_error(file.get()));
            // A wrong password that passed the check byte gives garbage to
            // inflate, which then fails as a zlib error.
            if (code == ZIP_ER_CRC || code == ZIP_ER_COMPRESSED_DATA || code == ZIP_ER_WRONGPASSWD ||
                code == ZIP_ER_ZLIB)
                return "nesprávne heslo alebo poškodený archív";
            return "súbor v archíve sa nedá prečítať: " + std::string(zip_file_strerror(file.get()));
        }
        if (n == 0)
            break;
        if (data.size() + static_cast<std::size_t>(n) > kMaxEntrySize)
            return "súbor v archíve je príliš veľký: " + name;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    // A wrong password passes the one-byte check of ZipCrypto about once in
    // 256 tries; the CRC of what came out decides.
    if (!(st.valid & ZIP_STAT_CRC) || !(st.valid & ZIP_STAT_SIZE))
        return "archív neuvádza kontrolný súčet súboru: " + name;
    // The cast to uInt cannot truncate, since data.size() is at most kMaxEntrySize here.
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(data.data()),
                            static_cast<uInt>(data.size()));
    if (data.size() != st.size || crc != st.crc)
        return "nesprávne heslo alebo poškodený archív (kontrolný súčet nesedí)";
    out.name = name;
    out.data = std::move(data);
    return {};
}

} // namespace zenta::packers
