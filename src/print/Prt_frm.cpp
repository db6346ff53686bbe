/*
 * Builds the printer dialog and holds the operator's choice until "OK". printer_, paper_ and
 * orientation_ are the pending choice: the constructor fills them from dialog::CurrentSetting, the
 * list and the page setup change them, and PaperName copies them to the labels. Nothing reaches
 * the dialog service before cmsOK_Click, so leaving any other way needs no undoing. A change of
 * printer sets printer_ first and the paper after it, because propose asks printer_ what it
 * offers. The caller reads Flag and SaveSlipCopy once exec has returned.
 */
#include "print/Prt_frm.h"

#include "print/KeptPapers.h"
#include "print/PaperNames.h"
#include "print/dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace zv {

namespace {

QLabel *valueLabel(QWidget *parent) {
    auto *l = new QLabel(parent);
    // Without this a label leaves its background to its parent, and the white set below would not
    // show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
    l->setFrameShape(QFrame::Box);
    l->setMinimumWidth(260);
    return l;
}

}  // namespace

Prt_frm::Prt_frm(QWidget *parent, const QString &print, std::optional<LayoutPaper> drawnFor, int slipScreenLayout)
    : QDialog(parent), print_(print), drawnFor_(drawnFor) {
    setObjectName(QStringLiteral("Prt_frm"));
    setWindowTitle(QStringLiteral("印刷"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    // Every control gets a Qt parent that deletes it, so the pointer members own nothing.
    auto *printerFrame = new QGroupBox(QStringLiteral("プリンタ"), this);
    cbox = new QComboBox(printerFrame);
    cbox->setObjectName(QStringLiteral("cbox"));
    cbox->setEditable(true);
    // A typed name only looks a printer up; it is not added to the list.
    cbox->setInsertPolicy(QComboBox::NoInsert);
    cmdPropaty = new QPushButton(QStringLiteral("ﾌﾟﾛﾊﾟﾃｨ"), printerFrame);
    sPrtName = valueLabel(printerFrame);
    sPort = valueLabel(printerFrame);
    auto *pg = new QGridLayout(printerFrame);
    pg->addWidget(new QLabel(QStringLiteral("ﾌﾟﾘﾝﾀ名"), printerFrame), 0, 0);
    pg->addWidget(cbox, 0, 1);
    pg->addWidget(cmdPropaty, 0, 2);
    pg->addWidget(new QLabel(QStringLiteral("種  類"), printerFrame), 1, 0);
    pg->addWidget(sPrtName, 1, 1, 1, 2);
    pg->addWidget(new QLabel(QStringLiteral("場  所"), printerFrame), 2, 0);
    pg->addWidget(sPort, 2, 1, 1, 2);

    auto *paperFrame = new QGroupBox(QStringLiteral("用紙"), this);
    sPaperSize = valueLabel(paperFrame);
    sOrientation = valueLabel(paperFrame);
    auto *fg = new QGridLayout(paperFrame);
    fg->addWidget(new QLabel(QStringLiteral("サイズ"), paperFrame), 0, 0);
    fg->addWidget(sPaperSize, 0, 1);
    fg->addWidget(new QLabel(QStringLiteral("向  き"), paperFrame), 1, 0);
    fg->addWidget(sOrientation, 1, 1);

    excelsave = new QCheckBox(QStringLiteral("納品書をExcelに保存"), this);
    cmsOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cmsOK->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(excelsave);
    buttons->addStretch();
    buttons->addWidget(cmsOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(printerFrame);
    layout->addWidget(paperFrame);
    layout->addLayout(buttons);
    // At 15 twips a pixel, 7710 / 15 = 514 and 4065 / 15 = 271.
    setFixedSize(514, 271);  // 7710 x 4065 twips
    const std::pair<QWidget *, const char *> named[] = {
        {cmdPropaty, "cmdPropaty"},     {sPrtName, "sPrtName"},   {sPort, "sPort"}, {sPaperSize, "sPaperSize"},
        {sOrientation, "sOrientation"}, {excelsave, "excelsave"}, {cmsOK, "cmsOK"}, {cmdCancel, "cmdCancel"},
    };
    for (const auto &[control, name] : named) control->setObjectName(QLatin1String(name));

    // The printers, with the one prints go to now shown.
    for (const print::PrinterInfo &p : dialog::Printers().availablePrinters()) cbox->addItem(p.name);
    const dialog::PrinterSetting current = dialog::CurrentSetting();
    printer_ = current.printer;
    // printer_ must be set by now, since propose checks the papers against it.
    propose(current.paper, current.orientation);
    // findText gives -1 for a printer that is not in the list, which empties the edit field; the
    // name is therefore written afterwards, so that it shows in either case.
    cbox->setCurrentIndex(cbox->findText(printer_.name));
    cbox->setEditText(printer_.name);
    PaperName();
    Flag = false;
    excelsave->setChecked(false);
    excelsave->setVisible(slipScreenLayout == 7);

    // activated comes only from the operator, not from setCurrentIndex. The page setup can thus
    // move the list to its printer without cbox_Click proposing another paper over the one just
    // chosen.
    connect(cbox, &QComboBox::activated, this, &Prt_frm::cbox_Click);
    connect(cmdPropaty, &QPushButton::clicked, this, &Prt_frm::cmdPropaty_Click);
    connect(cmsOK, &QPushButton::clicked, this, &Prt_frm::cmsOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &Prt_frm::cmdCancel_Click);
}

void Prt_frm::cbox_Click() {
    const print::PrinterInfo picked = dialog::Printers().findPrinter(cbox->currentText());
    // An unknown name leaves the earlier printer, its paper and the labels as they were.
    if (!picked.isValid()) return;
    printer_ = picked;
    const dialog::PrinterSetting current = dialog::CurrentSetting();
    const bool inUse = picked.name == current.printer.name;
    // The printer in use falls back on its current setting, another one on its own defaults.
    propose(inUse ? current.paper : picked.defaultPaper, inUse ? current.orientation : picked.defaultOrientation);
    PaperName();
}

void Prt_frm::propose(int paper, int orientation) {
    // The order is the priority, and only the paper is checked, not the orientation. With paper 8
    // kept, a layout drawn for 9 and a printer offering 9 but not 8, the result is 9 in the
    // layout's orientation. An absent entry is passed over.
    for (const std::optional<LayoutPaper> &wanted : {print::KeptPaper(print_), drawnFor_}) {
        if (wanted && printer_.offers(wanted->paper)) {
            paper_ = wanted->paper;
            orientation_ = wanted->orientation;
            return;
        }
    }
    paper_ = paper;
    orientation_ = orientation;
}

void Prt_frm::cmdPropaty_Click() {
    // The setup opens for the name in the edit field, which may differ from printer_ until the
    // setup is accepted.
    const print::PrinterInfo target = dialog::Printers().findPrinter(cbox->currentText());
    if (!target.isValid()) return;
    QPrinter printer(QPrinter::HighResolution);
    if (target.isPdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(target.name);
        if (info.isNull()) return;
        printer.setPrinterName(info.printerName());
    }
    // Reopening the setup for the pending printer starts from the pending paper, not from the
    // printer's defaults.
    const bool isChosen = target.name == printer_.name;
    const int paper = isChosen ? paper_ : target.defaultPaper;
    const int orientation = isChosen ? orientation_ : target.defaultOrientation;
    printer.setPageSize(QPageSize(QPageSize::id(paper)));
    printer.setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPageSetupDialog setup(&printer, this);
    // Only the local QPrinter has been changed so far, so cancelling here loses nothing.
    if (setup.exec() != QDialog::Accepted) return;
    // The page setup's paper and orientation belong to the printer it was
    // opened for, which becomes the one "OK" will choose.
    printer_ = target;
    cbox->setCurrentIndex(cbox->findText(target.name));
    const int id = printer.pageLayout().pageSize().windowsId();
    // A size without a Windows paper number gives no id above 0 and is recorded as 256.
    PaperChosen(id > 0 ? id : 256, printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1);
}

void Prt_frm::PaperChosen(int paper, int orientation) {
    paper_ = paper;
    orientation_ = orientation == 2 ? 2 : 1;
    pageSetUp_ = true;
    PaperName();
}

void Prt_frm::cmsOK_Click() {
    // A paper that was merely proposed is not kept; only one confirmed in the page setup is.
    if (pageSetUp_) {
        // Choosing exactly the layout's own paper passes nullopt: for a layout of paper 9,
        // orientation 1, the choice 9/1 passes nullopt, while 9/2 is kept. Without a layout paper
        // every choice is kept.
        const bool drawnForPaper = drawnFor_ && drawnFor_->paper == paper_ && drawnFor_->orientation == orientation_;
        print::KeepPaper(print_, drawnForPaper ? std::nullopt : std::optional(LayoutPaper{paper_, orientation_}));
    }
    dialog::SetDefaultPrinter(printer_.name);
    dialog::SetPaper(paper_, orientation_);
    Flag = true;
    // isHidden tells whether the constructor hid the box, whatever the state of the dialog around
    // it; isVisible would depend on both.
    SaveSlipCopy = !excelsave->isHidden() && excelsave->isChecked();
    accept();
}

void Prt_frm::cmdCancel_Click() {
    // The close box does not come through here and relies on Flag still being false from
    // construction.
    Flag = false;
    reject();
}

void Prt_frm::PaperName() {
    sPrtName->setText(printer_.name);
    sPort->setText(printer_.isPdf ? dialog::PdfFolder() : printer_.location);
    sPaperSize->setText(print::paperName(paper_));
    sOrientation->setText(orientation_ == 1 ? QStringLiteral("縦") : QStringLiteral("横"));
}

}  // namespace zv
