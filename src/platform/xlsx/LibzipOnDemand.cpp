// The functions of libzip the spreadsheet templates call, passed on to
// libzip, which is loaded by the first of them (platform/OnDemandFunctions.h):
// a start that fills no template loads neither libzip nor the crypto
// library it brings along. A function the program starts to use gets its
// line in the list below (the link fails until it has one).

#include "platform/OnDemandFunctions.h"

#include <stdexcept>
#include <zip.h>

// Each X entry gives the return type, the name, the parameter list and the same parameters again
// as bare arguments: zip_delete takes an archive and an index and hands on (archive, index). The
// inner parentheses make each list one macro argument in spite of its commas. Types and order have
// to agree with the declarations in zip.h. The arguments must keep the order of the parameters:
// zipError and systemError, both int, would still compile if swapped. The lines are joined by
// backslashes, so a line comment inside the list would swallow all the entries after it.
#define ZV_LIBZIP_FUNCTIONS(X)                                                                                     \
    X(int, zip_close, (zip_t * archive), (archive))                                                                \
    X(int, zip_delete, (zip_t * archive, zip_uint64_t index), (archive, index))                                    \
    X(void, zip_discard, (zip_t * archive), (archive))                                                             \
    X(void, zip_error_fini, (zip_error_t * error), (error))                                                        \
    X(void, zip_error_init, (zip_error_t * error), (error))                                                        \
    X(void, zip_error_set, (zip_error_t * error, int zipError, int systemError), (error, zipError, systemError))   \
    X(const char *, zip_error_strerror, (zip_error_t * error), (error))                                            \
    X(zip_int64_t, zip_error_to_data, (const zip_error_t *error, void *data, zip_uint64_t length),                 \
      (error, data, length))                                                                                       \
    X(int, zip_fclose, (zip_file_t * file), (file))                                                                \
    X(zip_int64_t, zip_file_add, (zip_t * archive, const char *name, zip_source_t *source, zip_flags_t flags),     \
      (archive, name, source, flags))                                                                              \
    X(int, zip_file_replace, (zip_t * archive, zip_uint64_t index, zip_source_t *source, zip_flags_t flags),       \
      (archive, index, source, flags))                                                                             \
    X(const char *, zip_file_strerror, (zip_file_t * file), (file))                                                \
    X(zip_file_t *, zip_fopen_index, (zip_t * archive, zip_uint64_t index, zip_flags_t flags),                     \
      (archive, index, flags))                                                                                     \
    X(zip_int64_t, zip_fread, (zip_file_t * file, void *data, zip_uint64_t length), (file, data, length))          \
    X(zip_int64_t, zip_get_num_entries, (zip_t * archive, zip_flags_t flags), (archive, flags))                    \
    X(zip_int64_t, zip_name_locate, (zip_t * archive, const char *name, zip_flags_t flags), (archive, name, flags)) \
    X(zip_t *, zip_open_from_source, (zip_source_t * source, int flags, zip_error_t *error), (source, flags, error)) \
    X(int, zip_set_file_compression, (zip_t * archive, zip_uint64_t index, zip_int32_t method, zip_uint32_t level), \
      (archive, index, method, level))                                                                             \
    X(zip_source_t *, zip_source_buffer, (zip_t * archive, const void *data, zip_uint64_t length, int freeData),   \
      (archive, data, length, freeData))                                                                           \
    X(zip_source_t *, zip_source_buffer_create,                                                                    \
      (const void *data, zip_uint64_t length, int freeData, zip_error_t *error), (data, length, freeData, error))  \
    X(void, zip_source_free, (zip_source_t * source), (source))                                                    \
    X(zip_source_t *, zip_source_function_create, (zip_source_callback callback, void *data, zip_error_t *error),  \
      (callback, data, error))                                                                                     \
    X(zip_int64_t, zip_source_seek_compute_offset,                                                                 \
      (zip_uint64_t offset, zip_uint64_t length, void *data, zip_uint64_t dataLength, zip_error_t *error),         \
      (offset, length, data, dataLength, error))                                                                   \
    X(int, zip_stat_index, (zip_t * archive, zip_uint64_t index, zip_flags_t flags, zip_stat_t *stat),             \
      (archive, index, flags, stat))                                                                               \
    X(void, zip_stat_init, (zip_stat_t * stat), (stat))                                                            \
    X(const char *, zip_strerror, (zip_t * archive), (archive))

namespace {

// Reports a failed load by throwing, with the reason put in place of %1 and the whole message in
// UTF-8, as toStdString gives it. The listed functions have no common value for failure (some
// return a number, some a pointer, zip_discard nothing), while an exception serves them all. It
// must not return, as [[noreturn]] promises. Where it passes through a destructor or another
// noexcept function on its way to the caller, the program ends.
[[noreturn]] void missing(const QString &reason) {
    throw std::runtime_error(
        QStringLiteral("表計算のひな形を扱うライブラリを読み込めません: %1").arg(reason).toStdString());
}

}  // namespace

// The list is handed over by its bare name: without parentheses after it the preprocessor leaves
// it unexpanded, so the receiving macro can apply it with an X of its own. The line has to stay
// below both the list and missing(), and outside the unnamed namespace, since the functions must
// be visible to the other sources that call them. ZORVEK_LIBZIP_SONAME must be defined by the time
// this line is reached.
ZV_ON_DEMAND_LIBRARY(ZV_LIBZIP_FUNCTIONS, ZORVEK_LIBZIP_SONAME, missing)
