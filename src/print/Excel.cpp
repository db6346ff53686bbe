#include "print/Excel.h"

#include "foundation/Global.h"
#include "platform/xlsx/SafeFileWrite.h"
#include "platform/xlsx/XlsxBook.h"
#include "print/ExcelFiles.h"
#include "print/ExcelPdf.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace zv::Excel {

namespace {

const QString ExportNotice = QStringLiteral("エクセルファイルを作成しています。");
const QString PdfNotice = QStringLiteral("印刷の準備をしています。");
const QString NoSpreadsheet = QStringLiteral("エクセルがインストールされていません。");
const QString SlipScreen = QStringLiteral("Slip_frm");
const QString DeliveryNoteHeading = QStringLiteral("納  品  書");
constexpr int SpreadsheetDeliveryNote = 7;

QString shown(const QString &path) {
    return QFileInfo(path).absoluteFilePath();
}

// The one template open at a time, with the pages taken from it.
struct OpenTemplate {
    QString name;
    QString path;
    xlsx::Book book;
    QTemporaryDir work;
    QStringList pages;  // a book file per page, in order
    bool toldBadAddress = false;
};

std::unique_ptr<OpenTemplate> &openTemplate() {
    static std::unique_ptr<OpenTemplate> open;
    return open;
}

// Saves the files under time-stamped names in the export folder; the
// paths saved, or false with what went wrong.
bool saveForUser(const QString &name, const QStringList &files, const QString &extension, QStringList *saved,
                 QString *error) {
    const QDateTime now = host().now();
    for (const QString &file : files) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            *error = in.errorString();
            return false;
        }
        const QString target = freePath(exportPath(name, now, extension));
        QString reason;
        if (!xlsx::writeFileSafely(target, in.readAll(), &reason)) {
            *error = shown(target) + u'\n' + reason;
            return false;
        }
        saved->append(shown(target));
    }
    return true;
}

// The pages as books in the export folder, and the user told where.
void keepPagesAsBooks(const OpenTemplate &t, const QString &why) {
    QStringList saved;
    QString error;
    if (saveForUser(t.name, t.pages, QStringLiteral(".xlsx"), &saved, &error))
        host().alert(why + QStringLiteral("\n記入したブックを次のファイルに保存しました。\n") + saved.join(u'\n'));
    else
        host().alert(why + QStringLiteral("\n記入したブックを保存できませんでした。\n") + error);
}

void keepPdfs(const QString &name, const QStringList &pdfs) {
    QStringList saved;
    QString error;
    if (saveForUser(name, pdfs, QStringLiteral(".pdf"), &saved, &error))
        host().alert(QStringLiteral("プリンタに出力できないため、次のファイルに保存しました。\n") + saved.join(u'\n'));
    else
        host().alert(QStringLiteral("PDFファイルを保存できませんでした。\n") + error);
}

void sendPages(const OpenTemplate &t) {
    const QString program = host().officeProgram();
    if (program.isEmpty()) {
        keepPagesAsBooks(t, NoSpreadsheet);
        return;
    }
    QStringList pdfs;
    QString error;
    bool converted;
    {
        BusyNotice busy(PdfNotice);
        converted = convertToPdf(program, t.pages, t.work.path(), &pdfs, &error);
    }
    if (!converted) {
        keepPagesAsBooks(t, QStringLiteral("印刷用のPDFを作成できませんでした。\n") + error);
        return;
    }
    if (gPrintPreview != 0) {
        if (host().previewPdf)
            host().previewPdf(pdfs);
        else
            keepPdfs(t.name, pdfs);
    } else {
        if (host().printPdf)
            host().printPdf(pdfs);
        else
            keepPdfs(t.name, pdfs);
    }
}

// The delivery note printed from the slip screen is kept as a copy when
// the printer choice asked for one.
bool wantsDeliveryNoteCopy() {
    return host().activeWindowName() == SlipScreen && host().saveSlipCopy() &&
           gSlipLayout == SpreadsheetDeliveryNote;
}

