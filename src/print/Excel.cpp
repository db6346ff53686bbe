#include "print/Excel.h"

#include "foundation/Dialogs.h"
#include "platform/SafeFiles.h"
#include "platform/xlsx/SafeFileWrite.h"
#include "platform/xlsx/XlsxBook.h"
#include "print/ExcelFiles.h"
#include "print/ExcelPdf.h"
#include "print/SheetTextFit.h"
#include "print/TextFit.h"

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
const QString DeliveryNoteHeading = QStringLiteral("納  品  書");
constexpr int SpreadsheetDeliveryNote = 7;

QString shown(const QString &path) {
    return QFileInfo(path).absoluteFilePath();
}

}  // namespace

namespace detail {

// A page taken from a template: the book as it was filled then.
struct Page {
    QString templateName;
    QString file;
};

// The pages taken and not yet sent, in a working folder of their own.
struct PendingPages {
    QTemporaryDir work;
    std::vector<Page> pages;
    int taken = 0;
    // Preview or printer: as the first template whose pages were taken asked.
    PrintOptions options;
};

}  // namespace detail

// A template open for one print.
struct TemplateBook::Open {
    QString name;
    QString path;
    PrintOptions options;  // what its caller asked of the print
    // The printer choice's paper when it was opened, the way up the
    // template is drawn: a sheet turned against its drawing would print
    // smaller, and a landscape sheet of a portrait print stays landscape.
    LayoutPaper paper;
    bool keepsDeliveryNoteCopy = false;
    xlsx::Book book;
    xlsx::SheetGeometry geometry;  // how its texts are laid out
    print::WholeEnds wholeEnds;    // of the names' lines written
    bool toldBadAddress = false;
    TemplateRun *run = nullptr;  // whose pages these go out with
    std::unique_ptr<detail::PendingPages> pages;  // taken outside a run
};

