// The functions of libxlsxwriter the export books call, passed on to
// libxlsxwriter, which is loaded by the first of them
// (platform/OnDemandFunctions.h): a start that exports nothing loads
// neither libxlsxwriter nor the libraries it brings along. A function the
// program starts to use gets its line in the list below (the link fails
// until it has one).

#include "platform/OnDemandFunctions.h"

#include <stdexcept>
#include <xlsxwriter.h>

// Each entry gives X the return type, the name, the parameters with their types and the same
// parameters as bare arguments. The parentheses around the last two keep their commas inside one
// macro argument. Names and order must agree between them: swapping first and last in
// worksheet_set_column would still compile, both being lxw_col_t. Every line but the last ends in
// a backslash, so a // comment inside the list would swallow the entries after it.
#define ZV_XLSXWRITER_FUNCTIONS(X)                                                                                 \
    X(void, format_set_align, (lxw_format * format, uint8_t alignment), (format, alignment))                       \
    X(void, format_set_font_size, (lxw_format * format, double size), (format, size))                             \
    X(void, format_set_num_format, (lxw_format * format, const char *code), (format, code))                        \
    X(char *, lxw_strerror, (lxw_error error), (error))                                                            \
    X(lxw_format *, workbook_add_format, (lxw_workbook * book), (book))                                            \
    X(lxw_worksheet *, workbook_add_worksheet, (lxw_workbook * book, const char *name), (book, name))              \
    X(lxw_error, workbook_close, (lxw_workbook * book), (book))                                                    \
    X(lxw_workbook *, workbook_new, (const char *file), (file))                                                    \
    X(lxw_error, worksheet_set_column,                                                                             \
      (lxw_worksheet * sheet, lxw_col_t first, lxw_col_t last, double width, lxw_format *format),                 \
      (sheet, first, last, width, format))                                                                         \
    X(lxw_error, worksheet_write_blank, (lxw_worksheet * sheet, lxw_row_t row, lxw_col_t col, lxw_format *format), \
      (sheet, row, col, format))                                                                                   \
    X(lxw_error, worksheet_write_boolean,                                                                          \
      (lxw_worksheet * sheet, lxw_row_t row, lxw_col_t col, int value, lxw_format *format),                       \
      (sheet, row, col, value, format))                                                                            \
    X(lxw_error, worksheet_write_number,                                                                           \
      (lxw_worksheet * sheet, lxw_row_t row, lxw_col_t col, double value, lxw_format *format),                    \
      (sheet, row, col, value, format))                                                                            \
    X(lxw_error, worksheet_write_string,                                                                           \
      (lxw_worksheet * sheet, lxw_row_t row, lxw_col_t col, const char *text, lxw_format *format),                \
      (sheet, row, col, text, format))

namespace {

// Marked [[noreturn]], so whatever takes its place must throw or end the program as well; coming
// back would be undefined behaviour. The message is stored as UTF-8, which is what toStdString()
// yields, so a handler has to read what() as UTF-8 to show the Japanese text.
[[noreturn]] void missing(const QString &reason) {
    throw std::runtime_error(
        QStringLiteral("表計算の書き出しを扱うライブラリを読み込めません: %1").arg(reason).toStdString());
}

}  // namespace

// The list is handed over by name, without arguments, so it is not expanded at this point: the
// receiving macro can apply it to an X of its own. `missing` has to be declared above this line,
// and the soname macro must be defined by the time it is expanded.
ZV_ON_DEMAND_LIBRARY(ZV_XLSXWRITER_FUNCTIONS, ZORVEK_XLSXWRITER_SONAME, missing)