void saveDeliveryNoteCopy(OpenTemplate &t) {
    t.book.setText(*xlsx::parseRange(u"I1"), DeliveryNoteHeading);
    const QString target = freePath(deliveryNoteCopyPath(host().now()));
    QString error;
    const QByteArray bytes = t.book.toBytes(&error);
    if (bytes.isEmpty() || !xlsx::writeFileSafely(target, bytes, &error))
        host().alert(QStringLiteral("納品書の控えを保存できませんでした。\n%1\n%2").arg(shown(target), error));
}

}  // namespace

void CreateExportSheet(std::unique_ptr<ExportSheet> &sheet, bool &failed) {
    sheet.reset();
    failed = false;
    const QFileInfo folder(QFileInfo(exportPrefix() + u'x').absolutePath());
    if (!folder.isDir() || !folder.isWritable()) {
        host().alert((folder.isDir() ? QStringLiteral("エクセルファイルの保存先に書き込めません。\n")
                                     : QStringLiteral("エクセルファイルの保存先がありません。\n")) +
                     folder.absoluteFilePath());
        failed = true;
        return;
    }
    sheet = std::make_unique<ExportSheet>();
    sheet->startBusy(ExportNotice);
    sheet->setValue(1, 1, QStringLiteral(" "));
}

void SetCellValue(ExportSheet &sheet, long row, long column, const QVariant &value) {
    sheet.setValue(row, column, value);
}

void SetCellFormat(ExportSheet &sheet, int row, int column, const QString &format) {
    sheet.setFormat(row, column, format);
}

bool SaveExportBook(ExportSheet &sheet, const QString &name) {
    const QString target = freePath(exportPath(name, host().now(), QStringLiteral(".xlsx")));
    QString error;
    const bool saved = xlsx::writeFileSafely(
        target, [&sheet](const QString &temp, QString *e) { return sheet.write(temp, e); }, &error);
    sheet.endBusy();
    if (!saved)
        host().alert(QStringLiteral("エクセルファイルを保存できませんでした。\n%1\n%2").arg(shown(target), error));
    return saved;
}

bool OpenTemplateBook(const QString &name) {
    CloseTemplateBook();
    auto t = std::make_unique<OpenTemplate>();
    t->name = name;
    t->path = templatePath(name);
    if (!QFileInfo(t->path).isFile()) {
        host().alert(QStringLiteral("テンプレートファイルが見つかりません。\n") + shown(t->path));
        return false;
    }
    QString error;
    if (!t->work.isValid()) {
        host().alert(QStringLiteral("作業用のフォルダを作れません。\n") + t->work.errorString());
        return false;
    }
    if (!t->book.open(t->path, QStringLiteral("Sheet1"), &error)) {
        host().alert(QStringLiteral("テンプレートファイルを読み込めません。\n%1\n%2").arg(shown(t->path), error));
        return false;
    }
    openTemplate() = std::move(t);
    return true;
}

bool SetTemplateRange(const QString &address, const QString &text) {
    OpenTemplate *t = openTemplate().get();
    if (!t)
        return false;
    const auto range = xlsx::parseRange(address);
    if (!range) {
        if (!t->toldBadAddress)
            host().alert(QStringLiteral("セル番地が正しくありません: %1\n%2").arg(address, shown(t->path)));
        t->toldBadAddress = true;
        return false;
    }
    // As typed into a cell, a leading apostrophe only marks text.
    t->book.setText(*range, text.startsWith(u'\'') ? text.mid(1) : text);
    return true;
}

bool PrintTemplateBook() {
    OpenTemplate *t = openTemplate().get();
    if (!t)
        return false;
    QString error;
    const QByteArray bytes = t->book.toBytes(&error);
    const QString page = QDir(t->work.path()).filePath(QStringLiteral("page-%1.xlsx").arg(t->pages.size() + 1, 4, 10, QLatin1Char('0')));
    QFile file(page);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        host().alert(QStringLiteral("印刷するページを作れませんでした。\n%1\n%2")
                         .arg(shown(t->path), error.isEmpty() ? file.errorString() : error));
        return false;
    }
    file.close();
    t->pages.append(page);
    if (wantsDeliveryNoteCopy())
        saveDeliveryNoteCopy(*t);
    return true;
}

void CloseTemplateBook() {
    std::unique_ptr<OpenTemplate> t = std::move(openTemplate());
    if (!t)
        return;
    if (!t->pages.isEmpty())
        sendPages(*t);
    t.reset();
    QCoreApplication::processEvents();
}

}  // namespace zv::Excel