namespace {

// Saves the files under time-stamped names of their templates in the
// export folder; the paths saved, or false with what went wrong.
bool saveForUser(const std::vector<detail::Page> &pages, const QStringList &files, const QString &extension,
                 QStringList *saved, QString *error) {
    const QDateTime now = hostAtWork().now();
    for (size_t i = 0; i < pages.size(); ++i) {
        QFile in(files[qsizetype(i)]);
        if (!in.open(QIODevice::ReadOnly)) {
            *error = in.errorString();
            return false;
        }
        const QString target = freePath(exportPath(pages[i].templateName, now, extension));
        QString reason;
        if (!xlsx::writeFileSafely(target, in.readAll(), &reason)) {
            *error = shown(target) + u'\n' + reason;
            return false;
        }
        saved->append(shown(target));
    }
    return true;
}

QStringList filesOf(const std::vector<detail::Page> &pages) {
    QStringList files;
    for (const detail::Page &p : pages)
        files.append(p.file);
    return files;
}

// The pages as books in the export folder, and the user told where.
void keepPagesAsBooks(const std::vector<detail::Page> &pages, const QString &why) {
    QStringList saved;
    QString error;
    if (saveForUser(pages, filesOf(pages), QStringLiteral(".xlsx"), &saved, &error))
        Utility::Alert(why + QStringLiteral("\n記入したブックを次のファイルに保存しました。\n") + saved.join(u'\n'));
    else
        Utility::Alert(why + QStringLiteral("\n記入したブックを保存できませんでした。\n") + error);
}

void keepPdfs(const std::vector<detail::Page> &pages, const QStringList &pdfs) {
    QStringList saved;
    QString error;
    if (saveForUser(pages, pdfs, QStringLiteral(".pdf"), &saved, &error))
        Utility::Alert(QStringLiteral("プリンタに出力できないため、次のファイルに保存しました。\n") + saved.join(u'\n'));
    else
        Utility::Alert(QStringLiteral("PDFファイルを保存できませんでした。\n") + error);
}

// Every page taken goes to the printer or the preview, converted in one
// run of the office suite.
void sendPages(std::unique_ptr<detail::PendingPages> p) {
    if (!p || p->pages.empty())
        return;
    const QString program = hostAtWork().officeProgram();
    if (program.isEmpty()) {
        keepPagesAsBooks(p->pages, NoSpreadsheet);
        return;
    }
    QStringList pdfs;
    QString error;
    bool converted;
    {
        BusyNotice busy(PdfNotice);
        converted = convertToPdf(program, filesOf(p->pages), p->work.path(), &pdfs, &error);
    }
    if (!converted) {
        keepPagesAsBooks(p->pages, QStringLiteral("印刷用のPDFを作成できませんでした。\n") + error);
        return;
    }
    if (p->options.preview) {
        if (hostAtWork().previewPdf)
            hostAtWork().previewPdf(pdfs, p->options.window);
        else
            keepPdfs(p->pages, pdfs);
    } else {
        if (hostAtWork().printPdf)
            hostAtWork().printPdf(pdfs);
        else
            keepPdfs(p->pages, pdfs);
    }
}

// The page as filled now, on the paper the book was opened for, kept
// until it is sent.
bool takePage(TemplateBook::Open &t, std::unique_ptr<detail::PendingPages> &p) {
    t.book.setPageSetup({t.paper.paper, t.paper.orientation == LayoutPaper::Landscape});
    if (!p) {
        p = std::make_unique<detail::PendingPages>();
        p->options = t.options;
    }
    QString error = p->work.isValid() ? QString() : p->work.errorString();
    const QByteArray bytes = error.isEmpty() ? t.book.toBytes(&error) : QByteArray();
    const QString file =
        QDir(p->work.path()).filePath(QStringLiteral("page-%1.xlsx").arg(p->taken + 1, 5, 10, QLatin1Char('0')));
    QFile out(file);
    if (bytes.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
        Utility::Alert(QStringLiteral("印刷するページを作れませんでした。\n%1\n%2")
                           .arg(shown(t.path), error.isEmpty() ? out.errorString() : error));
        return false;
    }
    ++p->taken;
    p->pages.push_back({t.name, file});
    return true;
}

// The delivery note of layout 7 is kept as a copy when the printer choice
// of this print asked for one (it offers that to the slip screen alone).
bool wantsDeliveryNoteCopy(const PrintOptions &options) {
    return options.saveSlipCopy && options.slipLayout == SpreadsheetDeliveryNote;
}

// The heading stands in I1 of the kept file only: the pages printed
// after it keep the cell as it was.
void saveDeliveryNoteCopy(TemplateBook::Open &t) {
    const xlsx::CellRange headingCell = *xlsx::parseRange(u"I1");
    const xlsx::CellValue before = t.book.value(1, 9);
    t.book.setText(headingCell, DeliveryNoteHeading);
    const QString target = freePath(deliveryNoteCopyPath(hostAtWork().now()));
    QString error;
    const QByteArray bytes = t.book.toBytes(&error);
    if (bytes.isEmpty() || !xlsx::writeFileSafely(target, bytes, &error))
        Utility::Alert(QStringLiteral("納品書の控えを保存できませんでした。\n%1\n%2").arg(shown(target), error));
    t.book.setText(headingCell, before.kind == xlsx::CellValue::Kind::Text ? before.text : QString());
}

}  // namespace

void CreateExportSheet(std::unique_ptr<ExportSheet> &sheet, bool &failed) {
    sheet.reset();
    failed = false;
    const QFileInfo folder(QFileInfo(exportPrefix() + u'x').absolutePath());
    if (!folder.isDir() || !folder.isWritable()) {
        Utility::Alert((folder.isDir() ? QStringLiteral("エクセルファイルの保存先に書き込めません。\n")
                                       : QStringLiteral("エクセルファイルの保存先がありません。\n")) +
                       folder.absoluteFilePath());
        failed = true;
        return;
    }
    sheet = std::make_unique<ExportSheet>();
    sheet->startBusy(ExportNotice);
}

void SetCellValue(ExportSheet &sheet, long row, long column, const QVariant &value) {
    sheet.setValue(row, column, value);
}

void SetCellFormat(ExportSheet &sheet, int row, int column, const QString &format) {
    sheet.setFormat(row, column, format);
}

namespace {

bool saveExport(ExportSheet &sheet, const QString &target) {
    QString error;
    const bool saved = xlsx::writeFileSafely(
        target, [&sheet](const QString &temp, QString *e) { return sheet.write(temp, e); }, &error);
    sheet.endBusy();
    if (!saved) {
        Utility::Alert(QStringLiteral("エクセルファイルを保存できませんでした。\n%1\n%2").arg(shown(target), error));
        return false;
    }
    // The operator learns where the book is and may look at it at once.
    if (Utility::Confirm(QStringLiteral("エクセルファイルを保存しました。\n%1\nファイルを開きますか？").arg(shown(target)),
                         QStringLiteral("はい"), QStringLiteral("いいえ")))
        hostAtWork().open(shown(target));
    return true;
}

}  // namespace

bool SaveExportBook(ExportSheet &sheet, const QString &name) {
    return saveExport(sheet, freePath(exportPath(name, hostAtWork().now(), QStringLiteral(".xlsx"))));
}

bool SaveExportBookAs(ExportSheet &sheet, const QString &name) {
    const QString target = exportPrefix() + name + QStringLiteral(".xlsx");
    if (SafeFiles::taken(target)) {
        // The notice stays on top of every window: it goes while the
        // question is asked, and comes back for the writing.
        sheet.endBusy();
        if (!Utility::Confirm(QStringLiteral("%1 は既にあります。置き換えますか？").arg(shown(target)), QStringLiteral("はい"),
                              QStringLiteral("いいえ")))
            return false;
        sheet.startBusy(ExportNotice);
    }
    return saveExport(sheet, target);
}

std::optional<LayoutPaper> TemplatePaper(const QString &name) {
    xlsx::Book book;
    QString error;
    if (!book.open(templatePath(name), QStringLiteral("Sheet1"), &error)) return std::nullopt;
    const std::optional<xlsx::PageSetup> setup = book.pageSetup();
    if (!setup) return std::nullopt;
    return LayoutPaper{setup->paper, setup->landscape ? LayoutPaper::Landscape : LayoutPaper::Portrait};
}

std::unique_ptr<TemplateBook> TemplateBook::open(const QString &name, const PrintOptions &options, TemplateRun *run) {
    auto t = std::make_unique<Open>();
    t->name = name;
    t->options = options;
    t->path = templatePath(name);
    if (!QFileInfo(t->path).isFile()) {
        Utility::Alert(QStringLiteral("テンプレートファイルが見つかりません。\n") + shown(t->path));
        return nullptr;
    }
    QString error;
    if (!t->book.open(t->path, QStringLiteral("Sheet1"), &error)) {
        Utility::Alert(QStringLiteral("テンプレートファイルを読み込めません。\n%1\n%2").arg(shown(t->path), error));
        return nullptr;
    }
    t->geometry = t->book.geometry();
    t->paper = hostAtWork().chosenPaper();
    if (const std::optional<xlsx::PageSetup> own = t->book.pageSetup())
        t->paper.orientation = own->landscape ? LayoutPaper::Landscape : LayoutPaper::Portrait;
    t->keepsDeliveryNoteCopy = wantsDeliveryNoteCopy(options);
    t->run = run;
    return std::unique_ptr<TemplateBook>(new TemplateBook(std::move(t)));
}

TemplateBook::TemplateBook(std::unique_ptr<Open> open) : open_(std::move(open)) {}

TemplateBook::~TemplateBook() {
    close();
}

bool TemplateBook::setRange(const QString &address, const QString &text) {
    // As typed into a cell, a leading apostrophe only marks text.
    return setRange(address, print::LineText(text.startsWith(u'\'') ? text.mid(1) : text, QString()));
}

bool TemplateBook::setRange(const QString &address, const print::LineText &text) {
    Open *t = open_.get();
    if (!t)
        return false;
    const auto range = xlsx::parseRange(address);
    if (!range) {
        if (!t->toldBadAddress)
            Utility::Alert(QStringLiteral("セル番地が正しくありません: %1\n%2").arg(address, shown(t->path)));
        t->toldBadAddress = true;
        return false;
    }
    t->book.setText(*range, text.text());
    for (int row = range->first.row; row <= range->last.row; ++row)
        for (int column = range->first.column; column <= range->last.column; ++column) {
            if (text.tail.isEmpty()) t->wholeEnds.erase({row, column});
            else t->wholeEnds[{row, column}] = text.tail.size();
        }
    return true;
}

bool TemplateBook::printPage() {
    Open *t = open_.get();
    if (!t)
        return false;
    print::FitSheetTexts(t->book, t->geometry, t->wholeEnds);
    if (!takePage(*t, t->run ? t->run->pages_ : t->pages))
        return false;
    if (t->keepsDeliveryNoteCopy)
        saveDeliveryNoteCopy(*t);
    return true;
}

void TemplateBook::close() {
    if (!open_)
        return;
    std::unique_ptr<detail::PendingPages> pages = std::move(open_->pages);
    open_.reset();
    sendPages(std::move(pages));
    QCoreApplication::processEvents();
}

TemplateRun::TemplateRun() = default;

TemplateRun::~TemplateRun() {
    sendPages(std::move(pages_));
}

}  // namespace zv::Excel
